#include "account/account_errors.h"
#include "account/provider_harness.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "service_fixture.h"
#include "ui/account/account_controller.h"
#include "ui/account/auth_methods_controller.h"
#include "ui_harness.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace quorvi;
using devkit::testing::ServiceFixture;

namespace {

// Clicks the button or row named `name` below `root`.
bool click(QObject *root, const char *name)
{
    QObject *target = find<QObject>(root, name);
    return target && QMetaObject::invokeMethod(target, "clicked");
}

} // namespace

// The account tab and the sign-in methods page: their texts and rules, then the controllers and the
// real pages against the development account service.
class TestAccountScreen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LocaleProvider> m_locale; // installs the English texts

private Q_SLOTS:
    void initTestCase()
    {
        UserAgent::init();
        MemoryPreferences preferences;
        m_locale = std::make_unique<LocaleProvider>(preferences, [] { return QStringList { u"en-US"_qs }; });
    }

    void cleanupTestCase() { m_locale.reset(); }

    void profileTitle_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("title");
        QTest::newRow("e-mail wins") << u"me@example.com"_qs << u"K7M3-XQYA"_qs << u"me@example.com"_qs;
        QTest::newRow("number only") << u""_qs << u"K7M3-XQYA"_qs << u"Аккаунт K7M3-XQYA"_qs;
        QTest::newRow("neither") << u""_qs << u""_qs << u"—"_qs;
    }

    void profileTitle()
    {
        QFETCH(QString, email);
        QFETCH(QString, number);
        QFETCH(QString, title);
        QCOMPARE(AccountController::profileTitleFor(email, number), title);
    }

    void methodsSummary_data()
    {
        QTest::addColumn<bool>("passphrase");
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("oauth");
        QTest::addColumn<QString>("summary");
        QTest::newRow("phrase and Google") << true << false << u"google"_qs << u"Привязано: фраза, Google"_qs;
        QTest::newRow("all three, in order") << true << true << u"google"_qs << u"Привязано: фраза, email, Google"_qs;
        QTest::newRow("e-mail only") << false << true << u""_qs << u"Привязано: email"_qs;
        QTest::newRow("another provider is not Google") << false << false << u"apple"_qs
                                                         << u"Нет привязанных способов входа"_qs;
        QTest::newRow("none") << false << false << u""_qs << u"Нет привязанных способов входа"_qs;
    }

    void methodsSummary()
    {
        QFETCH(bool, passphrase);
        QFETCH(bool, password);
        QFETCH(QString, oauth);
        QFETCH(QString, summary);
        MeResponse me;
        me.hasPassphrase = passphrase;
        me.hasPassword = password;
        me.oauthProvider = oauth;
        QCOMPARE(AccountController::summariseMethods(me), summary);
    }

    void methodErrorTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("last method") << 0 << u"last_auth_method"_qs
                                     << u"Это единственный способ входа — сначала привяжите другой"_qs;
        QTest::newRow("e-mail taken") << 0 << u"email_taken"_qs << u"Этот email уже привязан к другому аккаунту"_qs;
        QTest::newRow("other API code") << 0 << u"weak_password"_qs
                                        << u"Не удалось выполнить (ApiException(400): weak_password)"_qs;
        QTest::newRow("auth") << 1 << u"not_logged_in"_qs << u"Ошибка авторизации: not_logged_in"_qs;
        QTest::newRow("state") << 2 << u"server_url_missing"_qs << u"server_url_missing"_qs;
        QTest::newRow("anything else") << 3 << u"boom"_qs << u"Не удалось выполнить (boom)"_qs;
    }

    void methodErrorTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(QString, text);
        std::exception_ptr failure;
        switch (kind) {
        case 0: failure = std::make_exception_ptr(ApiException(code, 400)); break;
        case 1: failure = std::make_exception_ptr(AuthException(code, 401)); break;
        case 2: failure = std::make_exception_ptr(AccountStateError(code)); break;
        default: failure = std::make_exception_ptr(Error(code)); break;
        }
        QCOMPARE(AuthMethodsController::errorText(failure), text);
    }

    // A sync that gets no answer says so instead of claiming success.
    void syncReportsFailure()
    {
        harness::ScriptedService service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"a1"_qs, u"r1"_qs, 900))));
        AccountController controller;
        controller.setAccount(&account);
        QSignalSpy notices(&controller, &AccountController::notice);

        controller.syncNow();
        QVERIFY(controller.syncing());
        controller.syncNow(); // ignored while one runs
        QTRY_COMPARE(notices.count(), 1);
        QVERIFY(!controller.syncing());
        QCOMPARE(notices.takeFirst().at(0).toString(), u"Synced just now"_qs);
        QCOMPARE(service.count("GET /v1/me/config"), 2); // the sign-in's own fetch and one sync

        service.script("GET /v1/me/config", { { 500, "{}" } });
        controller.syncNow();
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(notices.takeFirst().at(0).toString(), u"Sync failed"_qs);
    }

    // The tab against the service: the profile, the lock row only with a PIN, and a sign-out that
    // asks first and then signs the account out.
    void accountTab()
    {
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.passphraseSignup(u"en"_qs)).has_value());
        QTRY_VERIFY(account.me().has_value());
        const QString number = account.me()->accountNumber;
        QVERIFY(!number.isEmpty());
        MemoryPreferences lockPreferences;
        MemorySecureStore lockSecure;
        LockProvider lock(lockPreferences, lockSecure, nullptr);
        waitBlocking(lock.load());

        UiHarness ui; // the window goes before the models it shows
        ModelRegistry::instance().provide(m_locale.get());
        ModelRegistry::instance().provide(&account);
        ModelRegistry::instance().provide(&lock);
        QQuickWindow *window = ui.load(u"qrc:/harness/AccountHarness.qml"_qs);
        QVERIFY(window);
        QTRY_VERIFY(find(window, "accountScreen"));
        auto *controller = find<AccountController>(window, "accountController");
        QVERIFY(controller);

        QCOMPARE(find<QObject>(window, "profileTitle")->property("text").toString(), u"Аккаунт "_qs + number);
        QVERIFY(find(window, "accountIdCard")->isVisible());
        QCOMPARE(find<QObject>(window, "accountNumberText")->property("text").toString(), number);
        QVERIFY(find(window, "methodsRow")->isVisible());
        QCOMPARE(find<QObject>(window, "methodsRow")->property("subtitle").toString(), u"Привязано: фраза"_qs);

        QVERIFY(!find(window, "lockNowRow")->isVisible());
        QVERIFY(waitBlocking(lock.setPin(u"2468"_qs)));
        QTRY_VERIFY(find(window, "lockNowRow")->isVisible());
        QVERIFY(click(window, "lockNowRow"));
        QVERIFY(lock.locked());

        QVERIFY(click(window, "copyAccountNumber"));
        QCOMPARE(QGuiApplication::clipboard()->text(), number);

        // Sign out: cancelling the question changes nothing; yes signs out.
        QVERIFY(click(window, "signOutRow"));
        auto *dialog = find<QObject>(window, "signOutDialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(click(window, "noButton"));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(account.isSignedIn());
        QSignalSpy signedOut(controller, &AccountController::signedOut);
        QVERIFY(click(window, "signOutRow"));
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(click(window, "yesButton"));
        QTRY_COMPARE(signedOut.count(), 1);
        QVERIFY(!account.isSignedIn());
        QVERIFY(!find(window, "accountIdCard")->isVisible());
    }

    // Linking and removing methods against the service, with the texts of each outcome.
    void signInMethods()
    {
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.registerAccount(u"methods@example.com"_qs, u"en"_qs, u"correct horse"_qs)));
        QTRY_VERIFY(account.me().has_value());

        UiHarness ui;
        ModelRegistry::instance().provide(m_locale.get());
        ModelRegistry::instance().provide(&account);
        ui.engine.setInitialProperties({ { u"startPage"_qs, u"AuthMethodsScreen.qml"_qs } });
        QQuickWindow *window = ui.load(u"qrc:/harness/AccountHarness.qml"_qs);
        QVERIFY(window);
        QTRY_VERIFY(find(window, "authMethodsController"));
        auto *controller = find<AuthMethodsController>(window, "authMethodsController");
        QSignalSpy messages(controller, &AuthMethodsController::message);
        QSignalSpy issued(controller, &AuthMethodsController::passphraseIssued);

        QCOMPARE(find<QObject>(window, "emailMethod")->property("subtitle").toString(), u"methods@example.com"_qs);
        QVERIFY(controller->hasPassword());
        QVERIFY(!controller->hasPassphrase());

        // The only method cannot go.
        controller->detachEmail();
        QVERIFY(controller->busy());
        QTRY_COMPARE(messages.count(), 1);
        QCOMPARE(messages.takeFirst().at(0).toString(),
                 u"Это единственный способ входа — сначала привяжите другой"_qs);

        // A new passphrase is shown once, in the disclosure dialog.
        controller->attachPassphrase();
        QTRY_COMPARE(issued.count(), 1);
        QCOMPARE(issued.first().at(0).toString().split(u' ').size(), 5);
        QTRY_VERIFY(find<QObject>(window, "passphraseDisclosure")->property("opened").toBool());
        QTRY_VERIFY(controller->hasPassphrase());
        QVERIFY(click(window, "passphraseSaved"));
        QTRY_COMPARE(find<QObject>(window, "passphraseText")->property("text").toString(), QString());

        controller->detachEmail();
        QTRY_COMPARE(messages.count(), 1);
        QCOMPARE(messages.takeFirst().at(0).toString(), u"Email удалён"_qs);
        QTRY_VERIFY(!controller->hasPassword());
        QCOMPARE(find<QObject>(window, "emailMethod")->property("subtitle").toString(), QString());

        // The e-mail form refuses what is not valid and trims what it sends.
        QVERIFY(!controller->emailFormValid(u"no-at-sign"_qs, u"long enough"_qs));
        QVERIFY(!controller->emailFormValid(u"a@b"_qs, u"short"_qs));
        controller->attachEmail(u"  again@example.com "_qs, u"1234567"_qs); // too short: nothing sent
        QVERIFY(!controller->busy());
        controller->attachEmail(u"  again@example.com "_qs, u"12345678"_qs);
        QTRY_COMPARE(messages.count(), 1);
        QCOMPARE(messages.takeFirst().at(0).toString(), u"Email привязан. Проверьте почту для подтверждения."_qs);
        QTRY_COMPARE(controller->emailSubtitle(), u"again@example.com"_qs);
    }
};

QTEST_MAIN(TestAccountScreen)
#include "tst_account_screen.moc"
