#include "account/qr_login.h"
#include "account/user_agent.h"
#include "lock_fixture.h"
#include "scanner/qr_decoder.h"
#include "support/memory_preferences.h"
#include "ui/qrlogin/qr_approve_controller.h"
#include "ui/qrlogin/qr_login_display_controller.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorvi;
using devkit::testing::ServiceFixture;
using State = QrLoginDisplayController::State;

Q_DECLARE_METATYPE(CannedReply)

namespace {

// What the recording service answers to starting an attempt: a nonce that expires at `expiresAt`
// by the service's clock, and lives `ttl` seconds when that is given.
CannedReply startReply(const QString &nonce, const QDateTime &expiresAt, std::optional<int> ttl = 120)
{
    QJsonObject reply { { u"nonce"_qs, nonce }, { u"expires_at"_qs, expiresAt.toSecsSinceEpoch() } };
    if (ttl) {
        reply.insert(u"ttl_seconds"_qs, *ttl);
    }
    return CannedReply::json(200, reply);
}

} // namespace

// QR sign-in on both devices: the new device's attempt (states, countdown, expiry, failures) and
// the whole flow between two clients of the development account service, through their windows.
class TestQrLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        UserAgent::init();
        // The texts in English, for the controllers tested without a window.
        m_locale
            = std::make_unique<LocaleProvider>(m_preferences, [] { return QStringList { u"en-US"_qs }; });
    }

    // How an attempt ends without a sign-in, from what the service answers to starting it and to
    // polling it.
    void attemptOutcomes_data()
    {
        QTest::addColumn<CannedReply>("start");
        QTest::addColumn<CannedReply>("poll");
        QTest::addColumn<State>("state");

        const QDateTime later = QDateTime(QDate(2030, 1, 1), QTime(12, 0), Qt::UTC);
        QTest::newRow("no QR sign-in on the service")
            << CannedReply::json(404, { { u"error"_qs, u"not_found"_qs } }) << CannedReply {}
            << State::Unsupported;
        QTest::newRow("start rate limited")
            << CannedReply::json(429, { { u"error"_qs, u"qr_start_rate_limited"_qs } }) << CannedReply {}
            << State::Error;
        QTest::newRow("start answered with nonsense")
            << CannedReply::json(200, { { u"nonce"_qs, 7 } }) << CannedReply {} << State::Error;
        QTest::newRow("service says expired")
            << startReply(u"n1"_qs, later) << CannedReply::json(410, { { u"error"_qs, u"qr_expired"_qs } })
            << State::Expired;
        QTest::newRow("service says rejected")
            << startReply(u"n1"_qs, later) << CannedReply::json(401, { { u"error"_qs, u"qr_rejected"_qs } })
            << State::Rejected;
    }

    void attemptOutcomes()
    {
        QFETCH(CannedReply, start);
        QFETCH(CannedReply, poll);
        QFETCH(State, state);

        harness::ScriptedService service;
        service.script("POST /v1/auth/qr/start", { start });
        service.script("GET /v1/auth/qr/poll", { poll });
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        waitBlocking(account.load());
        QrLoginDisplayController qr(&account, env.clock);
        qr.setPollInterval(20);
        qr.begin();
        QCOMPARE(qr.state(), State::Loading);
        QTRY_COMPARE(qr.state(), state);
        // Every ending stops polling.
        const int polls = service.count("GET /v1/auth/qr/poll");
        QTest::qWait(100);
        QCOMPARE(service.count("GET /v1/auth/qr/poll"), polls);
        QVERIFY(!account.isSignedIn());
    }

    // The countdown ends an attempt the service keeps calling pending; a retry starts a new one
    // with a new nonce. It counts the nonce's lifetime on this device's clock (the service's clock
    // is an hour ahead here), or, without one, down to the expiry moment.
    void countdownExpiresAndRetryStartsAfresh()
    {
        harness::ScriptedService service;
        harness::Surroundings env;
        const QDateTime now = env.clock.now().toUTC();
        service.script("POST /v1/auth/qr/start",
                       { startReply(u"first nonce"_qs, now.addSecs(3600 + 90), 90),
                         startReply(u"second"_qs, now.addSecs(91 + 300), std::nullopt) });
        service.script("GET /v1/auth/qr/poll",
                       { CannedReply::json(202, { { u"status"_qs, u"pending"_qs } }) });
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        waitBlocking(account.load());
        QrLoginDisplayController qr(&account, env.clock);
        qr.setPollInterval(20);
        qr.setTickInterval(10);
        qr.begin();
        QTRY_COMPARE(qr.state(), State::Waiting);
        // A space in the nonce is carried as "+" and read back unchanged.
        QCOMPARE(qr.payload(), u"quorvi-login://?n=first+nonce"_qs);
        QCOMPARE(parseQrLoginNonce(qr.payload()), std::optional<QString>(u"first nonce"_qs));
        QCOMPARE(qr.remainingSeconds(), 90);
        QCOMPARE(qr.countdownText(), u"Expires in 90s"_qs);
        QTRY_VERIFY(service.count("GET /v1/auth/qr/poll") >= 2);

        env.clock.advanceSecs(60);
        QTRY_COMPARE(qr.remainingSeconds(), 30);
        QCOMPARE(qr.state(), State::Waiting);
        env.clock.advanceSecs(30);
        QTRY_COMPARE(qr.remainingSeconds(), 0);
        QCOMPARE(qr.state(), State::Waiting); // at the moment itself, not yet past it
        env.clock.advanceSecs(1);
        QTRY_COMPARE(qr.state(), State::Expired);
        QCOMPARE(qr.remainingSeconds(), 0);

        qr.begin();
        QTRY_COMPARE(qr.state(), State::Waiting);
        QCOMPARE(qr.payload(), u"quorvi-login://?n=second"_qs);
        QCOMPARE(qr.remainingSeconds(), 300);
        QCOMPARE(service.count("POST /v1/auth/qr/start"), 2);
        qr.stop();
    }

    // A poll of an attempt the user has since replaced (the code shown again) answers late: it must
    // neither end nor sign in the attempt now shown, and the polls go on with the new nonce.
    void lateAnswerOfAReplacedAttempt_data()
    {
        QTest::addColumn<CannedReply>("late");
        QTest::newRow("approved") << harness::sessionReply(u"late-access"_qs, u"late-refresh"_qs);
        QTest::newRow("expired") << CannedReply::json(410, { { u"error"_qs, u"qr_expired"_qs } });
        QTest::newRow("rejected") << CannedReply::json(401, { { u"error"_qs, u"qr_rejected"_qs } });
    }

    void lateAnswerOfAReplacedAttempt()
    {
        QFETCH(CannedReply, late);
        harness::ScriptedService service;
        harness::Surroundings env;
        const QDateTime later = env.clock.now().toUTC().addSecs(600);
        service.script("POST /v1/auth/qr/start",
                       { startReply(u"first"_qs, later), startReply(u"second"_qs, later) });
        late.hold = CannedReply::Hold::body;
        const CannedReply pending = CannedReply::json(202, { { u"status"_qs, u"pending"_qs } });
        bool heldOne = false;
        service.handler = [&](const RecordedRequest &request) -> std::optional<CannedReply> {
            if (request.path() != "/v1/auth/qr/poll") {
                return std::nullopt;
            }
            if (!heldOne && request.query().contains("first")) {
                heldOne = true;
                return late;
            }
            return pending;
        };
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        waitBlocking(account.load());
        QrLoginDisplayController qr(&account, env.clock);
        qr.setPollInterval(20);
        qr.begin();
        QTRY_VERIFY(heldOne);
        QCOMPARE(qr.state(), State::Waiting);

        qr.begin(); // shown again: a new attempt
        QTRY_COMPARE(qr.payload(), u"quorvi-login://?n=second"_qs);
        QCOMPARE(qr.state(), State::Waiting);
        QTRY_VERIFY(service.requests("GET /v1/auth/qr/poll").constLast().query() == "nonce=second");
        service.server().releaseBodies();
        // Loopback delivers the late answer within milliseconds; leave it time to (wrongly) act.
        QTest::qWait(200);
        QCOMPARE(qr.state(), State::Waiting);
        QVERIFY(!account.isSignedIn());
        QCOMPARE(service.requests("GET /v1/auth/qr/poll").constLast().query(), "nonce=second");
        qr.stop();
    }

    // The whole flow between two clients: the new one shows the code on its window, the test reads
    // that picture, the signed-in one approves it through its approval page (after the warning that
    // it has no app lock), and the new one lands on the main window signed in to the same account.
    void twoClientsSignInByQr()
    {
        ServiceFixture service;
        ClientModels newDevice(service.baseUrl());
        ClientModels oldDevice(service.baseUrl());
        waitBlocking(oldDevice.account.load());
        QVERIFY(waitBlocking(
            oldDevice.account.registerAccount(u"qr.owner@example.com"_qs, u"en"_qs, u"long enough"_qs)));
        waitBlocking(oldDevice.lock->load());
        waitBlocking(newDevice.lock->load());

        // The new device's window, through its sign-in screen.
        UiHarness ui;
        newDevice.provide();
        waitBlocking(newDevice.account.load());
        QQuickWindow *newWindow = ui.load(u"qrc:/harness/LoginHarness.qml"_qs);
        QVERIFY(newWindow);
        QVERIFY(QTest::qWaitForWindowExposed(newWindow));
        QTRY_VERIFY(find(newWindow, "loginScreen"));
        QMetaObject::invokeMethod(find(newWindow, "method-qr"), "clicked");
        QTRY_VERIFY(find(newWindow, "qrLoginDisplayScreen"));
        find(newWindow, "qrLoginDisplayScreen")->setProperty("pollInterval", 100);
        QObject *qr = find<QObject>(newWindow, "qrLoginController");
        QTRY_COMPARE(qr->property("state").value<State>(), State::Waiting);
        QTRY_VERIFY(find(newWindow, "qrLoginCode")->isVisible());

        // The picture on the screen.
        std::optional<QString> nonce;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QStringList texts = decodeQrTexts(newWindow->grabWindow());
                nonce = texts.isEmpty() ? std::nullopt : parseQrLoginNonce(texts.constFirst());
                return nonce.has_value();
            }(),
            5000);
        QCOMPARE(qrLoginPayload(*nonce), qr->property("payload").toString());

        // The signed-in device's approval page, in a window of its own.
        ModelRegistry::instance().clear();
        ModelRegistry::instance().provide(ui.theme.get());
        oldDevice.provide();
        QQmlApplicationEngine oldEngine;
        addQuorviImportPaths(oldEngine);
        oldEngine.load(QUrl(u"qrc:/harness/PagesHarness.qml"_qs));
        QVERIFY(!oldEngine.rootObjects().isEmpty());
        auto *oldWindow = qobject_cast<QQuickWindow *>(oldEngine.rootObjects().constFirst());
        QVERIFY(QTest::qWaitForWindowExposed(oldWindow));
        QMetaObject::invokeMethod(oldWindow, "openApproval", Q_ARG(QVariant, qrLoginPayload(*nonce)));
        QTRY_VERIFY(find(oldWindow, "qrApproveConfirmScreen"));

        // Without an app lock, the warning first; declining it sends nothing and keeps the page.
        QObject *noLock = find<QObject>(oldWindow, "localAuthNoLockDialog");
        QMetaObject::invokeMethod(find(oldWindow, "qrApproveButton"), "clicked");
        QTRY_VERIFY(noLock->property("opened").toBool());
        QMetaObject::invokeMethod(noLock, "_answer", Q_ARG(QVariant, false));
        QTest::qWait(300);
        QVERIFY(find(oldWindow, "qrApproveConfirmScreen"));
        QVERIFY(oldWindow->property("approvals").toList().isEmpty());
        QCOMPARE(qr->property("state").value<State>(), State::Waiting);

        QMetaObject::invokeMethod(find(oldWindow, "qrApproveButton"), "clicked");
        QTRY_VERIFY(noLock->property("opened").toBool());
        QMetaObject::invokeMethod(noLock, "_answer", Q_ARG(QVariant, true));
        QTRY_COMPARE(oldWindow->property("approvals").toList(), QVariantList { true });
        QTRY_VERIFY(!find(oldWindow, "qrApproveConfirmScreen"));

        // The new device adopts the session and its gate shows the main window.
        QTRY_VERIFY_WITH_TIMEOUT(newDevice.account.isSignedIn(), 10000);
        QTRY_VERIFY(find(newWindow, "mainScreen"));
        QTRY_VERIFY(newDevice.account.me().has_value());
        QTRY_VERIFY(oldDevice.account.me().has_value());
        QCOMPARE(newDevice.account.me()->accountId, oldDevice.account.me()->accountId);
        QCOMPARE(newDevice.account.me()->email, u"qr.owner@example.com"_qs);
        QVERIFY(newDevice.account.session()->accessToken != oldDevice.account.session()->accessToken);
    }

    // With an app lock the approval needs the PIN; a code that is no sign-in code cannot be
    // approved.
    void approvalNeedsThePin()
    {
        ServiceFixture service;
        ClientModels oldDevice(service.baseUrl());
        waitBlocking(oldDevice.account.load());
        QVERIFY(waitBlocking(
            oldDevice.account.registerAccount(u"qr.pin@example.com"_qs, u"en"_qs, u"long enough"_qs)));
        waitBlocking(oldDevice.lock->load());
        QVERIFY(waitBlocking(oldDevice.lock->setPin(u"2580"_qs)));
        const QString nonce = waitBlocking(oldDevice.account.service()->qrStart()).nonce;

        UiHarness ui;
        oldDevice.provide();
        QQuickWindow *window = ui.load(u"qrc:/harness/PagesHarness.qml"_qs);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QMetaObject::invokeMethod(window, "openApproval",
                                  Q_ARG(QVariant, u"quorvi://eyJzZXJ2ZXIiOiIxIn0"_qs));
        QTRY_VERIFY(find(window, "qrApproveConfirmScreen"));
        QVERIFY(!find(window, "qrApproveButton")->isEnabled());
        QCOMPARE(find<QObject>(window, "qrApproveHint")->property("text").toString(),
                 u"This is not a Quorvi sign-in code."_qs);
        QMetaObject::invokeMethod(find(window, "qrApproveCancel"), "clicked");
        QTRY_COMPARE(window->property("approvals").toList(), QVariantList { false });
        QTRY_VERIFY(!find(window, "qrApproveConfirmScreen"));

        QMetaObject::invokeMethod(window, "openApproval", Q_ARG(QVariant, qrLoginPayload(nonce)));
        QTRY_VERIFY(find(window, "qrApproveConfirmScreen"));
        QMetaObject::invokeMethod(find(window, "qrApproveButton"), "clicked");
        QObject *prompt = find<QObject>(window, "pinPromptDialog");
        QTRY_VERIFY(prompt->property("opened").toBool());
        QVERIFY(!find<QObject>(window, "localAuthNoLockDialog")->property("opened").toBool());
        QQuickItem *field = find(window, "pinPromptField");
        field->setProperty("text", u"1111"_qs);
        QMetaObject::invokeMethod(find(window, "pinPromptSubmit"), "clicked");
        QTRY_COMPARE(field->property("errorText").toString(), u"Wrong PIN"_qs);
        QCOMPARE(field->property("text").toString(), QString());
        field->setProperty("text", u"2580"_qs);
        QMetaObject::invokeMethod(find(window, "pinPromptSubmit"), "clicked");
        QTRY_COMPARE(window->property("approvals").toList(), (QVariantList { false, true }));

        // The service took it: polling now hands out the session.
        const QrLoginPoll poll = waitBlocking(oldDevice.account.service()->qrPoll(nonce));
        QCOMPARE(poll.status, QrPollStatus::Approved);
    }

private:
    MemoryPreferences m_preferences;
    std::unique_ptr<LocaleProvider> m_locale;
};

QTEST_MAIN(TestQrLogin)
#include "tst_qr_login.moc"
