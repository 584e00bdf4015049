/*
 * Tests sign-in at two levels. The first tests call LoginController for its field rules, error
 * texts and languages, then connect it to an AccountProvider and a local service to follow
 * failures, throttling, expiry and the busy state. The last two load the real QML scene, with the
 * models registered beforehand, and work it by keys or by invoking its controls. Requests finish
 * through the event loop, so the tests wait for the busy state to end or for the account to change
 * before they check the outcome. Texts are compared in English, which the shared locale provider
 * installs first.
 */
#include "account/account_api.h"
#include "account/location_catalogue.h"
#include "account/provider_harness.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "core/clock.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "service_fixture.h"
#include "support/devkit_engine.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui/login/login_controller.h"
#include "ui_harness.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace quorvi;
using devkit::testing::ServiceFixture;

// The sign-in screen: its rules and texts in the controller, then the real screen behind the gate
// against the development account service.
class TestLoginScreen : public QObject
{
    Q_OBJECT

private:
    // Handed to the provider through a callback, in place of the machine's own languages, so the
    // expected texts do not depend on where the tests run.
    QStringList m_systemLocales { u"en-US"_qs };
    std::unique_ptr<LocaleProvider> m_locale; // installs the English texts

private Q_SLOTS:
    void initTestCase()
    {
        UserAgent::init();
        MemoryPreferences preferences;
        m_locale = std::make_unique<LocaleProvider>(preferences, [this] { return m_systemLocales; });
    }

    void cleanupTestCase() { m_locale.reset(); }

