#include "account/user_agent.h"
#include "provider_harness.h"
#include "service_fixture.h"
#include "support/client_error_reporter.h"
#include "support/secret_scrubber.h"
#include "support/support_service.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace quorvi;
using devkit::testing::ServiceFixture;

namespace {

// Secrets planted where a careless client would pick them up.
const QString kAccessToken = u"eyJhbGciOiJIUzI1NiJ9.planted-access.c2lnbmF0dXJl"_qs;
const QString kRefreshToken = u"rt_planted_refresh_7f3a9c"_qs;
const QString kPassword = u"hunter2-Planted!"_qs;
const QString kPsk = u"psk-planted-5ad0c6e1"_qs;
const QString kOtherPsk = u"psk-of-a-saved-server-91ab"_qs;
const QString kPassphrase = u"amber river castle violet thunder"_qs;
const QString kPin = u"482916"_qs;

QString writeLog(const QTemporaryDir &dir, const QStringList &lines)
{
    const QString path = dir.filePath(u"quorvi/quorvi.log"_qs);
    QDir().mkpath(dir.filePath(u"quorvi"_qs));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    file.write(lines.join(u'\n').toUtf8() + '\n');
    return path;
}

SupportService::Options optionsFor(const QString &logPath, QStringList secrets = {})
{
    SupportService::Options options;
    options.logPath = logPath;
    options.knownSecrets = [secrets] { return secrets; };
    return options;
}

std::unique_ptr<UserAgentClient> loopbackClient()
{
    return harness::Surroundings::loopbackClients()(std::chrono::seconds(15));
}

} // namespace

