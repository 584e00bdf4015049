#include "account/account_api.h"
#include "account/account_errors.h"
#include "account/location_catalogue.h"
#include "account/provider_harness.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "service_fixture.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "ui/account/account_controller.h"
#include "ui/account/auth_methods_controller.h"
#include "ui/account/devices_controller.h"
#include "ui/account/link_opener.h"
#include "ui/account/referral_controller.h"
#include "ui/account/sessions_controller.h"
#include "ui/account/subscription_controller.h"
#include "ui/qrlogin/qr_code_item.h"
#include "ui_harness.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QJsonArray>
#include <QNetworkReply>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <optional>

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
    MemoryPreferences m_preferences; // the locale provider keeps a reference
    std::unique_ptr<LocaleProvider> m_locale; // installs the English texts

private Q_SLOTS:
    void initTestCase()
    {
        UserAgent::init();
        m_locale
            = std::make_unique<LocaleProvider>(m_preferences, [] { return QStringList { u"en-US"_qs }; });
    }

    void cleanupTestCase() { m_locale.reset(); }

    void profileTitle_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("title");
        QTest::newRow("e-mail wins") << u"me@example.com"_qs << u"K7M3-XQYA"_qs << u"me@example.com"_qs;
        QTest::newRow("number only") << u""_qs << u"K7M3-XQYA"_qs << u"Account K7M3-XQYA"_qs;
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
        QTest::newRow("phrase and Google") << true << false << u"google"_qs << u"Linked: phrase, Google"_qs;
        QTest::newRow("all three, in order")
            << true << true << u"google"_qs << u"Linked: phrase, email, Google"_qs;
        QTest::newRow("e-mail only") << false << true << u""_qs << u"Linked: email"_qs;
        QTest::newRow("another provider is not Google")
            << false << false << u"apple"_qs << u"No linked sign-in methods"_qs;
        QTest::newRow("none") << false << false << u""_qs << u"No linked sign-in methods"_qs;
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
                                     << u"This is the only sign-in method — link another one first"_qs;
        QTest::newRow("e-mail taken")
            << 0 << u"email_taken"_qs << u"This email is linked to another account"_qs;
        QTest::newRow("other API code")
            << 0 << u"weak_password"_qs << u"The action failed (ApiException(400): weak_password)"_qs;
        QTest::newRow("auth") << 1 << u"not_logged_in"_qs << u"Authorisation error: not_logged_in"_qs;
        QTest::newRow("state") << 2 << u"server_url_missing"_qs << u"server_url_missing"_qs;
        QTest::newRow("anything else") << 3 << u"boom"_qs << u"The action failed (boom)"_qs;
    }

    void methodErrorTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(QString, text);
        std::exception_ptr failure;
        switch (kind) {
        case 0:
            failure = std::make_exception_ptr(ApiException(code, 400));
            break;
        case 1:
            failure = std::make_exception_ptr(AuthException(code, 401));
            break;
        case 2:
            failure = std::make_exception_ptr(AccountStateError(code));
            break;
        default:
            failure = std::make_exception_ptr(Error(code));
            break;
        }
        QCOMPARE(AuthMethodsController::errorText(failure), text);
    }

    void links_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("openable");
        QTest::newRow("https") << u"https://quorvi.example/app/billing?code=x"_qs << true;
        QTest::newRow("http on loopback") << u"http://127.0.0.1:8080/web/handoff"_qs << true;
        QTest::newRow("http on localhost") << u"http://localhost:8080/"_qs << true;
        QTest::newRow("http on IPv6 loopback") << u"http://[::1]:8080/"_qs << true;
        QTest::newRow("http elsewhere") << u"http://quorvi.example/"_qs << false;
        QTest::newRow("http to a look-alike host") << u"http://127.0.0.1.evil.example/"_qs << false;
        QTest::newRow("file") << u"file:///etc/passwd"_qs << false;
        QTest::newRow("script") << u"javascript:alert(1)"_qs << false;
        QTest::newRow("user info") << u"https://user:secret@quorvi.example/"_qs << false;
        QTest::newRow("empty") << u""_qs << false;
    }

    void links()
    {
        QFETCH(QString, url);
        QFETCH(bool, openable);
        QCOMPARE(isOpenableLink(QUrl(url)), openable);
    }

    void amounts_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("text");
        QTest::newRow("19.99") << qint64(1999) << u"usd"_qs << u"19.99 USD"_qs;
        QTest::newRow("five cents") << qint64(5) << u"eur"_qs << u"0.05 EUR"_qs;
        QTest::newRow("refund") << qint64(-250) << u"usd"_qs << u"-2.50 USD"_qs;
    }

    void amounts()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, currency);
        QFETCH(QString, text);
        QCOMPARE(PaymentList::amountText(cents, currency), text);
    }

    void promoTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("not found") << u"promo_not_found"_qs << u"Code not found."_qs;
        QTest::newRow("unavailable") << u"promo_unavailable"_qs << u"This code is no longer available."_qs;
        QTest::newRow("already used") << u"promo_already_used"_qs << u"You've already redeemed this code."_qs;
        QTest::newRow("invalid") << u"promo_invalid"_qs
                                 << u"This code can't be applied directly — use it at checkout."_qs;
        QTest::newRow("other") << u"HTTP 500: {}"_qs << u"Couldn't apply code, try again."_qs;
    }

    void promoTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(SubscriptionController::promoErrorText(code), text);
    }

    // The status card's state for subscriptions ending at different moments.
    void subscriptionState_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("endInSeconds");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("accent");
        QTest::addColumn<QString>("warning");
        const qint64 day = 24 * 3600;
        const int primary = int(SubscriptionController::Accent::Primary);
        const int warning = int(SubscriptionController::Accent::Warning);
        const int error = int(SubscriptionController::Accent::Error);
        const QString endsIn
            = u"Your subscription ends in %1 days. Renew on the website to avoid downtime."_qs;
        QTest::newRow("7 days left") << u"active"_qs << 7 * day + 60 << false << u"ACTIVE"_qs << warning
                                     << endsIn.arg(7);
        QTest::newRow("1 day left")
            << u"active"_qs << day + 60 << false << u"ACTIVE"_qs << warning
            << u"Your subscription ends in 1 day. Renew on the website to avoid downtime."_qs;
        QTest::newRow("8 days left") << u"active"_qs << 8 * day + 60 << false << u"ACTIVE"_qs << primary
                                     << QString();
        QTest::newRow("ended 3 days ago, still active")
            << u"active"_qs << -3 * day << false << u"ACTIVE"_qs << warning << endsIn.arg(0);
        QTest::newRow("cancellation date")
            << u"active"_qs << 2 * day << true << u"CANCELLED"_qs << error << QString();
        QTest::newRow("expired") << u"expired"_qs << -day << false << u"EXPIRED"_qs << primary << QString();
        QTest::newRow("trial") << u"trialing"_qs << 20 * day << false << u"TRIAL"_qs << primary << QString();
        QTest::newRow("past due") << u"past_due"_qs << 20 * day << false << u"PAST DUE"_qs << primary
                                  << QString();
        QTest::newRow("paused as it is")
            << u"paused"_qs << 20 * day << false << u"paused"_qs << primary << QString();
    }

    void subscriptionState()
    {
        QFETCH(QString, status);
        QFETCH(qint64, endInSeconds);
        QFETCH(bool, cancelled);
        QFETCH(QString, label);
        QFETCH(int, accent);
        QFETCH(QString, warning);
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
        harness::ScriptedService service;
        QJsonObject subscription { { u"id"_qs, u"s1"_qs },
                                   { u"plan_code"_qs, u"pro"_qs },
                                   { u"status"_qs, status },
                                   { u"start_at"_qs, now.addDays(-30).toString(Qt::ISODate) },
                                   { u"end_at"_qs, now.addSecs(endInSeconds).toString(Qt::ISODate) },
                                   { u"auto_renew"_qs, true },
                                   { u"cycle_months"_qs, 12 } };
        if (cancelled) {
            subscription.insert(u"cancelled_at"_qs, now.addDays(-1).toString(Qt::ISODate));
        }
        service.script("GET /v1/me/billing/subscription",
                       { CannedReply::json(200, { { u"subscriptions"_qs, QJsonArray { subscription } } }) });
        QJsonArray payments;
        for (int i = 0; i < 25; ++i) {
            payments.append(QJsonObject { { u"id"_qs, u"p%1"_qs.arg(i) },
                                          { u"provider"_qs, u"card"_qs },
                                          { u"amount_cents"_qs, 100 + i },
                                          { u"currency"_qs, u"usd"_qs },
                                          { u"status"_qs, u"succeeded"_qs },
                                          { u"created_at"_qs, now.toString(Qt::ISODate) } });
        }
        service.script("GET /v1/me/billing/payments",
                       { CannedReply::json(200, { { u"payments"_qs, payments } }) });
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"access-1"_qs, u"refresh-1"_qs, 900))));

        SubscriptionController controller(&account, &accountApi);
        QAbstractItemModelTester tester(controller.payments(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        controller.setNow([now] { return now; });
        QTRY_VERIFY(!controller.loading());
        QVERIFY(controller.hasSubscription());
        QCOMPARE(controller.planText(), u"PRO"_qs);
        QCOMPARE(controller.statusLabel(), label);
        QCOMPARE(int(controller.accent()), accent);
        QCOMPARE(controller.expiringSoon(), !warning.isEmpty());
        QCOMPARE(controller.warningText(), warning);
        QCOMPARE(controller.cycleText(), u"12 months"_qs);
        QCOMPARE(controller.autoRenewText(), u"On"_qs);
        QCOMPARE(controller.payments()->count(), 20); // the first 20 of 25, in the order received
        QCOMPARE(
            controller.payments()->data(controller.payments()->index(19), PaymentList::AmountRole).toString(),
            u"1.19 USD"_qs);
    }

    // The plan's wording in a language with three plural forms and in English: the cycle and the
    // days left as real plurals, and the end date named by whether the plan renews by itself.
    void subscriptionWording_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("cycleMonths");
        QTest::addColumn<int>("daysLeft");
        QTest::addColumn<bool>("autoRenew");
        QTest::addColumn<QString>("cycle");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("endLabel");
        QTest::newRow("en, one month, renews")
            << u"en"_qs << 1 << 1 << true << u"1 month"_qs
            << u"Your subscription ends in 1 day. Renew on the website to avoid downtime."_qs
            << u"Renews on"_qs;
        QTest::newRow("en, auto-renew off")
            << u"en"_qs << 6 << 30 << false << u"6 months"_qs << QString() << u"Ends on"_qs;
        QTest::newRow("ru, 1")
            << u"ru"_qs << 1 << 1 << true << u"1 месяц"_qs
            << u"Подписка закончится через 1 день. Продлите её на сайте, чтобы не остаться без доступа."_qs
            << u"Дата продления"_qs;
        QTest::newRow("ru, 3")
            << u"ru"_qs << 3 << 3 << false << u"3 месяца"_qs
            << u"Подписка закончится через 3 дня. Продлите её на сайте, чтобы не остаться без доступа."_qs
            << u"Дата окончания"_qs;
        QTest::newRow("ru, 12")
            << u"ru"_qs << 12 << 5 << true << u"12 месяцев"_qs
            << u"Подписка закончится через 5 дней. Продлите её на сайте, чтобы не остаться без доступа."_qs
            << u"Дата продления"_qs;
    }

    void subscriptionWording()
    {
        QFETCH(QString, language);
        QFETCH(int, cycleMonths);
        QFETCH(int, daysLeft);
        QFETCH(bool, autoRenew);
        QFETCH(QString, cycle);
        QFETCH(QString, warning);
        QFETCH(QString, endLabel);
        QVERIFY(m_locale->setLocale(language));
        const auto english = qScopeGuard([this] { m_locale->setLocale(u"en"_qs); });
        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
        harness::ScriptedService service;
        const QJsonObject subscription { { u"id"_qs, u"s1"_qs },
                                         { u"plan_code"_qs, u"pro"_qs },
                                         { u"status"_qs, u"active"_qs },
                                         { u"start_at"_qs, now.addDays(-30).toString(Qt::ISODate) },
                                         { u"end_at"_qs,
                                           now.addSecs(daysLeft * 24 * 3600 + 60).toString(Qt::ISODate) },
                                         { u"auto_renew"_qs, autoRenew },
                                         { u"cycle_months"_qs, cycleMonths } };
        service.script("GET /v1/me/billing/subscription",
                       { CannedReply::json(200, { { u"subscriptions"_qs, QJsonArray { subscription } } }) });
        service.script("GET /v1/me/billing/payments",
                       { CannedReply::json(200, { { u"payments"_qs, QJsonArray() } }) });
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"access-1"_qs, u"refresh-1"_qs, 900))));
        SubscriptionController controller(&account, &accountApi);
        controller.setNow([now] { return now; });
        QTRY_VERIFY(!controller.loading());
        QVERIFY(controller.hasSubscription());
        QCOMPARE(controller.cycleText(), cycle);
        QCOMPARE(controller.warningText(), warning);
        QCOMPARE(controller.endDateLabel(), endLabel);
    }

    // Against the service: a code redeemed once, refused the second time with its text; a failed
    // fetch is the free plan; the seeded plan bought on the web billing page shows as a payment.
    void promoAndPayments()
    {
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        waitBlocking(account.load());
        QVERIFY(
            waitBlocking(account.registerAccount(u"billing@example.com"_qs, u"en"_qs, u"correct horse"_qs)));

        SubscriptionController controller(&account, &accountApi);
        QList<QUrl> opened;
        controller.setLinkOpener([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        QTRY_VERIFY(!controller.loading());
        QVERIFY(!controller.hasSubscription());
        QCOMPARE(controller.payments()->count(), 0);

        QSignalSpy applied(&controller, &SubscriptionController::promoApplied);
        QCOMPARE(account.me()->plan, u"free"_qs);
        QSignalSpy profiles(&account, &AccountProvider::meChanged);
        controller.applyPromo(u"   "_qs);
        QVERIFY(!controller.promoBusy());
        QCOMPARE(controller.promoError(), u"Enter a promo code."_qs);
        controller.applyPromo(u" welcome30 "_qs);
        QVERIFY(controller.promoBusy());
        QTRY_VERIFY(!controller.promoBusy());
        QCOMPARE(controller.promoSuccess(), u"Promo applied — 30 days added."_qs);
        QCOMPARE(controller.promoError(), QString());
        QCOMPARE(applied.count(), 1);
        // The profile that the account header shows is fetched again with the new plan by the time
        // the success shows, without a new sign-in.
        QVERIFY(profiles.count() >= 1);
        QCOMPARE(account.me()->plan, u"pro"_qs);
        QTRY_VERIFY(controller.hasSubscription());
        QCOMPARE(controller.planText(), u"PRO"_qs);

        const auto attempt = [&controller](const QString &code) -> QString {
            controller.applyPromo(code);
            if (!QTest::qWaitFor([&controller] { return !controller.promoBusy(); }, 10000)) {
                return u"(still busy)"_qs;
            }
            return controller.promoError();
        };
        QCOMPARE(attempt(u"WELCOME30"_qs), u"You've already redeemed this code."_qs);
        QCOMPARE(controller.promoSuccess(), QString());
        QCOMPARE(attempt(u"NOSUCHCODE"_qs), u"Code not found."_qs);
        QCOMPARE(attempt(u"EXPIRED2020"_qs), u"This code is no longer available."_qs);
        QCOMPARE(attempt(u"!?"_qs), u"This code can't be applied directly — use it at checkout."_qs);
        QCOMPARE(applied.count(), 1);

        // The billing page through a one-time hand-off; buying the seeded plan there.
        controller.openCabinet();
        QTRY_COMPARE(opened.size(), 1);
        QVERIFY(opened.first().path().endsWith(u"/web/handoff"_qs));
        QNetworkAccessManager nam;
        nam.setProxy(QNetworkProxy::NoProxy);
        std::unique_ptr<QNetworkReply> page(nam.get(QNetworkRequest(opened.first())));
        QTRY_VERIFY(page->isFinished());
        const QString html = QString::fromUtf8(page->readAll());
        const QRegularExpressionMatch action = QRegularExpression(u"action=\"([^\"]+)\""_qs).match(html);
        QVERIFY2(action.hasMatch(), qPrintable(html));
        QString checkout = action.captured(1);
        checkout.replace(u"&amp;"_qs, u"&"_qs);
        std::unique_ptr<QNetworkReply> bought(nam.post(QNetworkRequest(QUrl(checkout)), QByteArray()));
        QTRY_VERIFY(bought->isFinished());
        QCOMPARE(bought->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        controller.reload();
        QTRY_VERIFY(!controller.loading());
        QCOMPARE(controller.payments()->count(), 1);
        QCOMPARE(
            controller.payments()->data(controller.payments()->index(0), PaymentList::AmountRole).toString(),
            u"9.99 USD"_qs);
        QCOMPARE(controller.payments()
                     ->data(controller.payments()->index(0), PaymentList::StatusTextRole)
                     .toString(),
                 u"SUCCEEDED"_qs);
        QCOMPARE(controller.autoRenewText(), u"On"_qs);

        // No browser: the web origin (never the hand-off link) goes to the clipboard.
        controller.setLinkOpener([](const QUrl &) { return false; });
        QSignalSpy notices(&controller, &SubscriptionController::notice);
        controller.openCabinet();
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), account.webOrigin());
        QCOMPARE(notices.first().at(0).toString(),
                 u"Could not open browser. Link copied: "_qs + account.webOrigin());
    }

    // The promo card on the real page: an empty code is told, an applied code leaves the field (a
    // refused one stays for correcting), and nothing in the page's script fails on the way.
    void promoCardOnThePage()
    {
        QTest::failOnWarning(QRegularExpression(u"ReferenceError|TypeError"_qs));
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        LocationCatalogue locationCatalogue(account);
        waitBlocking(account.load());
        QVERIFY(
            waitBlocking(account.registerAccount(u"promo@example.com"_qs, u"en"_qs, u"correct horse"_qs)));

        UiHarness ui;
        ModelRegistry::instance().provide(m_locale.get());
        ModelRegistry::instance().provide(&account);
        ModelRegistry::instance().provide(&accountApi);
        ModelRegistry::instance().provide(&locationCatalogue);
        ui.engine.setInitialProperties({ { u"startPage"_qs, u"account/SubscriptionScreen.qml"_qs } });
        QQuickWindow *window = ui.load(u"qrc:/harness/AccountHarness.qml"_qs);
        QVERIFY(window);
        const auto item = [window](const char *name) -> QObject * {
            return findItem(window->contentItem(), QString::fromLatin1(name));
        };
        QTRY_VERIFY(item("promoField"));
        QObject *field = item("promoField");
        auto *controller = find<SubscriptionController>(window, "subscriptionController");
        QTRY_VERIFY(!controller->loading());
        const auto apply = [&] { return QMetaObject::invokeMethod(item("promoApply"), "clicked"); };

        QVERIFY(apply());
        QCOMPARE(item("promoError")->property("text").toString(), u"Enter a promo code."_qs);

        field->setProperty("text", u"NOSUCHCODE"_qs);
        QVERIFY(apply());
        QTRY_COMPARE(item("promoError")->property("text").toString(), u"Code not found."_qs);
        QCOMPARE(field->property("text").toString(), u"NOSUCHCODE"_qs);

        field->setProperty("text", u"WELCOME30"_qs);
        QVERIFY(apply());
        QTRY_COMPARE(item("promoSuccess")->property("text").toString(), u"Promo applied — 30 days added."_qs);
        QCOMPARE(field->property("text").toString(), QString());
        QCOMPARE(item("promoError")->property("text").toString(), QString());
    }

    // A promo's benefit in days: one day is already a length of its own, thirty is not cut; none
    // (or zero) says only that the code was applied.
    void promoLengths_data()
    {
        QTest::addColumn<QJsonValue>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("one day") << QJsonValue(1) << u"Promo applied — 1 day added."_qs;
        QTest::newRow("thirty days") << QJsonValue(30) << u"Promo applied — 30 days added."_qs;
        QTest::newRow("zero days") << QJsonValue(0) << u"Promo applied."_qs;
        QTest::newRow("no days") << QJsonValue(QJsonValue::Undefined) << u"Promo applied."_qs;
    }

    void promoLengths()
    {
        QFETCH(QJsonValue, days);
        QFETCH(QString, text);
        harness::ScriptedService service;
        QJsonObject redemption { { u"plan"_qs, u"pro"_qs } };
        if (!days.isUndefined()) {
            redemption.insert(u"benefit_days"_qs, days);
        }
        service.script("POST /v1/me/promo/redeem", { CannedReply::json(200, redemption) });
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"access-1"_qs, u"refresh-1"_qs, 900))));
        SubscriptionController controller(&account, &accountApi);
        QTRY_VERIFY(!controller.loading());
        QSignalSpy applied(&controller, &SubscriptionController::promoApplied);
        controller.applyPromo(u"CODE1"_qs);
        QTRY_VERIFY(!controller.promoBusy());
        QCOMPARE(controller.promoSuccess(), text);
        QCOMPARE(controller.promoError(), QString());
        QCOMPARE(applied.count(), 1);
    }

    // Every page that loads, loaded twice: the first answer is held back until the second one is
    // shown, then arrives. The older answer must not replace what the newer one showed.
    void olderAnswerNeverOverwritesNewer_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("route");
        QTest::addColumn<QJsonObject>("older");
        QTest::addColumn<QJsonObject>("newer");
        QTest::addColumn<QString>("shown"); // what the page shows of the newer answer
        const QString at = u"2026-03-01T10:00:00Z"_qs;
        const auto device = [&at](const QString &id, const QString &name) {
            return QJsonObject {
                { u"id"_qs, id }, { u"name"_qs, name }, { u"last_seen"_qs, at }, { u"created_at"_qs, at }
            };
        };
        const auto session = [&at](const QString &id, const QString &label) {
            return QJsonObject { { u"id"_qs, id },
                                 { u"device_label"_qs, label },
                                 { u"created_at"_qs, at },
                                 { u"expires_at"_qs, u"2026-04-01T10:00:00Z"_qs } };
        };
        const auto subscription = [&at](const QString &plan) {
            return QJsonObject { { u"subscriptions"_qs,
                                   QJsonArray {
                                       QJsonObject { { u"id"_qs, u"s-"_qs + plan },
                                                     { u"plan_code"_qs, plan },
                                                     { u"status"_qs, u"active"_qs },
                                                     { u"start_at"_qs, at },
                                                     { u"end_at"_qs, u"2027-03-01T10:00:00Z"_qs } } } } };
        };
        QTest::newRow("devices") << u"devices"_qs << QByteArray("GET /v1/me/devices")
                                 << QJsonObject { { u"devices"_qs,
                                                    QJsonArray { device(u"d-old"_qs, u"Old laptop"_qs) } } }
                                 << QJsonObject { { u"devices"_qs,
                                                    QJsonArray { device(u"d-new"_qs, u"New phone"_qs),
                                                                 device(u"d-tab"_qs, u"Tablet"_qs) } } }
                                 << u"New phone, Tablet"_qs;
        QTest::newRow("sessions")
            << u"sessions"_qs << QByteArray("GET /v1/me/sessions")
            << QJsonObject { { u"sessions"_qs,
                               QJsonArray { session(u"s-old"_qs, u"Old session"_qs),
                                            session(u"s-gone"_qs, u"Ended since"_qs) } } }
            << QJsonObject { { u"sessions"_qs, QJsonArray { session(u"s-new"_qs, u"New session"_qs) } } }
            << u"New session"_qs;
        QTest::newRow("subscription")
            << u"subscription"_qs << QByteArray("GET /v1/me/billing/subscription")
            << subscription(u"basic"_qs) << subscription(u"dedicated"_qs) << u"DEDICATED"_qs;
        QTest::newRow("referrals") << u"referrals"_qs << QByteArray("GET /v1/me/referrals")
                                   << QJsonObject { { u"referral_code"_qs, u"OLD111"_qs },
                                                    { u"invited_count"_qs, 4 } }
                                   << QJsonObject { { u"referral_code"_qs, u"NEW222"_qs },
                                                    { u"invited_count"_qs, 1 } }
                                   << u"NEW222 1"_qs;
    }

    void olderAnswerNeverOverwritesNewer()
    {
        QFETCH(QString, page);
        QFETCH(QByteArray, route);
        QFETCH(QJsonObject, older);
        QFETCH(QJsonObject, newer);
        QFETCH(QString, shown);
        harness::ScriptedService service;
        CannedReply held = CannedReply::json(200, older);
        held.hold = CannedReply::Hold::body;
        service.script(route, { held, CannedReply::json(200, newer) });
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"access-1"_qs, u"refresh-1"_qs, 900))));

        // Made when the page opens (its first load starts then).
        std::optional<DevicesController> devices;
        std::optional<SessionsController> sessions;
        std::optional<SubscriptionController> subscription;
        std::optional<ReferralController> referrals;
        std::function<void()> open;
        std::function<void()> reload;
        std::function<QString()> view;
        std::function<bool()> loading;
        const auto names = [](const QAbstractItemModel &list, int role) {
            QStringList out;
            for (int row = 0; row < list.rowCount(); ++row) {
                out.append(list.index(row, 0).data(role).toString());
            }
            return out.join(u", "_qs);
        };
        if (page == u"devices") {
            open = [&] { devices.emplace(&accountApi); };
            reload = [&] { devices->reload(); };
            view = [&] { return names(*devices->devices(), DeviceList::NameRole); };
            loading = [&] { return devices->loading(); };
        } else if (page == u"sessions") {
            open = [&] { sessions.emplace(&account, &accountApi); };
            reload = [&] { sessions->reload(); };
            view = [&] { return names(*sessions->sessions(), SessionList::LabelRole); };
            loading = [&] { return sessions->loading(); };
        } else if (page == u"subscription") {
            open = [&] { subscription.emplace(&account, &accountApi); };
            reload = [&] { subscription->reload(); };
            view = [&] { return subscription->planText(); };
            loading = [&] { return subscription->loading(); };
        } else {
            open = [&] { referrals.emplace(&account, &accountApi); };
            reload = [&] { referrals->reload(); };
            view = [&] { return referrals->code() + u' ' + QString::number(referrals->invitedCount()); };
            loading = [&] { return referrals->loading(); };
        }

        open();
        QTRY_COMPARE(service.count(route), 1); // the first answer is on its way, held back
        reload();
        QTRY_COMPARE(view(), shown);
        QTRY_VERIFY(!loading());
        service.server().releaseBodies();
        // The older answer lands within a few milliseconds on loopback; give it ample time to
        // (wrongly) show up before checking that the newer one stays.
        QTest::qWait(200);
        QCOMPARE(view(), shown);
        QVERIFY(!loading());
        QCOMPARE(service.count(route), 2);
    }

    void platformIcons_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("icon");
        QTest::newRow("Macintosh") << u"Mozilla/5.0 (Macintosh; Intel Mac OS X 14_2)"_qs << u"laptop_mac"_qs;
        QTest::newRow("Android before Windows") << u"Windows NT; Android 14"_qs << u"phone_android"_qs;
        QTest::newRow("iPhone") << u"quorvi-ios/1.0 (iPhone)"_qs << u"phone_iphone"_qs;
        QTest::newRow("iPad") << u"Mozilla/5.0 (iPad; CPU OS 17_0)"_qs << u"tablet_mac"_qs;
        QTest::newRow("this client") << u"quorvi-windows/1.2.0"_qs << u"laptop_windows"_qs;
        QTest::newRow("Linux") << u"quorvi-linux/1.2.0"_qs << u"laptop_chromebook"_qs;
        QTest::newRow("unknown") << u"curl/8.0"_qs << u"devices_other"_qs;
        QTest::newRow("empty") << u""_qs << u"devices_other"_qs;
    }

    void platformIcons()
    {
        QFETCH(QString, agent);
        QFETCH(QString, icon);
        QCOMPARE(SessionList::platformIcon(agent), icon);
    }

    void sessionDetail()
    {
        DeviceSession session;
        session.createdAt = QDateTime::currentDateTime().addSecs(-3 * 3600);
        QCOMPARE(SessionList::detailOf(session), u"3h ago"_qs); // no address, no last use: the sign-in's age
        session.ipAddress = u"203.0.113.7"_qs;
        session.lastUsedAt = QDateTime::currentDateTime().addSecs(-120);
        QCOMPARE(SessionList::detailOf(session), u"203.0.113.7 · 2m ago"_qs);
        QCOMPARE(SessionList::labelOf(session), u"Unknown session"_qs);
    }

    void shareLink_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("link");
        QTest::newRow("Persian") << u"fa"_qs << u"AB12CD"_qs
                                 << u"https://quorvi.example/app/fa/sign-up?ref=AB12CD"_qs;
        QTest::newRow("code not encoded")
            << u"en"_qs << u"A&B=C"_qs << u"https://quorvi.example/app/en/sign-up?ref=A&B=C"_qs;
    }

    void shareLink()
    {
        QFETCH(QString, language);
        QFETCH(QString, code);
        QFETCH(QString, link);
        QCOMPARE(ReferralController::shareLink(u"https://quorvi.example"_qs, language, code), link);
    }

    void qrCodeOfTheLink()
    {
        QrCodeItem code;
        code.setText(u"https://quorvi.example/app/en/sign-up?ref=AB12CD"_qs);
        QVERIFY(code.modules() >= 21);
        // The three finder patterns: dark corners at the top left, top right and bottom left.
        QVERIFY(code.module(0, 0) && code.module(code.modules() - 1, 0)
                && code.module(0, code.modules() - 1));
        QVERIFY(!code.module(7, 0) && !code.module(0, 7)); // the light separator around a finder
        code.setText(QString(5000, u'x')); // too long for any QR code
        QCOMPARE(code.modules(), 0);
    }

    // Referral statistics follow registrations made with the code, and rewards follow the invitees'
    // subscriptions.
    void referralsFollowRegistrations()
    {
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        waitBlocking(account.load());
        QVERIFY(
            waitBlocking(account.registerAccount(u"inviter@example.com"_qs, u"en"_qs, u"correct horse"_qs)));

        ReferralController controller(&account, &accountApi);
        QAbstractItemModelTester tester(controller.invited(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        controller.setLanguage(u"fa"_qs);
        QTRY_VERIFY(controller.hasData());
        const QString code = controller.code();
        QVERIFY(!code.isEmpty());
        QCOMPARE(controller.link(), account.webOrigin() + u"/app/fa/sign-up?ref="_qs + code);
        QCOMPARE(controller.invitedCount(), 0);
        QCOMPARE(controller.invited()->count(), 0);

        const auto invitee = service.call("POST", u"/v1/auth/register"_qs,
                                          { { u"email"_qs, u"friend@example.com"_qs },
                                            { u"password"_qs, u"friend password"_qs },
                                            { u"referral_code"_qs, code } });
        QCOMPARE(invitee.status, 200);
        service.call(
            "POST", u"/v1/auth/register"_qs,
            { { u"email"_qs, u"stranger@example.com"_qs }, { u"password"_qs, u"stranger password"_qs } });
        controller.reload();
        QTRY_COMPARE(controller.invitedCount(), 1);
        QCOMPARE(controller.pendingCount(), 1);
        QCOMPARE(controller.grantedCount(), 0);
        InvitedList &invited = *controller.invited();
        // The service shows an invitee's e-mail masked.
        QCOMPARE(invited.data(invited.index(0), InvitedList::TitleRole).toString(), u"f***@example.com"_qs);
        QCOMPARE(invited.data(invited.index(0), InvitedList::RewardStatusRole).toString(), u"pending"_qs);

        // The invitee takes a subscription: the reward is granted.
        const QString token = invitee.text("access_token");
        QCOMPARE(
            service.call("POST", u"/v1/me/promo/redeem"_qs, { { u"code"_qs, u"DEV7"_qs } }, token).status,
            200);
        controller.reload();
        QTRY_COMPARE(controller.grantedCount(), 1);
        QCOMPARE(controller.pendingCount(), 0);
        QCOMPARE(invited.data(invited.index(0), InvitedList::RewardTextRole).toString(), u"+7 days"_qs);

        // Signed out: no data, the error view.
        waitBlocking(account.logout());
        controller.reload();
        QTRY_VERIFY(!controller.hasData());
        QCOMPARE(controller.link(), QString());
    }

    // Two clients of one account: two devices and two sessions; ending the other session signs the
    // other client out; removing a device takes it off the list.
    void devicesAndSessionsFollowSignIns()
    {
        ServiceFixture service;
        harness::Surroundings first;
        AccountProvider account(first.preferences, first.secure, first.options(service.baseUrl()));
        AccountApi accountApi(account);
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.registerAccount(u"two@example.com"_qs, u"en"_qs, u"correct horse"_qs)));
        service.advance(10); // the second device is the newer one
        harness::Surroundings second;
        MemorySecureStore secondDeviceStore;
        DeviceIdService secondMachine(
            secondDeviceStore, [] { return u"machine-2"_qs; }, u"windows"_qs);
        AccountProvider::Options secondOptions = second.options(service.baseUrl());
        secondOptions.deviceIds = &secondMachine;
        AccountProvider other(second.preferences, second.secure, secondOptions);
        waitBlocking(other.load());
        QVERIFY(waitBlocking(other.login(u"two@example.com"_qs, u"en"_qs, u"correct horse"_qs)));

        DevicesController devices(&accountApi);
        QAbstractItemModelTester devicesTester(devices.devices(),
                                               QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_COMPARE(devices.state(), DevicesController::State::Shown);
        QCOMPARE(devices.devices()->count(), 2);

        SessionsController sessions(&account, &accountApi);
        QAbstractItemModelTester sessionsTester(sessions.sessions(),
                                                QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_COMPARE(sessions.sessions()->count(), 2);
        SessionList &list = *sessions.sessions();
        QString otherId;
        QString ownId;
        for (int row = 0; row < list.count(); ++row) {
            const QModelIndex index = list.index(row);
            (list.data(index, SessionList::CurrentRole).toBool() ? ownId : otherId)
                = list.data(index, SessionList::IdRole).toString();
        }
        QVERIFY(!ownId.isEmpty() && !otherId.isEmpty());
        QVERIFY(sessions.endQuestion(ownId).contains(u"signs you out"_qs));

        QSignalSpy notices(&sessions, &SessionsController::notice);
        sessions.end(otherId);
        QTRY_COMPARE(notices.count(), 1);
        QCOMPARE(notices.first().at(0).toString(), u"Session ended"_qs);
        QTRY_COMPARE(list.count(), 1);
        QVERIFY(account.isSignedIn());
        // The other client finds out at its next request.
        waitBlocking(other.refreshConfig());
        QVERIFY(!other.isSignedIn());

        // A scanned text that is no sign-in code opens nothing.
        QVERIFY(!sessions.acceptScanned(u"https://example.com/"_qs));
        QCOMPARE(notices.last().at(0).toString(), u"Sign-in rejected"_qs);
        QVERIFY(sessions.acceptScanned(u"quorvi-login://?n=abc"_qs));

        // Removing a device (the other client's, the newer one): the list is loaded again without it.
        const QString removed
            = devices.devices()->data(devices.devices()->index(0), DeviceList::IdRole).toString();
        QVERIFY(devices.removeQuestion(removed).startsWith(u"The record for "_qs));
        QSignalSpy deviceNotices(&devices, &DevicesController::notice);
        devices.remove(removed);
        QTRY_COMPARE(deviceNotices.count(), 1);
        QCOMPARE(deviceNotices.first().at(0).toString(), u"Device removed"_qs);
        QTRY_COMPARE(devices.devices()->count(), 1);
        devices.remove(u"no-such-device"_qs);
        QTRY_COMPARE(deviceNotices.count(), 2);
        QCOMPARE(deviceNotices.last().at(0).toString(), u"Couldn't remove device"_qs);

        // Ending this client's own session signs it out here at once.
        sessions.end(ownId);
        QTRY_VERIFY(!account.isSignedIn());
    }

    // A QR approval made by this device (from whatever page) reloads the sessions list, and again
    // once the approved device has fetched its session.
    void sessionsReloadAfterQrApproval()
    {
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        waitBlocking(account.load());
        QVERIFY(waitBlocking(
            account.registerAccount(u"qr.sessions@example.com"_qs, u"en"_qs, u"correct horse"_qs)));
        SessionsController sessions(&account, &accountApi);
        sessions.setApprovalFollowUp(100);
        QTRY_VERIFY(!sessions.loading());
        QCOMPARE(sessions.sessions()->count(), 1);

        const QString nonce = waitBlocking(account.service()->qrStart()).nonce;
        QSignalSpy loading(&sessions, &SessionsController::loadingChanged);
        QVERIFY(waitBlocking(accountApi.approveQrLogin(u"Linux (via QR)"_qs, nonce)));
        QVERIFY(!loading.isEmpty());
        // The new device asks and takes its session; the follow-up shows it.
        QCOMPARE(waitBlocking(account.service()->qrPoll(nonce)).status, QrPollStatus::Approved);
        QTRY_COMPARE(sessions.sessions()->count(), 2);
    }

    // The devices page's failure is a sentence in the user's language, not the transport's text.
    void devicesLoadErrorIsTranslated()
    {
        QVERIFY(m_locale->setLocale(u"ru"_qs));
        const auto english = qScopeGuard([this] { m_locale->setLocale(u"en"_qs); });
        harness::ScriptedService service;
        service.script("GET /v1/me/devices", { CannedReply::json(500, { { u"error"_qs, u"boom"_qs } }) });
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"access-1"_qs, u"refresh-1"_qs, 900))));
        DevicesController devices(&accountApi);
        QTRY_COMPARE(devices.state(), DevicesController::State::Failed);
        QCOMPARE(devices.errorText(),
                 u"Не удалось загрузить список устройств. Потяните вниз, чтобы попробовать снова."_qs);
    }

    // A sync that gets no answer says so instead of claiming success.
    void syncReportsFailure()
    {
        harness::ScriptedService service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"a1"_qs, u"r1"_qs, 900))));
        AccountController controller(&account, nullptr);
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
        AccountApi accountApi(account);
        LocationCatalogue locationCatalogue(account);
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
        ModelRegistry::instance().provide(&accountApi);
        ModelRegistry::instance().provide(&locationCatalogue);
        ModelRegistry::instance().provide(&lock);
        QQuickWindow *window = ui.load(u"qrc:/harness/AccountHarness.qml"_qs);
        QVERIFY(window);
        QTRY_VERIFY(find(window, "accountScreen"));
        auto *controller = find<AccountController>(window, "accountController");
        QVERIFY(controller);

        QCOMPARE(find<QObject>(window, "profileTitle")->property("text").toString(), u"Account "_qs + number);
        QVERIFY(find(window, "accountIdCard")->isVisible());
        QCOMPARE(find<QObject>(window, "accountNumberText")->property("text").toString(), number);
        QVERIFY(find(window, "methodsRow")->isVisible());
        QCOMPARE(find<QObject>(window, "methodsRow")->property("subtitle").toString(), u"Linked: phrase"_qs);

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

    // The header's plan badge is as wide as its text when the profile arrives after the page is
    // shown (a sign-in) and when the plan changes under it (a promo code), with no binding loop.
    void planBadgeFitsItsText()
    {
        QTest::failOnWarning(QRegularExpression(u"[Bb]inding loop"_qs));
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        LocationCatalogue locationCatalogue(account);
        waitBlocking(account.load());
        MemoryPreferences lockPreferences;
        MemorySecureStore lockSecure;
        LockProvider lock(lockPreferences, lockSecure, nullptr);
        waitBlocking(lock.load());

        UiHarness ui;
        ModelRegistry::instance().provide(m_locale.get());
        ModelRegistry::instance().provide(&account);
        ModelRegistry::instance().provide(&accountApi);
        ModelRegistry::instance().provide(&locationCatalogue);
        ModelRegistry::instance().provide(&lock);
        QQuickWindow *window = ui.load(u"qrc:/harness/AccountHarness.qml"_qs);
        QVERIFY(window);
        QTRY_VERIFY(find(window, "accountScreen"));
        auto *badge = find(window, "planBadge");
        auto *text = find(window, "planBadgeText");
        QVERIFY(badge && text);
        const auto fits = [&] {
            return !text->property("truncated").toBool() && text->width() >= text->implicitWidth() - 0.5
                && badge->width() >= text->implicitWidth() + 19.5;
        };

        QVERIFY(
            waitBlocking(account.registerAccount(u"badge@example.com"_qs, u"en"_qs, u"correct horse"_qs)));
        QTRY_COMPARE(text->property("text").toString(), u"free · 1 device"_qs);
        QVERIFY(fits());

        waitBlocking(accountApi.redeemPromo(u"WELCOME30"_qs));
        QTRY_COMPARE(text->property("text").toString(), u"pro · 1 device"_qs);
        QVERIFY(fits());
    }

    // Linking and removing methods against the service, with the texts of each outcome.
    void signInMethods()
    {
        ServiceFixture service;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        LocationCatalogue locationCatalogue(account);
        waitBlocking(account.load());
        QVERIFY(
            waitBlocking(account.registerAccount(u"methods@example.com"_qs, u"en"_qs, u"correct horse"_qs)));
        QTRY_VERIFY(account.me().has_value());

        UiHarness ui;
        ModelRegistry::instance().provide(m_locale.get());
        ModelRegistry::instance().provide(&account);
        ModelRegistry::instance().provide(&accountApi);
        ModelRegistry::instance().provide(&locationCatalogue);
        ui.engine.setInitialProperties({ { u"startPage"_qs, u"account/AuthMethodsScreen.qml"_qs } });
        QQuickWindow *window = ui.load(u"qrc:/harness/AccountHarness.qml"_qs);
        QVERIFY(window);
        QTRY_VERIFY(find<AuthMethodsController>(window, "authMethodsController"));
        auto *controller = find<AuthMethodsController>(window, "authMethodsController");
        QSignalSpy messages(controller, &AuthMethodsController::message);
        QSignalSpy issued(controller, &AuthMethodsController::passphraseIssued);

        QCOMPARE(find<QObject>(window, "emailMethod")->property("subtitle").toString(),
                 u"methods@example.com"_qs);
        QVERIFY(controller->hasPassword());
        QVERIFY(!controller->hasPassphrase());

        // The only method cannot go.
        controller->detachEmail();
        QVERIFY(controller->busy());
        QTRY_COMPARE(messages.count(), 1);
        QCOMPARE(messages.takeFirst().at(0).toString(),
                 u"This is the only sign-in method — link another one first"_qs);

        // A new passphrase is shown once, in the disclosure dialog.
        controller->attachPassphrase();
        QTRY_COMPARE(issued.count(), 1);
        const QString passphrase = issued.first().at(0).toString();
        QVERIFY(!passphrase.isEmpty());
        QTRY_VERIFY(find<QObject>(window, "passphraseDisclosure")->property("opened").toBool());
        QCOMPARE(find<QObject>(window, "passphraseText")->property("text").toString(), passphrase);
        QTRY_VERIFY(controller->hasPassphrase());
        QVERIFY(click(window, "passphraseSaved"));
        QTRY_COMPARE(find<QObject>(window, "passphraseText")->property("text").toString(), QString());

        controller->detachEmail();
        QTRY_COMPARE(messages.count(), 1);
        QCOMPARE(messages.takeFirst().at(0).toString(), u"Email removed"_qs);
        QTRY_VERIFY(!controller->hasPassword());
        QCOMPARE(find<QObject>(window, "emailMethod")->property("subtitle").toString(), QString());

        // The e-mail form refuses what is not valid and trims what it sends.
        QVERIFY(!controller->emailFormValid(u"no-at-sign"_qs, u"long enough"_qs));
        QVERIFY(!controller->emailFormValid(u"a@b"_qs, u"short"_qs));
        controller->attachEmail(u"  again@example.com "_qs, u"1234567"_qs); // too short: nothing sent
        QVERIFY(!controller->busy());
        controller->attachEmail(u"  again@example.com "_qs, u"12345678"_qs);
        QTRY_COMPARE(messages.count(), 1);
        QCOMPARE(messages.takeFirst().at(0).toString(), u"Email linked. Check your mail to confirm it."_qs);
        QTRY_COMPARE(controller->emailSubtitle(), u"again@example.com"_qs);
    }
};

QTEST_MAIN(TestAccountScreen)
#include "tst_account_screen.moc"