    // The e-mail rule asks for no more than an at sign. A sign-in password must just be non-empty,
    // while a new one needs eight characters. An empty new password is "required" and not weak.
    void fieldRules_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("emailError");
        QTest::addColumn<QString>("passwordError");
        QTest::addColumn<QString>("newPasswordError");
        const QString weak = u"Password must be at least 8 characters"_qs;
        QTest::newRow("all empty") << u""_qs << u""_qs << u"invalid"_qs << u"required"_qs << u"required"_qs;
        QTest::newRow("no at sign") << u"user.example.com"_qs << u"x"_qs << u"invalid"_qs << u""_qs << weak;
        // Seven characters is the longest password that is still weak; the next row's eight is the
        // shortest that passes.
        QTest::newRow("ends in at sign") << u"user@"_qs << u"1234567"_qs << u""_qs << u""_qs << weak;
        QTest::newRow("eight characters") << u"a@b"_qs << u"12345678"_qs << u""_qs << u""_qs << u""_qs;
        // Neither field is trimmed before the check: eight spaces are a valid new password.
        QTest::newRow("spaces count") << u" @ "_qs << u"        "_qs << u""_qs << u""_qs << u""_qs;
    }

    void fieldRules()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, emailError);
        QFETCH(QString, passwordError);
        QFETCH(QString, newPasswordError);
        // The rules need no account, so a controller without one can answer them.
        const LoginController controller;
        QCOMPARE(controller.emailError(email), emailError);
        QCOMPARE(controller.passwordError(password), passwordError);
        QCOMPARE(controller.newPasswordError(password), newPasswordError);
    }

    void errorTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << u""_qs << u""_qs;
        QTest::newRow("invalid_credentials") << u"invalid_credentials"_qs << u"Wrong email or password."_qs;
        QTest::newRow("refresh_rejected") << u"refresh_rejected"_qs << u"Session expired. Sign in again."_qs;
        QTest::newRow("email_taken") << u"email_taken"_qs << u"This email is already registered"_qs;
        QTest::newRow("weak_password") << u"weak_password"_qs << u"Password must be at least 8 characters"_qs;
        QTest::newRow("server_url_missing")
            << u"server_url_missing"_qs << u"Server not reachable — check your connection."_qs;
        QTest::newRow("network_error")
            << u"network_error"_qs << u"Can't reach the server. Check your connection."_qs;
        QTest::newRow("certificate_refused")
            << u"certificate_refused"_qs << u"The server's identity could not be verified."_qs;
        QTest::newRow("server_error")
            << u"server_error"_qs << u"Server error. Please try again in a moment."_qs;
        QTest::newRow("unexpected_error")
            << u"unexpected_error"_qs << u"Something went wrong. Please try again."_qs;
        // A code without a text of its own falls back to "Login failed: " and the raw code, so the
        // user has something to report.
        QTest::newRow("device limit")
            << u"device_limit_reached"_qs << u"Login failed: device_limit_reached"_qs;
        QTest::newRow("unknown code") << u"invalid_input"_qs << u"Login failed: invalid_input"_qs;
        // The code must be inserted as plain text. If a later substitution ran over the result,
        // the %1 inside it would be replaced.
        QTest::newRow("code with a placeholder") << u"bad_%1_code"_qs << u"Login failed: bad_%1_code"_qs;
    }

    // The code as the account model classifies it, and the text the banner shows for it.
    void errorTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        // The code goes in twice: once to be classified, and once as the detail that the fallback
        // text quotes.
        QCOMPARE(LoginController::errorTextFor(AccountProvider::loginErrorFor(code), code), text);
    }

    // The region is cut off, so ru_RU gives ru. Languages outside the accepted ones give an empty
    // string, not a default such as en.
    void requestLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("ru_RU") << u"ru_RU"_qs << u"ru"_qs;
        QTest::newRow("en") << u"en"_qs << u"en"_qs;
        QTest::newRow("zh_CN") << u"zh_CN"_qs << u"zh"_qs;
        QTest::newRow("fa") << u"fa"_qs << u"fa"_qs;
        // Kazakh has interface texts, as methodTexts() shows, yet is not sent as a request
        // language. The two sets must not be merged.
        QTest::newRow("Kazakh sends nothing") << u"kk"_qs << u""_qs;
        QTest::newRow("German") << u"de_DE"_qs << u""_qs;
        QTest::newRow("withdrawn Hebrew code") << u"iw"_qs << u""_qs;
        QTest::newRow("empty") << u""_qs << u""_qs;
    }

    void requestLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QCOMPARE(LoginController::languageFor(locale), language);
        LoginController controller;
        controller.setLocale(locale);
    }

    // The method texts are in the language in effect. They follow the language in effect, never the
    // controller's request locale.
    void methodTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("requestLocale");
        QTest::addColumn<QString>("passphrase");
        QTest::addColumn<QString>("otherWays");
        // The en, ru and kk rows pair the language with a different request locale, so a
        // controller that took its texts from the request locale would fail them.
        QTest::newRow("en") << u"en"_qs << u"ru"_qs << u"Passphrase"_qs << u"Other ways"_qs;
        QTest::newRow("ru") << u"ru"_qs << u"en"_qs << u"Фраза"_qs << u"Другие способы"_qs;
        QTest::newRow("zh") << u"zh"_qs << u"zh"_qs << u"密语"_qs << u"其他方式"_qs;
        QTest::newRow("fa") << u"fa"_qs << u"fa"_qs << u"عبارت عبور"_qs << u"روش‌های دیگر"_qs;
        QTest::newRow("kk") << u"kk"_qs << u"ru"_qs << u"Құпия фраза"_qs << u"Басқа тәсілдер"_qs;
    }

    void methodTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, requestLocale);
        QFETCH(QString, passphrase);
        QFETCH(QString, otherWays);
        MemoryPreferences preferences;
        // The system language is English in each row, so the other texts can come only from the
        // explicit setLocale() below.
        LocaleProvider locale(preferences, [] { return QStringList { u"en-US"_qs }; });
        locale.setLocale(language);
        LoginController controller;
        controller.setLocale(requestLocale);
        QCOMPARE(controller.passphraseText(), passphrase);
        QCOMPARE(controller.otherWaysText(), otherWays);
    }

    // A failed sign-in shows its banner; switching tabs clears it. An invalid form sends nothing.
    void failedSignInAndTabSwitch()
    {
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        waitBlocking(account.load());
        LoginController controller(&account);
        controller.setLocale(u"kk"_qs);

        // A refused submit returns false but still marks its own form as validated, and leaves the
        // other form unmarked.
        QVERIFY(!controller.submitSignIn(u"no-at-sign"_qs, u"secret"_qs));
        QVERIFY(controller.signInValidated());
        QVERIFY(!controller.signUpValidated());
        // The address is fine here; the seven-character password alone stops the sign-up.
        QVERIFY(!controller.submitSignUp(u"a@example.com"_qs, u"1234567"_qs));
        QVERIFY(!account.busy());

        // The spaces around the address do not stop the submit. The true result means that a
        // request was started, not that it succeeded.
        QVERIFY(controller.submitSignIn(u"  nobody@example.com "_qs, u"wrong password"_qs));
        QVERIFY(controller.busy());
        QTRY_VERIFY(!controller.busy());
        QCOMPARE(account.loginError(), AccountProvider::LoginError::InvalidCredentials);
        // The request locale was set to kk above, but the banner follows the installed interface
        // language and stays English.
        QCOMPARE(controller.errorText(), u"Wrong email or password."_qs);

        // The spy starts after the failure, so it counts only the changes that the tab switch
        // causes.
        QSignalSpy state(&controller, &LoginController::accountStateChanged);
        controller.setTab(LoginController::SignUpTab);
        QCOMPARE(controller.tab(), 1);
        QVERIFY(controller.errorText().isEmpty());
        // The switch clears the error in the account model as well as the text shown; otherwise
        // the old error could come back with the next update.
        QCOMPARE(account.loginError(), AccountProvider::LoginError::None);
        QVERIFY(state.count() >= 1);

        // An index outside the tabs is ignored and the current tab stays, rather than being
        // clamped or reset to the first.
        controller.setTab(7); // no such tab
        QCOMPARE(controller.tab(), 1);
    }

    // The service refuses further attempts for a while: the banner says so, with the wait when the
    // service names it.
    void tooManyAttempts()
    {
        // For this error the detail is the wait in seconds and not a code. An empty detail selects
        // the text without a number.
        QCOMPARE(LoginController::errorTextFor(AccountProvider::LoginError::TooManyAttempts, u"42"_qs),
                 u"Too many attempts. Try again in 42 s."_qs);
        QCOMPARE(LoginController::errorTextFor(AccountProvider::LoginError::TooManyAttempts, QString()),
                 u"Too many attempts. Try again later."_qs);

        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        waitBlocking(account.load());
        LoginController controller(&account);
        // The number of attempts the service allows is not fixed here; 40 is just an upper bound
        // that keeps the loop from running forever.
        for (int attempt = 0;
             attempt < 40 && account.loginError() != AccountProvider::LoginError::TooManyAttempts;
             ++attempt) {
            QVERIFY(controller.submitSignIn(u"guess@example.com"_qs, u"wrong password"_qs));
            // Each attempt has to finish before the next, because a submit during a running
            // request returns false.
            QTRY_VERIFY(!controller.busy());
        }
        QCOMPARE(account.loginError(), AccountProvider::LoginError::TooManyAttempts);
        // The wait depends on the service and on timing, so any whole number of seconds from 1 up
        // is accepted. "0 s" would fail.
        QVERIFY2(QRegularExpression(u"^Too many attempts\\. Try again in [1-9][0-9]* s\\.$"_qs)
                     .match(controller.errorText())
                     .hasMatch(),
                 qPrintable(controller.errorText()));
    }

    // A session that ends on its own (the service no longer renews it) brings the sign-in screen
    // back saying why; a sign-out of the user's own does not.
    void expiredSessionIsExplained()
    {
        harness::ScriptedService service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        waitBlocking(account.load());
        LoginController controller(&account);
        // Adopting a session signs the account in without the form, which gives the test a session
        // to lose.
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"a1"_qs, u"r1"_qs, 900))));
        QVERIFY(controller.errorText().isEmpty());

        // Both answers are needed to end the session: the first 401 rejects the access, and the
        // second refuses the renewal that could have repaired it.
        service.script("GET /v1/me/config", { { 401, "{}" } });
        service.script("POST /v1/auth/refresh", { { 401, "{}" } });
        QSignalSpy state(&controller, &LoginController::accountStateChanged);
        waitBlocking(account.refreshConfig());
        QVERIFY(!account.isSignedIn());
        QCOMPARE(controller.errorText(), u"Session expired. Sign in again."_qs);
        QVERIFY(state.count() >= 1);

        // The refusals are withdrawn before the second session, so that its end comes from
        // logout() and not from another rejected renewal.
        service.script("GET /v1/me/config", {});
        service.script("POST /v1/auth/refresh", {});
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"a2"_qs, u"r2"_qs, 900))));
        QVERIFY(account.isSignedIn());
        // A new session removes the old explanation. Without this check, the empty text after
        // logout() would prove less.
        QVERIFY(controller.errorText().isEmpty());
        waitBlocking(account.logout());
        QVERIFY(controller.errorText().isEmpty());
    }

    // While a request runs, another submit and the other ways do nothing.
    void busyBlocksSubmitAndMethods()
    {
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        waitBlocking(account.load());
        LoginController controller(&account);
        QSignalSpy qr(&controller, &LoginController::qrRequested);
        QSignalSpy phrase(&controller, &LoginController::passphraseLoginRequested);
        QSignalSpy phraseSignup(&controller, &LoginController::passphraseSignupRequested);

        // With nothing running, each choice sends its signal once. These counts are the baseline
        // for the blocked calls further down.
        controller.chooseQr();
        controller.choosePassphraseLogin();
        controller.choosePassphraseSignup();
        QCOMPARE(qr.count(), 1);
        QCOMPARE(phrase.count(), 1);
        QCOMPARE(phraseSignup.count(), 1);

        QVERIFY(controller.submitSignUp(u"busy@example.com"_qs, u"12345678"_qs));
        // The busy state must be set before submitSignUp() returns. No events are processed until
        // the waits at the end, so the request cannot finish while the blocked calls are made.
        QVERIFY(controller.busy());
        QVERIFY(!controller.submitSignUp(u"busy@example.com"_qs, u"12345678"_qs));
        QVERIFY(!controller.submitSignIn(u"busy@example.com"_qs, u"12345678"_qs));
        controller.chooseQr();
        controller.choosePassphraseLogin();
        controller.choosePassphraseSignup();
        // Still one each: a choice made while busy is dropped, not queued for later.
        QCOMPARE(qr.count(), 1);
        QCOMPARE(phrase.count(), 1);
        QCOMPARE(phraseSignup.count(), 1);
        // A successful sign-up also signs the user in; no separate sign-in follows.
        QTRY_VERIFY(account.isSignedIn());
        QTRY_VERIFY(!controller.busy());
    }

    // The keyboard through the real screen: typing goes to the e-mail field from the start, Enter
    // there moves on to the password, Tab reaches the tab switch, the method cells and the submit
    // button, each drawing a visible focus, and the fields keep their labels and their error line's
    // room (the card does not move when an error appears).
    void keyboardOnTheSignInScreen()
    {
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        LocationCatalogue locationCatalogue(account);
        MemoryPreferences tunnelPreferences;
        MemorySecureStore tunnelSecure;
        const std::unique_ptr<TunnelProvider> tunnel = localTunnel(tunnelPreferences, tunnelSecure);
        UiHarness ui;
        // The scene finds its models through this registry, so they are provided before the QML is
        // loaded.
        ModelRegistry::instance().provide(m_locale.get());
        ModelRegistry::instance().provide(tunnel.get());
        ModelRegistry::instance().provide(&account);
        ModelRegistry::instance().provide(&accountApi);
        ModelRegistry::instance().provide(&locationCatalogue);
        // The app lock, loaded and without a PIN, as the application root provides it.
        MemorySecureStore lockSecure;
        LockProvider lock(tunnelPreferences, lockSecure, nullptr);
        waitBlocking(lock.load());
        ModelRegistry::instance().provide(&lock);
        QQuickWindow *window = ui.load(u"qrc:/harness/LoginHarness.qml"_qs);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Loaded only after the window is up, because the gate shows the sign-in screen once the
        // account model has loaded.
        waitBlocking(account.load());
        QTRY_VERIFY(find(window, "loginScreen"));
        // Active focus, which the checks below rely on, needs an active window.
        window->requestActivate();

        QQuickItem *email = find(window, "login-email");
        QQuickItem *password = find(window, "login-password");
        QTRY_VERIFY(email->hasActiveFocus());
        // The keys go to the window and not to the field, so the text arrives only if the field
        // really has the focus.
        for (const char c : std::string_view("me@example.com")) {
            QTest::keyClick(window, c);
        }
        QCOMPARE(email->property("text").toString(), u"me@example.com"_qs);
        QTest::keyClick(window, Qt::Key_Return);
        QTRY_VERIFY(password->hasActiveFocus());
        QCOMPARE(email->property("label").toString(), u"Email"_qs); // the themed field, labelled

        // An error appears under the field without moving what follows.
        QQuickItem *submit = find(window, "login-submit");
        const qreal submitY = submit->mapToScene(QPointF()).y();
        // The e-mail is valid and the password still empty, so this submit fails on the password
        // and fills its error line.
        QMetaObject::invokeMethod(submit, "clicked");
        QTRY_VERIFY(!password->property("errorText").toString().isEmpty());
        QCOMPARE(submit->mapToScene(QPointF()).y(), submitY);

        // Tab order: the rest of the form, each with a visible focus.
        const auto ringShown = [](QQuickItem *item) { return item->property("visualFocus").toBool(); };
        QStringList reached;
        // Twelve presses leave room for items that are not checked and for wrapping round. An item
        // may be recorded twice; the loop below asks only that each name was reached, not in which
        // order.
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            QQuickItem *focused = window->activeFocusItem();
            QVERIFY(focused);
            for (const char *name : { "loginTabs", "login-submit", "method-qr", "method-passphrase" }) {
                if (focused->objectName() == QLatin1String(name)) {
                    QVERIFY2(ringShown(focused), name);
                    reached.append(QLatin1String(name));
                }
            }
        }
        for (const char *name : { "loginTabs", "login-submit", "method-qr", "method-passphrase" }) {
            QVERIFY2(reached.contains(QLatin1String(name)), name);
        }
        QQuickItem *submitRing = findItem(submit, u"focusRing"_qs);
        QVERIFY(submitRing);
    }

    // Through the real screen: the gate shows sign-in, the sign-up form creates an account at the
    // development service, and the gate switches to the main window on its own. When the secure
    // store refuses to keep the session, the main window says the sign-in will not be remembered.
    void signUpThroughTheScreen_data()
    {
        QTest::addColumn<bool>("storeRefuses");
        QTest::newRow("stored") << false;
        QTest::newRow("store refuses") << true;
    }
    void signUpThroughTheScreen()
    {
        QFETCH(bool, storeRefuses);
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        LocationCatalogue locationCatalogue(account);
        MemoryPreferences tunnelPreferences;
        MemorySecureStore tunnelSecure;
        const std::unique_ptr<TunnelProvider> tunnel = localTunnel(tunnelPreferences, tunnelSecure);
        UiHarness ui; // the window goes before the models it shows
        ModelRegistry::instance().provide(m_locale.get());
        ModelRegistry::instance().provide(tunnel.get());
        ModelRegistry::instance().provide(&account);
        ModelRegistry::instance().provide(&accountApi);
        ModelRegistry::instance().provide(&locationCatalogue);
        // The app lock, loaded and without a PIN, as the application root provides it.
        MemorySecureStore lockSecure;
        LockProvider lock(tunnelPreferences, lockSecure, nullptr);
        waitBlocking(lock.load());
        ModelRegistry::instance().provide(&lock);
        // Both rows register the same address, so each sends a reset before its sign-up; a
        // leftover account would be answered as already registered.
        devkitControl({ { u"reset"_qs, true } });

        QQuickWindow *window = ui.load(u"qrc:/harness/LoginHarness.qml"_qs);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(!find(window, "loginScreen")); // the progress page until the account model is loaded
        waitBlocking(account.load());
        QTRY_VERIFY(find(window, "loginScreen"));

        // Functions written in QML take their arguments as QVariant, so the index has to be
        // wrapped to match.
        QMetaObject::invokeMethod(find(window, "loginTabs"), "select", Q_ARG(QVariant, 1));
        auto *controller = find<LoginController>(window, "loginController");
        QVERIFY(controller);
        QTRY_COMPARE(controller->tab(), 1);
        // The switch may take a few event loop turns, and the fields are filled once the sign-up
        // form is showing.
        QTRY_VERIFY(find(window, "signup-email")->isVisible());
        find(window, "signup-email")->setProperty("text", u" screen@example.com "_qs);
        find(window, "signup-password")->setProperty("text", u"long enough"_qs);
        // Set after the models have loaded, so that just the saving of the new session is refused.
        // The lock and the tunnel have stores of their own and are not affected.
        env.secure.setFailWrites(storeRefuses);
        QMetaObject::invokeMethod(find(window, "signup-submit"), "clicked");
        QTRY_VERIFY(account.isSignedIn());
        QTRY_VERIFY(find(window, "mainScreen"));
        QVERIFY(!find(window, "loginScreen"));
        // The profile can arrive after the sign-in. Until then me() is empty, the comparison sees
        // an empty string, and the check is tried again.
        QTRY_COMPARE(account.me() ? account.me()->email : QString(),
                     u"screen@example.com"_qs); // sent trimmed

        // The dialog exists in both rows, so its visibility tells them apart, while its text is
        // checked even when it is hidden.
        QObject *notice = find<QObject>(window, "sessionNotRememberedDialog");
        QVERIFY(notice);
        QTRY_COMPARE(notice->property("visible").toBool(), storeRefuses);
        QCOMPARE(notice->property("text").toString().contains(u"sign in again"_qs), true);
    }
};

// Unlike the log view tests, these open a window, so they need the full application object and a
// display platform.
QTEST_MAIN(TestLoginScreen)
#include "tst_login_screen.moc"