class TestSupportService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UserAgent::init(u"1.4.0+abc"_qs, u"windows"_qs); }

    void subject_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("subject");
        QTest::newRow("blanks only") << int(SupportType::Other) << u"  \n\t \n"_qs
                                     << u"[Other] support request"_qs;
        QTest::newRow("white space collapsed")
            << int(SupportType::Connection) << u"  no\n\nhandshake\t at all "_qs
            << u"[Connection] no handshake at all"_qs;
        const QString words = QString(u"abcd "_qs).repeated(40); // 200 characters
        QTest::newRow("cut to 80 after collapsing")
            << int(SupportType::Billing) << words << u"[Billing] "_qs + words.trimmed().left(80);
    }

    void subject()
    {
        QFETCH(int, type);
        QFETCH(QString, description);
        QFETCH(QString, subject);
        QCOMPARE(SupportService::subjectFor(SupportType(type), description), subject);
    }

    void numbers_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<qint64>("number");
        QTest::newRow("text 42") << QJsonValue(u"42"_qs) << qint64(42);
        QTest::newRow("4.9 truncated") << QJsonValue(4.9) << qint64(4);
        QTest::newRow("-4.9 toward zero") << QJsonValue(-4.9) << qint64(-4);
        QTest::newRow("true") << QJsonValue(true) << qint64(0);
        QTest::newRow("text that is no number") << QJsonValue(u"4x"_qs) << qint64(0);
        QTest::newRow("null") << QJsonValue() << qint64(0);
    }

    void numbers()
    {
        QFETCH(QJsonValue, value);
        QFETCH(qint64, number);
        QCOMPARE(supportInt(value), number);
    }

    void threadDecoding()
    {
        const auto thread = SupportTicketThread::fromJson(QJsonDocument::fromJson(R"({
            "ticket": {"id": "t1", "number": "1007", "subject": "VPN", "status": "resolved",
                       "channel": "app", "category": "connection", "updated_at": "2026-03-01T10:00:00Z"},
            "messages": [{"body": "hello"}, {"author_type": "user", "body": "hi", "id": "m2"},
                         {"author_type": "system", "created_at": "not a date"}]})")
                                                              .object());
        QCOMPARE(thread.ticket.number, 1007);
        QVERIFY(!thread.isClosed()); // resolved still takes replies
        QVERIFY(thread.ticket.updatedAt.has_value());
        QCOMPARE(thread.messages.size(), 3);
        QCOMPARE(thread.messages[0].authorType, u"operator"_qs); // no author: the support team
        QVERIFY(!thread.messages[0].isUser() && !thread.messages[0].isSystem());
        QVERIFY(thread.messages[1].isUser());
        QVERIFY(thread.messages[2].isSystem());
        QVERIFY(!thread.messages[2].createdAt.has_value());

        const auto empty = SupportTicketThread::fromJson({});
        QCOMPARE(empty.ticket.status, u"open"_qs);
        QCOMPARE(empty.ticket.number, 0);
        QVERIFY(empty.messages.isEmpty());
        QVERIFY(SupportTicketThread::fromJson(
                    { { u"ticket"_qs, QJsonObject { { u"status"_qs, u"closed"_qs } } } })
                    .isClosed());
        // A member of the wrong type fails the whole decode.
        QVERIFY_THROWS_EXCEPTION(
            FormatError, SupportTicketSummary::fromJson({ { u"id"_qs, u"t"_qs }, { u"channel"_qs, 3 } }));
    }

    void context()
    {
        SupportContext context;
        context.platform = u"windows"_qs;
        context.tunnelState = u"connected"_qs;
        context.activeServer = u""_qs;
        const QJsonObject map = context.toMap();
        QCOMPARE(
            map,
            (QJsonObject { { u"platform"_qs, u"windows"_qs }, { u"tunnel_state"_qs, u"connected"_qs } }));
        QCOMPARE(SupportContext {}.toMap().keys(), QStringList { u"platform"_qs });
    }

    void scrubbing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("secret");
        QTest::newRow("known value anywhere") << u"session ok ("_qs + kAccessToken + u")"_qs << kAccessToken;
        QTest::newRow("known value percent-encoded")
            << u"GET /x?t="_qs + QString::fromLatin1(QUrl::toPercentEncoding(kPassword)) << kPassword;
        QTest::newRow("JSON member") << u"{\"server\":\"h:443\",\"psk\":\"zz9-unknown\"}"_qs
                                     << u"zz9-unknown"_qs;
        QTest::newRow("JSON member with escaped quote") << u"{\"password\": \"a\\\"b-c\"}"_qs << u"b-c"_qs;
        QTest::newRow("JSON number PIN") << u"{\"pin\": 9512}"_qs << u"9512"_qs;
        QTest::newRow("key=value") << u"login password=s3cr3t-x user=a"_qs << u"s3cr3t-x"_qs;
        QTest::newRow("query parameter") << u"quorvi://h:443?psk=abc123def&sni=a.b"_qs << u"abc123def"_qs;
        QTest::newRow("passphrase of five words") << u"passphrase: "_qs + kPassphrase << u"thunder"_qs;
        QTest::newRow("PIN with a space") << u"user typed PIN 7731"_qs << u"7731"_qs;
        QTest::newRow("bearer header") << u"Authorization: Bearer abc.def-ghi"_qs << u"abc.def-ghi"_qs;
        QTest::newRow("refresh token key") << u"refresh_token=rt-1234567"_qs << u"rt-1234567"_qs;
        QTest::newRow("user info of a URI")
            << u"proxy http://bob:pa55word@10.0.0.1:3128"_qs << u"pa55word"_qs;
    }

    void scrubbing()
    {
        QFETCH(QString, text);
        QFETCH(QString, secret);
        const SecretScrubber scrubber({ kAccessToken, kPassword, u"abc"_qs /* too short to be taken */ });
        const QString clean = scrubber.scrub(text);
        QVERIFY2(!clean.contains(secret), qPrintable(clean));
        QVERIFY2(clean.contains(SecretScrubber::redacted), qPrintable(clean));
    }

    // Ordinary diagnostics pass unchanged: words near secret names are not values.
    void scrubbingKeepsDiagnostics()
    {
        const SecretScrubber scrubber({ kAccessToken });
        const QString lines = u"[tunnel_provider] token refreshed\nping 42 ms to de-fra-1\n"
                              u"pin set: yes\nconnected abc to 127.0.0.1:4001"_qs;
        QCOMPARE(scrubber.scrub(lines), lines);
    }

    void logTail_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("sent");
        QTest::newRow("ten lines, all") << 10 << 10;
        QTest::newRow("500 lines") << 500 << 500;
        QTest::newRow("the last 500 of 800") << 800 << 500;
    }

    void logTail()
    {
        QFETCH(int, lines);
        QFETCH(int, sent);
        QTemporaryDir dir;
        QStringList written;
        for (int i = 1; i <= lines; ++i) {
            written << u"line %1 ünïcode"_qs.arg(i);
        }
        const QString path = writeLog(dir, written);
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(u"http://127.0.0.1:9/api"_qs));
        SupportService service(account, loopbackClient(), optionsFor(path));
        const std::optional<QString> tail = service.readDesktopLogTail();
        QVERIFY(tail);
        const QStringList got = tail->split(u'\n');
        QCOMPARE(got.size(), sent);
        QCOMPARE(got.constLast(), written.constLast());
        QCOMPARE(got.constFirst(), written.at(lines - sent));

        SupportService missing(account, loopbackClient(), optionsFor(dir.filePath(u"none.log"_qs)));
        QVERIFY(!missing.readDesktopLogTail());
    }

    // A token, a password, a passphrase, a PIN and pre-shared keys planted in the log and in the
    // client's state: none of them reaches the service, and the rest of the report does.
    void nothingSecretLeaves()
    {
        harness::ScriptedService server;
        server.script("POST /v1/support/tickets", { CannedReply::json(201, { { u"number"_qs, 1042 } }) });
        QJsonObject config = harness::tunnelConfig({ harness::node(u"127.0.0.1:4001"_qs) });
        config.insert(u"tunnel"_qs, QJsonObject { { u"user_id"_qs, u"user-1"_qs }, { u"psk"_qs, kPsk } });
        server.config = config;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(server.baseUrl()));
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(kAccessToken, kRefreshToken, 900))));
        QTRY_VERIFY(account.config().has_value());

        QTemporaryDir dir;
        const QString log = writeLog(
            dir,
            { u"[account] signed in, access token "_qs + kAccessToken,
              u"[account] refresh {\"refresh_token\":\""_qs + kRefreshToken + u"\"}"_qs,
              u"[login] email=me@example.com password="_qs + kPassword,
              u"[tunnel_provider] config {\"server\":\"127.0.0.1:4001\",\"psk\":\""_qs + kPsk + u"\"}"_qs,
              u"[tunnel_provider] saved quorvi://127.0.0.1:4002?psk="_qs + kOtherPsk + u"&sni=a.example"_qs,
              u"[passphrase] new passphrase: "_qs + kPassphrase, u"[lock] pin: "_qs + kPin,
              u"[tunnel_provider] ERROR: handshake failed at 127.0.0.1:4001"_qs });
        SupportService service(account, loopbackClient(), optionsFor(log, { kOtherPsk }));

        SupportContext context;
        context.platform = u"windows"_qs;
        context.activeServer = u"127.0.0.1:4001"_qs;
        context.activeStrategy = kPsk; // a key where it does not belong
        context.email = u"me@example.com"_qs;
        const SupportSubmitResult result = waitBlocking(service.submitTicket(
            false, true, context, u"It fails. My password is "_qs + kPassword + u" and my PIN 482916"_qs,
            SupportType::Connection));
        QVERIFY(result.ok);
        QCOMPARE(result.number, std::optional<qint64>(1042));

        const QList<RecordedRequest> sent = server.requests("POST /v1/support/tickets");
        QCOMPARE(sent.size(), 1);
        const QByteArray body = sent.first().body;
        for (const QString &secret : { kAccessToken, kRefreshToken, kPassword, kPsk, kOtherPsk, kPin }) {
            QVERIFY2(!body.contains(secret.toUtf8()), qPrintable(secret));
        }
        for (const QString &word : kPassphrase.split(u' ')) {
            QVERIFY2(!body.contains(word.toUtf8()), qPrintable(word));
        }
        const QJsonObject ticket = QJsonDocument::fromJson(body).object();
        QVERIFY(ticket.value(u"logs"_qs).toString().contains(u"handshake failed at 127.0.0.1:4001"_qs));
        QCOMPARE(ticket.value(u"context"_qs).toObject().value(u"active_server"_qs).toString(),
                 u"127.0.0.1:4001"_qs);
        QCOMPARE(ticket.value(u"context"_qs).toObject().value(u"email"_qs).toString(), u"me@example.com"_qs);
        QCOMPARE(ticket.value(u"category"_qs).toString(), u"connection"_qs);
        QVERIFY(!ticket.contains(u"anonymous"_qs));
        // The token travels only where it belongs: the request's Authorization header.
        QCOMPARE(sent.first().header("Authorization"), "Bearer " + kAccessToken.toUtf8());

        // A reply in the ticket's thread goes through the same rule: the client's own secrets
        // (named nowhere in the text, so only knowing them finds them) and the named ones.
        waitBlocking(service.postMessage(u"t-1"_qs,
                                         u"Pasted from the log: "_qs + kAccessToken + u" / "_qs
                                             + kRefreshToken + u" / "_qs + kPsk + u" / "_qs + kOtherPsk
                                             + u"\npassword="_qs + kPassword
                                             + u"\nStill failing at 127.0.0.1:4001"_qs));
        const QList<RecordedRequest> replies = server.requests("POST /v1/support/tickets/t-1/messages");
        QCOMPARE(replies.size(), 1);
        const QString reply
            = QJsonDocument::fromJson(replies.first().body).object().value(u"body"_qs).toString();
        for (const QString &secret : { kAccessToken, kRefreshToken, kPassword, kPsk, kOtherPsk }) {
            QVERIFY2(!reply.contains(secret), qPrintable(reply));
        }
        QVERIFY2(reply.startsWith(u"Pasted from the log: [redacted] / [redacted]"_qs), qPrintable(reply));
        QVERIFY(reply.endsWith(u"Still failing at 127.0.0.1:4001"_qs));
    }

    void submitOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("number");
        QTest::newRow("created with a number")
            << 201 << QByteArray(R"({"number": 7.9})") << true << qint64(7);
        QTest::newRow("created without a number") << 200 << QByteArray("{}") << true << qint64(-1);
        QTest::newRow("a reply that is no object") << 201 << QByteArray("[1]") << true << qint64(-1);
        QTest::newRow("server error") << 500 << QByteArray("{}") << false << qint64(-1);
        QTest::newRow("refused twice") << 401 << QByteArray("{}") << false << qint64(-1);
    }

    void submitOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, ok);
        QFETCH(qint64, number);
        harness::ScriptedService server;
        server.script("POST /v1/support/tickets", { CannedReply { status, reply } });
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(server.baseUrl()));
        waitBlocking(account.load());
        QTemporaryDir dir;
        SupportService service(account, loopbackClient(), optionsFor(dir.filePath(u"none.log"_qs)));

        // Signed out: not ok, nothing sent.
        QVERIFY(
            !waitBlocking(service.submitTicket(true, true, {}, u"description here"_qs, SupportType::Other))
                 .ok);
        QCOMPARE(server.count("POST /v1/support/tickets"), 0);
        QVERIFY_THROWS_EXCEPTION(SupportNotLoggedIn, waitBlocking(service.listMyTickets()));

        QVERIFY(waitBlocking(account.adoptSession(env.session(u"access-1"_qs, u"refresh-1"_qs, 900))));
        const SupportSubmitResult result
            = waitBlocking(service.submitTicket(true, true, {}, u"description here"_qs, SupportType::Other));
        QCOMPARE(result.ok, ok);
        QCOMPARE(result.number.value_or(-1), number);
        const QJsonObject sent
            = QJsonDocument::fromJson(server.requests("POST /v1/support/tickets").constFirst().body).object();
        QCOMPARE(sent.value(u"anonymous"_qs), QJsonValue(true));
        QVERIFY(!sent.contains(u"logs"_qs)); // asked for, but there is no log file
        QCOMPARE(sent.value(u"context"_qs).toObject().value(u"platform"_qs).toString(), QString());
    }

    // The development service end to end: a ticket with the log's tail, the reply the service
    // adds a minute later, and an answer in the thread.
    void ticketRoundTrip()
    {
        ServiceFixture fixture;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(fixture.baseUrl()));
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.registerAccount(u"help@example.com"_qs, u"en"_qs, u"correct horse"_qs)));
        QTemporaryDir dir;
        QStringList lines;
        for (int i = 0; i < 10; ++i) {
            lines << u"[tunnel_provider] attempt %1 failed"_qs.arg(i);
        }
        SupportService service(account, loopbackClient(), optionsFor(writeLog(dir, lines)));
        SupportContext context;
        context.platform = u"windows"_qs;
        const SupportSubmitResult filed = waitBlocking(service.submitTicket(
            false, true, context, u"Cannot connect since this morning"_qs, SupportType::Connection));
        QVERIFY(filed.ok);
        QVERIFY(filed.number.has_value());

        QList<SupportTicketSummary> tickets = waitBlocking(service.listMyTickets());
        QCOMPARE(tickets.size(), 1);
        QCOMPARE(tickets.first().number, *filed.number);
        QCOMPARE(tickets.first().subject, u"[Connection] Cannot connect since this morning"_qs);
        QCOMPARE(tickets.first().status, u"open"_qs);

        fixture.advance(61);
        SupportTicketThread thread = waitBlocking(service.getTicket(tickets.first().id));
        QCOMPARE(thread.ticket.status, u"pending"_qs);
        QCOMPARE(thread.messages.size(), 3);
        QVERIFY(thread.messages[0].isUser());
        QVERIFY(thread.messages[1].isSystem());
        const SupportTicketMessage &reply = thread.messages[2];
        QVERIFY(!reply.isUser() && !reply.isSystem());
        QVERIFY2(reply.body.contains(u"10 log lines"_qs), qPrintable(reply.body));

        waitBlocking(service.postMessage(tickets.first().id, u"Thanks, here is more"_qs));
        thread = waitBlocking(service.getTicket(tickets.first().id));
        QCOMPARE(thread.messages.size(), 4); // the service answers once
        QCOMPARE(thread.messages.last().body, u"Thanks, here is more"_qs);
        QVERIFY(thread.messages.last().isUser());

        try {
            waitBlocking(service.getTicket(u"no/such ticket"_qs));
            QFAIL("an unknown ticket was read");
        } catch (const SupportHttpError &e) {
            QCOMPARE(e.status(), 404);
            QCOMPARE(e.message(), u"http_404"_qs);
        }
    }

    void clientErrorReport()
    {
        harness::ScriptedService server;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(server.baseUrl()));
        waitBlocking(account.load());
        ClientErrorReporter reporter(account, loopbackClient());
        waitBlocking(reporter.report(u"EXCEPTION: refused"_qs, u"h:1"_qs, u""_qs));
        QCOMPARE(server.count("POST /v1/support/client-errors"), 0); // signed out: nothing

        QVERIFY(waitBlocking(account.adoptSession(env.session(kAccessToken, kRefreshToken, 900))));
        reporter.setKnownSecrets([] { return QStringList { kPsk }; });
        waitBlocking(reporter.report(u"ERROR: bad key "_qs + kPsk + u" with "_qs + kAccessToken,
                                     u"127.0.0.1:4001"_qs, u""_qs));
        const QList<RecordedRequest> sent = server.requests("POST /v1/support/client-errors");
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(sent.first().body).object();
        QCOMPARE(body.value(u"message"_qs).toString(), u"ERROR: bad key [redacted] with [redacted]"_qs);
        QCOMPARE(body.value(u"server_addr"_qs).toString(), u"127.0.0.1:4001"_qs);
        QVERIFY(!body.contains(u"sni"_qs));
        QCOMPARE(body.value(u"client_version"_qs).toString(), u"quorvi-windows/1.4.0"_qs);
        QCOMPARE(body.value(u"platform"_qs).toString(), u"windows"_qs);
        QCOMPARE(sent.first().header("Authorization"), "Bearer " + kAccessToken.toUtf8());

        // A service that does not answer in time: given up quietly.
        server.script("POST /v1/support/client-errors",
                      { CannedReply { 200, "{}", {}, CannedReply::Hold::head } });
        ClientErrorReporter quick(account, loopbackClient(), std::chrono::milliseconds(100));
        waitBlocking(quick.report(u"x"_qs));
    }
};

QTEST_GUILESS_MAIN(TestSupportService)
#include "tst_support_service.moc"
