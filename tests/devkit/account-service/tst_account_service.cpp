// The development account service driven over HTTP on 127.0.0.1, the way the client talks to it.

#include "service_fixture.h"
#include "word_list.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTest>

using namespace quorvi::devkit;
using namespace quorvi::devkit::testing;

namespace {

// The JSON type of every listed key, as the client's decoders require it.
void expectTypes(const QJsonObject &object, const QList<std::pair<QString, QJsonValue::Type>> &keys)
{
    // A key that is absent has the type Undefined, so it fails like one of the wrong type. QFAIL
    // returns from this helper alone: the test is marked as failed, but its caller runs on to the
    // next line.
    for (const auto &[key, type] : keys) {
        if (object.value(key).type() != type)
            QFAIL(qPrintable(
                u"\"%1\" has JSON type %2, expected %3 in %4"_qs.arg(key)
                    .arg(object.value(key).type())
                    .arg(type)
                    .arg(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)))));
    }
}

bool isIsoUtc(const QJsonValue &value)
{
    // Parsing alone is not enough, since the ISO format also takes a time with an offset or with
    // no zone at all. "2026-01-01T00:00:00+00:00" parses but is refused here because it does not
    // end in Z.
    const QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODate);
    return value.isString() && parsed.isValid() && value.toString().endsWith(u'Z');
}

QStringList nodeHosts(const Response &config)
{
    // Keeps the order of the answer. A reply without nodes, such as an error, gives an empty list.
    QStringList hosts;
    for (const QJsonValue &node : config.json.value(u"nodes"_qs).toArray())
        hosts.append(node[u"host"_qs].toString());
    return hosts;
}

// Server id -> host, from the public catalogue.
QHash<QString, QString> catalogueHosts(ServiceFixture &f)
{
    // Walks countries, cities and servers down to the leaves. The request carries no token, as the
    // catalogue can be read without signing in. Tests compare against this map instead of fixed
    // ports.
    QHash<QString, QString> hosts;
    const Response locations = f.call("GET", u"/v1/locations"_qs);
    for (const QJsonValue &country : locations.json[u"countries"_qs].toArray())
        for (const QJsonValue &city : country[u"cities"_qs].toArray())
            for (const QJsonValue &server : city[u"servers"_qs].toArray())
                hosts.insert(server[u"id"_qs].toString(), server[u"host"_qs].toString());
    return hosts;
}

// A plain TCP client, for requests that QNetworkAccessManager would not send: cut short, stalled,
// or declaring more than they carry. It waits by running the event loop, as the service runs in it.
class RawClient
{
public:
    bool open(quint16 port)
    {
        // Keeps a proxy configured on the machine from getting between the test and the loopback
        // address.
        m_socket.setProxy(QNetworkProxy::NoProxy);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        return QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }

    void send(const QByteArray &bytes)
    {
        // The flush hands the bytes to the system now rather than on the next pass of the event
        // loop. Tests that send a request in pieces with a pause between them depend on it. An
        // empty array sends nothing.
        m_socket.write(bytes);
        m_socket.flush();
    }

    // One whole answer (head and the body its Content-Length names); false when none came.
    bool awaitAnswer(int timeoutMs = 10000)
    {
        return QTest::qWaitFor(
            [this] {
                // Runs again and again while waiting, so an answer that arrives in several pieces
                // is put together in m_received.
                m_received += m_socket.readAll();
                return answerComplete();
            },
            timeoutMs);
    }

    // The service closes the connection.
    bool awaitClose(int timeoutMs = 10000)
    {
        return QTest::qWaitFor(
            [this] {
                // Reading comes before the look at the state, so an answer that arrives together
                // with the close is kept and can be examined afterwards.
                m_received += m_socket.readAll();
                return m_socket.state() == QAbstractSocket::UnconnectedState;
            },
            timeoutMs);
    }

    // Forgets the answer read so far, for the next request on the same connection.
    void clear() { m_received.clear(); }

    // In "HTTP/1.1 401 ..." the code starts at offset 9 and is three characters long. With nothing
    // received the result is 0.
    int status() const { return m_received.mid(9, 3).toInt(); }
    QByteArray header(const QByteArray &name) const
    {
        // The name is compared without regard to case, and trimming removes the carriage return
        // left over by the split. The status line has no colon before its end in the usual form,
        // so it is passed over. The first match counts; a missing header gives an empty value.
        for (const QByteArray &line : head().split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }
    QString error() const
    {
        // The body starts four bytes after the start of the blank line. If it is not a JSON object
        // with an "error" string, the result is empty, so a comparison with an expected word
        // fails.
        const qsizetype end = m_received.indexOf("\r\n\r\n");
        return QJsonDocument::fromJson(m_received.mid(end + 4)).object().value(u"error"_qs).toString();
    }
    const QByteArray &received() const { return m_received; }

private:
    QByteArray head() const { return m_received.left(m_received.indexOf("\r\n\r\n")); }
    bool answerComplete() const
    {
        // With the blank line at offset 80 and a Content-Length of 25, the answer is whole at 80 +
        // 4 + 25 = 109 bytes. An answer without that header counts as a length of 0 and is
        // complete with its head.
        const qsizetype end = m_received.indexOf("\r\n\r\n");
        return end >= 0 && m_received.size() >= end + 4 + header("Content-Length").toLongLong();
    }

    QTcpSocket m_socket;
    // Everything received since the last clear(). The accessors read from its start, so it has to
    // be cleared before a second answer on the same connection.
    QByteArray m_received;
};

// A JSON body of about the given size: the fields plus a filler member.
QByteArray paddedBody(QJsonObject fields, qsizetype size)
{
    // The body is measured with an empty filler first, and the difference is then made up with
    // "x", which takes one byte each in JSON. If 40 bytes are there and 100 are wanted, 60 are
    // added. When the fields alone exceed the size, they go out without filler.
    fields.insert(u"filler"_qs, QString());
    const qsizetype bare = QJsonDocument(fields).toJson(QJsonDocument::Compact).size();
    fields.insert(u"filler"_qs, QString(std::max<qsizetype>(0, size - bare), u'x'));
    return QJsonDocument(fields).toJson(QJsonDocument::Compact);
}

} // namespace

// Nearly all of these tests build a ServiceFixture of their own, so accounts, limits and the clock
// start afresh each time. The paths given to its call() and raw() begin at /v1, as the fixture
// knows the base address. Time is moved with advance(), which lets expiry be tested to the second
// without waiting. The service answers from the test's own event loop, so a wait that must let it
// work has to keep that loop running.
class TestAccountService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // One line per request is useful when running the service, noise here; warnings stay.
        QLoggingCategory::setFilterRules(u"quorvi.accountservice.info=false"_qs);
    }

    void registerLoginAndProfile()
    {
        ServiceFixture f;
        const Response registered = f.registerAccount(u"Ada@Example.com"_qs);
        QCOMPARE(registered.status, 200);
        expectTypes(registered.json,
                    { { u"access_token"_qs, QJsonValue::String },
                      { u"refresh_token"_qs, QJsonValue::String },
                      { u"expires_in"_qs, QJsonValue::Double } });
        // The default lifetime of an access token in seconds; accessTokensExpire passes its own
        // value and expects it in the same field.
        QCOMPARE(registered.json[u"expires_in"_qs].toInt(), 900);

        // E-mail addresses are matched without regard to case; the same device is reused.
        const Response login = f.login(u"ada@example.COM"_qs);
        QCOMPARE(login.status, 200);
        // Signing in again issues a new token even though account and device are the same.
        QVERIFY(login.text("access_token") != registered.text("access_token"));

        const Response me = f.call("GET", u"/v1/me"_qs, {}, login.text("access_token"));
        QCOMPARE(me.status, 200);
        expectTypes(me.json,
                    { { u"account_id"_qs, QJsonValue::String },
                      { u"account_number"_qs, QJsonValue::String },
                      { u"has_passphrase"_qs, QJsonValue::Bool },
                      { u"has_password"_qs, QJsonValue::Bool },
                      { u"oauth_provider"_qs, QJsonValue::String },
                      { u"email"_qs, QJsonValue::String },
                      { u"plan"_qs, QJsonValue::String },
                      { u"email_verified"_qs, QJsonValue::Bool },
                      { u"device_count"_qs, QJsonValue::Double } });
        QCOMPARE(me.text("email"), u"ada@example.com"_qs);
        QCOMPARE(me.json[u"has_password"_qs].toBool(), true);
        QCOMPARE(me.json[u"has_passphrase"_qs].toBool(), false);
        QCOMPARE(me.text("plan"), u"free"_qs);
        QCOMPARE(me.json[u"device_count"_qs].toInt(), 1);
        // Integers are written without a fraction: the client refuses "device_count": 1.0.
        QVERIFY(me.body.contains("\"device_count\":1,") || me.body.contains("\"device_count\":1}"));
    }

    void signInRefusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");

        const QString reg = u"/v1/auth/register"_qs;
        const QString login = u"/v1/auth/login"_qs;
        // clang-format off
        QTest::newRow("short password") << reg << QByteArray(R"({"email":"x@example.com","password":"1234567"})") << 400 << u"weak_password"_qs;
        QTest::newRow("no @ in e-mail") << reg << QByteArray(R"({"email":"example.com","password":"long enough"})") << 400 << u"invalid_email"_qs;
        QTest::newRow("blank in e-mail") << reg << QByteArray(R"({"email":"a b@example.com","password":"long enough"})") << 400 << u"invalid_email"_qs;
        QTest::newRow("e-mail taken") << reg << QByteArray(R"({"email":"TAKEN@example.com","password":"long enough"})") << 409 << u"email_taken"_qs;
        // The value has eight digits but is a number. It must be refused for its type, not turned
        // into text and accepted as a password.
        QTest::newRow("password of wrong type") << reg << QByteArray(R"({"email":"y@example.com","password":12345678})") << 400 << u"invalid_type"_qs;
        // This row and the next expect the same status and the same word. A difference between
        // them would tell a caller which addresses have an account.
        QTest::newRow("wrong password") << login << QByteArray(R"({"email":"taken@example.com","password":"not the one"})") << 401 << u"invalid_credentials"_qs;
        QTest::newRow("unknown e-mail") << login << QByteArray(R"({"email":"nobody@example.com","password":"correct horse"})") << 401 << u"invalid_credentials"_qs;
        // A missing field is a malformed request (400), not a failed sign-in (401).
        QTest::newRow("e-mail missing") << login << QByteArray(R"({"password":"correct horse"})") << 400 << u"missing_field"_qs;
        // clang-format on
    }

    void signInRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, error);

        ServiceFixture f;
        QCOMPARE(f.registerAccount(u"taken@example.com"_qs).status, 200);
        // raw() is used because the body is part of the test data: the bytes go out as the row
        // spells them.
        const Response reply = f.raw("POST", path, body);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.error(), error);
        // The client tells a weak password from other bad input by the word in the body.
        if (status == 400 && path.endsWith(u"register"_qs))
            QCOMPARE(reply.body.toLower().contains("password"),
                     error == u"weak_password"_qs || error == u"invalid_type"_qs);
    }

    void badRequestsGetJsonErrors_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");

        // clang-format off
        QTest::newRow("malformed JSON") << QByteArray("POST") << u"/v1/auth/login"_qs << QByteArray("{\"email\":") << false << 400 << u"invalid_json"_qs;
        // This is valid JSON, but the service needs an object at the top, so it gets the same
        // answer as text that cannot be parsed.
        QTest::newRow("array body") << QByteArray("POST") << u"/v1/auth/refresh"_qs << QByteArray("[1,2]") << false << 400 << u"invalid_json"_qs;
        QTest::newRow("no token") << QByteArray("GET") << u"/v1/me"_qs << QByteArray() << false << 401 << u"unauthorized"_qs;
        // Sent with a token, so that the 404 is about the path and cannot be confused with a
        // refusal for want of signing in.
        QTest::newRow("unknown path") << QByteArray("GET") << u"/v1/nothing"_qs << QByteArray() << true << 404 << u"not_found"_qs;
        // The path exists, as the policy test uses GET and PUT on it; the 405 tells a wrong method
        // from an unknown address.
        QTest::newRow("wrong method") << QByteArray("PATCH") << u"/v1/me/policy"_qs << QByteArray() << true << 405 << u"method_not_allowed"_qs;
        QTest::newRow("unknown device") << QByteArray("DELETE") << u"/v1/me/devices/nope"_qs << QByteArray() << true << 404 << u"device_not_found"_qs;
        // Decoded, the id reads x' OR '1'='1. Treated as a plain value it matches no session. If
        // it were pasted into the SQL text, the condition would hold for existing rows and the
        // answer would not be 404.
        QTest::newRow("quote in id") << QByteArray("DELETE") << u"/v1/me/sessions/x'%20OR%20'1'='1"_qs << QByteArray() << true << 404 << u"session_not_found"_qs;
        QTest::newRow("unknown ticket") << QByteArray("GET") << u"/v1/support/tickets/nope"_qs << QByteArray() << true << 404 << u"ticket_not_found"_qs;
        QTest::newRow("bad usage period") << QByteArray("GET") << u"/v1/me/usage?period=5d"_qs << QByteArray() << true << 400 << u"invalid_period"_qs;
        // Polling needs no token, since the device that polls is not signed in yet. The missing
        // nonce is therefore the first thing wrong with this request.
        QTest::newRow("qr poll without nonce") << QByteArray("GET") << u"/v1/auth/qr/poll"_qs << QByteArray() << false << 400 << u"missing_field"_qs;
        QTest::newRow("unknown platform") << QByteArray("GET") << u"/v1/public/updates/amiga"_qs << QByteArray() << false << 404 << u"unknown_platform"_qs;
        QTest::newRow("promo code of wrong type") << QByteArray("POST") << u"/v1/me/promo/redeem"_qs << QByteArray(R"({"code":42})") << true << 400 << u"invalid_type"_qs;
        // clang-format on
    }

    void badRequestsGetJsonErrors()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, withToken);
        QFETCH(int, status);
        QFETCH(QString, error);

        ServiceFixture f;
        // Rows that need no account leave the token empty.
        const QString token = withToken ? f.signedIn(u"someone@example.com"_qs) : QString();
        const Response reply = f.raw(method, path, body, token);
        QCOMPARE(reply.status, status);
        // Errors have to be JSON as well, because the next line reads the error word out of the
        // body.
        QCOMPARE(reply.contentType, QByteArray("application/json"));
        QCOMPARE(reply.error(), error);
        // The service is still answering.
        QCOMPARE(f.call("GET", u"/v1/locations"_qs).status, 200);
    }

    void refreshTokensRotate()
    {
        ServiceFixture f;
        const Response first = f.registerAccount(u"r@example.com"_qs);
        // The chain runs from r1 to r2 to the third token. Each exchange returns a new refresh
        // token along with a new access token, and the client must go on with the newest one.
        const QString r1 = first.text("refresh_token");

        const Response second = f.call("POST", u"/v1/auth/refresh"_qs, { { u"refresh_token"_qs, r1 } });
        QCOMPARE(second.status, 200);
        const QString r2 = second.text("refresh_token");
        QVERIFY(r2 != r1);
        QCOMPARE(f.call("GET", u"/v1/me"_qs, {}, second.text("access_token")).status, 200);

        // (A refresh token that comes back ends its session: replayedRefreshTokenEndsSession.)
        const Response third = f.call("POST", u"/v1/auth/refresh"_qs, { { u"refresh_token"_qs, r2 } });
        QCOMPARE(third.status, 200);

        // Signing out ends the session: its refresh token and access tokens stop working.
        QCOMPARE(
            f.call("POST", u"/v1/auth/logout"_qs, { { u"refresh_token"_qs, third.text("refresh_token") } })
                .status,
            200);
        // The token was still unspent when the session was signed out, so this 401 comes from the
        // session having ended and not from the token having been used before.
        QCOMPARE(
            f.call("POST", u"/v1/auth/refresh"_qs, { { u"refresh_token"_qs, third.text("refresh_token") } })
                .status,
            401);
        QCOMPARE(f.call("GET", u"/v1/me"_qs, {}, third.text("access_token")).status, 401);
    }

    void replayedRefreshTokenEndsSession()
    {
        ServiceFixture f;
        const Response first = f.registerAccount(u"replay@example.com"_qs);
        // A second session on another device serves as the control: it has to survive what happens
        // to the first one.
        const Response elsewhere = f.login(u"replay@example.com"_qs, u"correct horse"_qs, u"device-2"_qs);
        QCOMPARE(elsewhere.status, 200);
        const QString r1 = first.text("refresh_token");
        // This first exchange of r1 is the legitimate one. After it r1 is spent and second holds
        // the tokens that replace it.
        const Response second = f.call("POST", u"/v1/auth/refresh"_qs, { { u"refresh_token"_qs, r1 } });
        QCOMPARE(second.status, 200);

        // The exchanged token comes back: refused, and the session it belonged to ends, so the
        // newer tokens of that session stop working too.
        const Response replayed = f.call("POST", u"/v1/auth/refresh"_qs, { { u"refresh_token"_qs, r1 } });
        QCOMPARE(replayed.status, 401);
        QCOMPARE(replayed.error(), u"refresh_rejected"_qs);
        // This token has not been used before. It is refused only because its session was ended by
        // the reappearance of r1.
        const Response newer = f.call("POST", u"/v1/auth/refresh"_qs,
                                      { { u"refresh_token"_qs, second.text("refresh_token") } });
        QCOMPARE(newer.status, 401);
        QCOMPARE(newer.error(), u"refresh_rejected"_qs);
        QCOMPARE(f.call("GET", u"/v1/me"_qs, {}, second.text("access_token")).status, 401);

        // The account's other session is untouched, and no longer lists the ended one.
        const QString other = elsewhere.text("access_token");
        // Asked with the other session's access token, since the tokens of the first session no
        // longer work. One entry in the list means the ended session is gone from it.
        const Response sessions = f.call("GET", u"/v1/me/sessions"_qs, {}, other);
        QCOMPARE(sessions.status, 200);
        QCOMPARE(sessions.json[u"sessions"_qs].toArray().size(), 1);
        QCOMPARE(f.call("POST", u"/v1/auth/refresh"_qs,
                        { { u"refresh_token"_qs, elsewhere.text("refresh_token") } })
                     .status,
                 200);
    }

    void databaseFromBeforeReplayChecksIsUpgraded()
    {
        // Declared before the fixtures, so the directory outlives them and is removed after the
        // database has been closed.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"old.db"_qs);
        QString r1;
        {
            // The arguments are the access token lifetime, the device limit and the database file.
            // The inner block ends this service before the file is changed by hand.
            ServiceFixture f(900, 5, path);
            r1 = f.registerAccount(u"old@example.com"_qs).text("refresh_token");
        }
        {
            // As the previous version of the service left it.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_qs, u"downgrade"_qs);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(u"DROP TABLE spent_refresh_tokens"_qs));
            QVERIFY(query.exec(u"UPDATE schema_version SET version = 1"_qs));
            db.close();
        }
        // Comes after the block because the database handle and the query must be gone by then; Qt
        // warns about a connection that is removed while still in use.
        QSqlDatabase::removeDatabase(u"downgrade"_qs);

        // Opening the file with schema version 1 has to bring back the table that was dropped.
        // Without it the service could not record that a token was spent.
        ServiceFixture f(900, 5, path);
        // A refresh token issued before the upgrade is still good for one exchange. The two checks
        // below show that the spent token is recognised again and takes its session down with it.
        const Response second = f.call("POST", u"/v1/auth/refresh"_qs, { { u"refresh_token"_qs, r1 } });
        QCOMPARE(second.status, 200);
        QCOMPARE(f.call("POST", u"/v1/auth/refresh"_qs, { { u"refresh_token"_qs, r1 } }).status, 401);
        QCOMPARE(f.call("GET", u"/v1/me"_qs, {}, second.text("access_token")).status, 401);
    }

    void databaseIsPrivateToItsOwner()
    {
        QTemporaryDir dir;
        // None of the three nested folders exists yet, so the service has to make them, and the
        // permissions tested below are the ones it chose.
        const QString folder = dir.filePath(u"made/by/service"_qs);
        const QString path = folder + u"/accounts.db"_qs;
        ServiceFixture f(900, 5, path);
        QCOMPARE(f.registerAccount(u"private@example.com"_qs).status, 200);

        // Every right that the group or other users could hold, gathered in one mask.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
            | QFileDevice::ExeOther;
        const QFileDevice::Permissions file = QFile::permissions(path);
        QVERIFY(file & QFileDevice::ReadOwner);
        QVERIFY(file & QFileDevice::WriteOwner);
        // The file must be readable and writable for its owner and nothing more, so the owner's
        // execute bit is added to the mask. The bits are masked rather than compared whole because
        // QFile also reports the rights of the current user as separate flags.
        QCOMPARE(file & (others | QFileDevice::ExeOwner), QFileDevice::Permissions());
        // SQLite's companion files take the database's permissions.
        for (const QString &companion : { path + u"-wal"_qs, path + u"-shm"_qs }) {
            // Whether these files exist depends on the journal mode and on the moment, so they are
            // checked only when present.
            if (QFile::exists(companion))
                QCOMPARE(QFile::permissions(companion) & others, QFileDevice::Permissions());
        }
        // All three levels are checked, not just the innermost: each of them was made by the
        // service. The execute bit of a folder is the right to enter it, so the owner must keep
        // that one.
        for (const QString &made : { folder, dir.filePath(u"made/by"_qs), dir.filePath(u"made"_qs) }) {
            const QFileDevice::Permissions permissions = QFile::permissions(made);
            QVERIFY2((permissions & others) == QFileDevice::Permissions(), qPrintable(made));
            QVERIFY(permissions & QFileDevice::ExeOwner);
        }
    }

    void existingDatabaseIsNarrowedToItsOwner()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"shared.db"_qs);
        {
            // Creates the file and closes it again at the end of the block, leaving an existing
            // database for the second start.
            ServiceFixture f(900, 5, path);
        }
        // Adds read rights for the group and for others to what is there, as if the file came from
        // a setup with looser rights. Opening it again must take both away.
        QVERIFY(QFile::setPermissions(
            path, QFile::permissions(path) | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        ServiceFixture f(900, 5, path);
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
    }

    void signInAttemptsAreLimitedPerAccount_data()
    {
        QTest::addColumn<bool>("passphrase");
        QTest::newRow("e-mail and password") << false;
        QTest::newRow("account number and passphrase") << true;
    }

    void signInAttemptsAreLimitedPerAccount()
    {
        QFETCH(bool, passphrase);
        // The limit per address is set far above the number of attempts made here. All requests
        // come from the same loopback address, so with a low value it could refuse first and hide
        // the limit under test.
        ServiceFixture f([](ServiceOptions &options) {
            options.signIn.perAccount = 3;
            options.signIn.perAddress = 100;
            options.signIn.windowSeconds = 600;
        });
        // Two accounts of each kind: the limit of one does not touch the other.
        QList<std::function<Response(bool)>> signIn;
        // Each pass adds one function that signs in with the right or the wrong secret, so the
        // steps below are the same for both ways of signing in. The functions outlive the pass and
        // therefore copy the number, phrase or address; only the fixture is captured by reference.
        for (int i = 0; i < 2; ++i) {
            if (passphrase) {
                const Response signup = f.call("POST", u"/v1/auth/passphrase/signup"_qs,
                                               ServiceFixture::signInBody({}, u"device-%1"_qs.arg(i)));
                QCOMPARE(signup.status, 200);
                const QString number = signup.text("account_number");
                const QString phrase = signup.text("passphrase");
                signIn.append([&f, number, phrase](bool right) {
                    return f.call("POST", u"/v1/auth/passphrase/login"_qs,
                                  ServiceFixture::signInBody(
                                      { { u"account_number"_qs, number },
                                        { u"passphrase"_qs, right ? phrase : u"wrong words"_qs } },
                                      u"device-1"_qs));
                });
            } else {
                const QString email = u"limited%1@example.com"_qs.arg(i);
                QCOMPARE(f.registerAccount(email).status, 200);
                signIn.append([&f, email](bool right) {
                    return f.login(email, right ? u"correct horse"_qs : u"not the one"_qs);
                });
            }
        }

        // Uses up the allowance of three failures, all at the same moment of the fixture's clock.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(signIn[0](false).status, 401);
        f.advance(100);
        // Now even the right secret is refused until the first failure leaves the window.
        Response refused = signIn[0](true);
        QCOMPARE(refused.status, 429);
        QCOMPARE(refused.error(), u"too_many_attempts"_qs);
        QCOMPARE(refused.contentType, QByteArray("application/json"));
        // The failures are 100 seconds old and the window is 600 long, which leaves 500.
        QCOMPARE(refused.retryAfter, QByteArray("500"));
        // The second account signs in from the same address at the same moment, so the refusal
        // belongs to the account.
        QCOMPARE(signIn[1](true).status, 200);

        // 100 + 499 = 599 seconds after the failures, one second remains. At 600 the sign-in
        // succeeds, which also shows that the attempts refused in between did not count as new
        // failures and did not push the end of the window back.
        f.advance(499);
        QCOMPARE(signIn[0](true).retryAfter, QByteArray("1"));
        f.advance(1);
        QCOMPARE(signIn[0](true).status, 200);
        // A success clears the account's count.
        QCOMPARE(signIn[0](false).status, 401);
        QCOMPARE(signIn[0](true).status, 200);
    }

    void signInAttemptsAreLimitedPerAddress()
    {
        ServiceFixture f([](ServiceOptions &options) {
            // The reverse of the test above: the account limit is out of reach, so a refusal can
            // only come from the limit per address.
            options.signIn.perAccount = 100;
            options.signIn.perAddress = 3;
            options.signIn.windowSeconds = 600;
        });
        QCOMPARE(f.registerAccount(u"mine@example.com"_qs).status, 200);
        // Guesses spread over accounts, some of them unknown, add up for the address.
        QCOMPARE(f.login(u"victim1@example.com"_qs, u"guess one"_qs).status, 401);
        QCOMPARE(f.login(u"mine@example.com"_qs, u"guess two"_qs).status, 401);
        // Signing in to one's own account does not reset the address's count.
        QCOMPARE(f.login(u"mine@example.com"_qs).status, 200);
        // The third failure goes through the passphrase route and names an account number that was
        // not handed out here. Both ways of signing in share the address's count.
        const Response passphrase
            = f.call("POST", u"/v1/auth/passphrase/login"_qs,
                     ServiceFixture::signInBody(
                         { { u"account_number"_qs, u"AAAA-BBBB"_qs }, { u"passphrase"_qs, u"a b c d e"_qs } },
                         u"device-1"_qs));
        QCOMPARE(passphrase.status, 401);

        // The password is right, yet the address has used up its three failures: an unknown
        // e-mail, a wrong password and a wrong passphrase.
        const Response refused = f.login(u"mine@example.com"_qs);
        QCOMPARE(refused.status, 429);
        QCOMPARE(refused.error(), u"too_many_attempts"_qs);
        // The clock has not moved since the first failure, so the whole window of 600 seconds is
        // still ahead.
        QCOMPARE(refused.retryAfter, QByteArray("600"));
        // Other requests from the address go on.
        QCOMPARE(f.call("GET", u"/v1/locations"_qs).status, 200);
    }

    void accessTokensExpire()
    {
        ServiceFixture f(/*accessTtl=*/60);
        const Response session = f.registerAccount(u"t@example.com"_qs);
        QCOMPARE(session.json[u"expires_in"_qs].toInt(), 60);
        const QString access = session.text("access_token");

        // The end of the lifetime is exclusive: a token of 60 seconds works at 59 and is refused
        // at exactly 60.
        f.advance(59);
        QCOMPARE(f.call("GET", u"/v1/me"_qs, {}, access).status, 200);
        f.advance(1);
        const Response expired = f.call("GET", u"/v1/me"_qs, {}, access);
        QCOMPARE(expired.status, 401);
        // A word of its own, different from the "unauthorized" given without a token. It tells a
        // client that a refresh can help.
        QCOMPARE(expired.error(), u"token_expired"_qs);

        // The refresh token outlives the access token; otherwise the user would have to sign in
        // again each time the short one ran out.
        const Response renewed = f.call("POST", u"/v1/auth/refresh"_qs,
                                        { { u"refresh_token"_qs, session.text("refresh_token") } });
        QCOMPARE(renewed.status, 200);
        QCOMPARE(f.call("GET", u"/v1/me"_qs, {}, renewed.text("access_token")).status, 200);
    }

    void passphraseAccounts()
    {
        ServiceFixture f;
        // Both fields are sent but empty. An empty passphrase asks the service to make one up, and
        // an empty referral code counts as none.
        const Response signup
            = f.call("POST", u"/v1/auth/passphrase/signup"_qs,
                     ServiceFixture::signInBody(
                         { { u"passphrase"_qs, u""_qs }, { u"referral_code"_qs, u""_qs } }, u"device-p"_qs));
        QCOMPARE(signup.status, 200);
        expectTypes(signup.json,
                    { { u"access_token"_qs, QJsonValue::String },
                      { u"refresh_token"_qs, QJsonValue::String },
                      { u"account_number"_qs, QJsonValue::String },
                      { u"passphrase"_qs, QJsonValue::String } });
        const QString number = signup.text("account_number");
        const QString passphrase = signup.text("passphrase");
        // Two groups of four from the capital letters and the digits 2 to 7. That alphabet leaves
        // out 0 and 1, which are easily taken for O and I.
        QVERIFY2(QRegularExpression(u"^[A-Z2-7]{4}-[A-Z2-7]{4}$"_qs).match(number).hasMatch(),
                 qPrintable(number));
        // Splitting at the hyphen gives back the single words, which works because no word in the
        // list contains a hyphen itself.
        const QStringList words = passphrase.split(u'-');
        QCOMPARE(words.size(), 5);
        for (const QString &word : words)
            QVERIFY(passphraseWords().contains(word));

        const auto passphraseLogin = [&](const QString &typedNumber, const QString &typedPhrase) {
            return f.call("POST", u"/v1/auth/passphrase/login"_qs,
                          ServiceFixture::signInBody(
                              { { u"account_number"_qs, typedNumber }, { u"passphrase"_qs, typedPhrase } },
                              u"device-p"_qs));
        };
        QCOMPARE(passphraseLogin(number, passphrase).status, 200);
        // Typed as a person might: lower case, no hyphen, trailing blank, other separators.
        QCOMPARE(
            passphraseLogin(number.toLower().remove(u'-'), passphrase.toUpper().replace(u'-', u' ') + u' ')
                .status,
            200);
        // Leaves out the first word. Four right words out of five must not be enough, and the
        // answer is the same as for any wrong secret.
        const Response wrong = passphraseLogin(number, words.mid(1).join(u'-'));
        QCOMPARE(wrong.status, 401);
        QCOMPARE(wrong.error(), u"invalid_credentials"_qs);

        const Response me = f.call("GET", u"/v1/me"_qs, {}, signup.text("access_token"));
        QCOMPARE(me.text("account_number"), number);
        QCOMPARE(me.json[u"has_passphrase"_qs].toBool(), true);
        QCOMPARE(me.json[u"has_password"_qs].toBool(), false);
        QCOMPARE(me.text("email"), u""_qs);
    }

    void passphraseWordListIsLargeAndDistinct()
    {
        const QStringList &words = passphraseWords();
        // 256 words are worth 8 bits each, so five words drawn evenly and independently give at
        // least 40 bits.
        QVERIFY(words.size() >= 256);
        // The set drops duplicates; a repeated word would make the list look larger than the
        // choice it offers.
        QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), words.size());
        // Lower-case letters only. A hyphen or blank inside a word would clash with the
        // separators, and the passphrase would no longer split into five.
        for (const QString &word : words)
            QVERIFY2(QRegularExpression(u"^[a-z]+$"_qs).match(word).hasMatch(), qPrintable(word));
    }

    void signInMethodsKeepOneWayIn()
    {
        ServiceFixture f;
        QCOMPARE(f.registerAccount(u"other@example.com"_qs).status, 200);
        // An empty set of fields is enough for a passphrase account; the passphrase is then its
        // single way in.
        const Response signup = f.call("POST", u"/v1/auth/passphrase/signup"_qs,
                                       ServiceFixture::signInBody({}, u"device-m"_qs));
        const QString token = signup.text("access_token");

        // Removing it would lock the owner out of the account for good, so the service refuses
        // with a conflict.
        const Response lastMethod = f.call("DELETE", u"/v1/me/auth/passphrase"_qs, {}, token);
        QCOMPARE(lastMethod.status, 409);
        QCOMPARE(lastMethod.error(), u"last_auth_method"_qs);
        // An address that belongs to another account cannot be attached. The failed attempt leaves
        // the account as it was, and the next request attaches a free address.
        QCOMPARE(f.call("POST", u"/v1/me/auth/email"_qs,
                        { { u"email"_qs, u"other@example.com"_qs }, { u"password"_qs, u"long enough"_qs } },
                        token)
                     .error(),
                 u"email_taken"_qs);
        QCOMPARE(f.call("POST", u"/v1/me/auth/email"_qs,
                        { { u"email"_qs, u"mine@example.com"_qs }, { u"password"_qs, u"long enough"_qs } },
                        token)
                     .status,
                 200);
        // The same request that was refused above now succeeds, because the e-mail has become a
        // second way in. Straight afterwards the e-mail is the last one left and is protected in
        // turn.
        QCOMPARE(f.call("DELETE", u"/v1/me/auth/passphrase"_qs, {}, token).status, 200);
        QCOMPARE(f.call("DELETE", u"/v1/me/auth/email"_qs, {}, token).status, 409);

        // The e-mail now signs in; the old account number no longer does.
        QCOMPARE(f.login(u"mine@example.com"_qs, u"long enough"_qs, u"device-m"_qs).status, 200);
        QCOMPARE(f.call("POST", u"/v1/auth/passphrase/login"_qs,
                        { { u"account_number"_qs, signup.text("account_number") },
                          { u"passphrase"_qs, signup.text("passphrase") } })
                     .status,
                 401);

        // A new passphrase comes back once, with an account number.
        const Response attached
            = f.call("POST", u"/v1/me/auth/passphrase"_qs, { { u"passphrase"_qs, u""_qs } }, token);
        // The empty passphrase again asks for a made-up one. The new account number is read from
        // the reply and not assumed to equal the old one.
        QCOMPARE(attached.status, 200);
        QCOMPARE(attached.text("passphrase").split(u'-').size(), 5);
        QCOMPARE(f.call("POST", u"/v1/auth/passphrase/login"_qs,
                        { { u"account_number"_qs, attached.text("account_number") },
                          { u"passphrase"_qs, attached.text("passphrase") } })
                     .status,
                 200);
    }

    void qrSignIn()
    {
        ServiceFixture f;
        const Response approverSession = f.registerAccount(u"phone@example.com"_qs);
        const QString approver = approverSession.text("access_token");

        // Started without a token: this is the device that wants to be signed in. The nonce it
        // receives is what the signed-in device approves.
        const Response start
            = f.call("POST", u"/v1/auth/qr/start"_qs, { { u"device_label"_qs, u"Windows"_qs } });
        QCOMPARE(start.status, 200);
        expectTypes(start.json,
                    { { u"nonce"_qs, QJsonValue::String },
                      { u"expires_at"_qs, QJsonValue::Double },
                      { u"ttl_seconds"_qs, QJsonValue::Double } });
        // The end is an absolute time in whole seconds. It can be compared exactly because the
        // service takes its time from the fixture's clock, which stands still between the two
        // requests.
        QCOMPARE(qint64(start.json[u"expires_at"_qs].toDouble()),
                 f.now() + start.json[u"ttl_seconds"_qs].toInt());
        const QString nonce = start.text("nonce");
        // The nonce goes into a query string, where characters such as "+" or "&" would change its
        // meaning unless they are encoded.
        const QString poll = u"/v1/auth/qr/poll?nonce="_qs + QUrl::toPercentEncoding(nonce);

        // 202 means that the nonce is valid but nobody has approved it yet, so the client should
        // go on polling.
        QCOMPARE(f.call("GET", poll).status, 202);
        // The approval carries the token of the signed-in account, and that account is the one the
        // new device will belong to.
        QCOMPARE(f.call("POST", u"/v1/auth/qr/approve"_qs,
                        { { u"nonce"_qs, nonce }, { u"device_label"_qs, u"Windows (via QR)"_qs } }, approver)
                     .status,
                 200);

        const Response approved = f.call("GET", poll);
        QCOMPARE(approved.status, 200);
        const Response me = f.call("GET", u"/v1/me"_qs, {}, approved.text("access_token"));
        const Response approverMe = f.call("GET", u"/v1/me"_qs, {}, approver);
        QCOMPARE(me.text("account_id"), approverMe.text("account_id"));
        // The approving device and the newly signed-in one. Signing in by code takes up a device
        // place like any other sign-in.
        QCOMPARE(me.json[u"device_count"_qs].toInt(), 2);

        // The nonce hands out one session only.
        QCOMPARE(f.call("GET", poll).status, 410);
        const Response again = f.call("POST", u"/v1/auth/qr/approve"_qs,
                                      { { u"nonce"_qs, nonce }, { u"device_label"_qs, u"x"_qs } }, approver);
        QCOMPARE(again.status, 409);
        QCOMPARE(again.error(), u"qr_nonce_used"_qs);
        // A nonce that was not issued gets 401, whereas a used one gets 410, so a client can tell
        // a spent code from a wrong one.
        QCOMPARE(f.call("GET", u"/v1/auth/qr/poll?nonce=made-up"_qs).status, 401);
    }

    void qrCodesExpire()
    {
        ServiceFixture f;
        const QString approver = f.signedIn(u"phone@example.com"_qs);
        const Response start
            = f.call("POST", u"/v1/auth/qr/start"_qs, { { u"device_label"_qs, u"Windows"_qs } });
        const QString nonce = start.text("nonce");
        // Moves the clock to exactly the announced end. The code has to be dead at that second
        // already, for the polling device as well as for the approving one.
        f.advance(start.json[u"ttl_seconds"_qs].toInt());

        QCOMPARE(f.call("GET", u"/v1/auth/qr/poll?nonce="_qs + QUrl::toPercentEncoding(nonce)).status, 410);
        const Response late = f.call("POST", u"/v1/auth/qr/approve"_qs,
                                     { { u"nonce"_qs, nonce }, { u"device_label"_qs, u"x"_qs } }, approver);
        QCOMPARE(late.status, 410);
        QCOMPARE(late.error(), u"qr_nonce_expired"_qs);
    }

    void deviceLimit()
    {
        // With room for two devices, A and B fill the account and C is the first one too many.
        ServiceFixture f(900, /*deviceLimit=*/2);
        QCOMPARE(f.registerAccount(u"d@example.com"_qs, u"correct horse"_qs, u"A"_qs).status, 200);
        const Response onB = f.login(u"d@example.com"_qs, u"correct horse"_qs, u"B"_qs);
        QCOMPARE(onB.status, 200);

        // The password is right, so this is 403 with a word of its own and not the 401 of a failed
        // sign-in.
        const Response onC = f.login(u"d@example.com"_qs, u"correct horse"_qs, u"C"_qs);
        QCOMPARE(onC.status, 403);
        QCOMPARE(onC.error(), u"device_limit_reached"_qs);
        // Known devices still sign in.
        QCOMPARE(f.login(u"d@example.com"_qs, u"correct horse"_qs, u"A"_qs).status, 200);

        // B's token is used from here on, because A is about to be removed and its sessions with
        // it.
        const QString token = onB.text("access_token");
        const Response devices = f.call("GET", u"/v1/me/devices"_qs, {}, token);
        const QJsonArray list = devices.json[u"devices"_qs].toArray();
        QCOMPARE(list.size(), 2);
        for (const QJsonValue &device : list) {
            expectTypes(device.toObject(),
                        { { u"id"_qs, QJsonValue::String },
                          { u"name"_qs, QJsonValue::String },
                          { u"last_seen"_qs, QJsonValue::String },
                          { u"created_at"_qs, QJsonValue::String } });
            QVERIFY(isIsoUtc(device[u"last_seen"_qs]));
        }

        // Removing a device frees its place and ends its sessions.
        const QString deviceA = list.at(0)[u"id"_qs].toString(); // most recently seen: A
        QCOMPARE(f.call("DELETE", u"/v1/me/devices/"_qs + deviceA, {}, token).status, 200);
        // C was refused before and gets in now, which shows that the removed device no longer
        // counts. B's session must have come through unharmed.
        QCOMPARE(f.login(u"d@example.com"_qs, u"correct horse"_qs, u"C"_qs).status, 200);
        QCOMPARE(f.call("GET", u"/v1/me"_qs, {}, token).status, 200);
    }

    void sessionsCanBeRevoked()
    {
        ServiceFixture f;
        const Response first = f.registerAccount(u"s@example.com"_qs);
        const Response second = f.login(u"s@example.com"_qs, u"correct horse"_qs, u"device-2"_qs);
        const QString token = first.text("access_token");

        const QJsonArray sessions
            = f.call("GET", u"/v1/me/sessions"_qs, {}, token).json[u"sessions"_qs].toArray();
        QCOMPARE(sessions.size(), 2);
        QString otherId;
        for (const QJsonValue &session : sessions) {
            expectTypes(session.toObject(),
                        { { u"id"_qs, QJsonValue::String },
                          { u"device_label"_qs, QJsonValue::String },
                          { u"ip_address"_qs, QJsonValue::String },
                          { u"user_agent"_qs, QJsonValue::String },
                          { u"created_at"_qs, QJsonValue::String },
                          { u"last_used_at"_qs, QJsonValue::String },
                          { u"expires_at"_qs, QJsonValue::String } });
            // The service marks the session that asks. The unmarked entry is the one on device-2,
            // whatever order the list comes in.
            if (!session[u"current"_qs].toBool())
                otherId = session[u"id"_qs].toString();
        }
        // Stops here if no other session was found; an empty id would turn the next request into
        // one for the list itself.
        QVERIFY(!otherId.isEmpty());

        QCOMPARE(f.call("DELETE", u"/v1/me/sessions/"_qs + otherId, {}, token).status, 200);
        // Revoking has to stop both tokens of the session: the access token at once, not when it
        // runs out, and the refresh token as well.
        QCOMPARE(f.call("GET", u"/v1/me"_qs, {}, second.text("access_token")).status, 401);
        QCOMPARE(
            f.call("POST", u"/v1/auth/refresh"_qs, { { u"refresh_token"_qs, second.text("refresh_token") } })
                .status,
            401);
        QCOMPARE(f.call("GET", u"/v1/me"_qs, {}, token).status, 200);

        // Someone else's session cannot be revoked, nor can its existence be learnt.
        const QString stranger = f.signedIn(u"stranger@example.com"_qs, u"device-3"_qs);
        const QString ownId
            = f.call("GET", u"/v1/me/sessions"_qs, {}, token).json[u"sessions"_qs][0][u"id"_qs].toString();
        // The same 404 as for an id that does not exist. A 403 would confirm that the id belongs
        // to somebody.
        QCOMPARE(f.call("DELETE", u"/v1/me/sessions/"_qs + ownId, {}, stranger).status, 404);
    }

    void configFollowsLocationAndEntityTag()
    {
        ServiceFixture f;
        const QString token = f.signedIn(u"c@example.com"_qs);
        // The ports are not fixed in the test, so expected hosts are looked up by server id in the
        // public catalogue.
        const QHash<QString, QString> catalogue = catalogueHosts(f);

        const Response automatic = f.call("GET", u"/v1/me/config"_qs, {}, token);
        QCOMPARE(automatic.status, 200);
        QVERIFY(!automatic.etag.isEmpty());
        expectTypes(automatic.json,
                    { { u"tunnel"_qs, QJsonValue::Object },
                      { u"nodes"_qs, QJsonValue::Array },
                      { u"issued_at"_qs, QJsonValue::String },
                      { u"expires_at"_qs, QJsonValue::String },
                      { u"policy_disabled"_qs, QJsonValue::Bool },
                      { u"policy_overlay"_qs, QJsonValue::Array } });
        expectTypes(automatic.json[u"tunnel"_qs].toObject(),
                    { { u"user_id"_qs, QJsonValue::String }, { u"psk"_qs, QJsonValue::String } });
        const QStringList hosts = nodeHosts(automatic);
        // Without a chosen location the client receives more than one node and so has another to
        // turn to if the first fails.
        QVERIFY(hosts.size() >= 2);
        for (const QJsonValue &node : automatic.json[u"nodes"_qs].toArray()) {
            expectTypes(node.toObject(),
                        { { u"host"_qs, QJsonValue::String },
                          { u"address"_qs, QJsonValue::String },
                          { u"listen_addr"_qs, QJsonValue::String },
                          { u"hostname"_qs, QJsonValue::String } });
            QVERIFY(QRegularExpression(u"^127\\.0\\.0\\.1:\\d+$"_qs)
                        .match(node[u"host"_qs].toString())
                        .hasMatch());
            QVERIFY(catalogue.values().contains(node[u"host"_qs].toString()));
        }

        // Unchanged: 304 without a body; the same tag on a plain repeat.
        const Response unchanged = f.call("GET", u"/v1/me/config"_qs, {}, token, automatic.etag);
        QCOMPARE(unchanged.status, 304);
        QVERIFY(unchanged.body.isEmpty());
        QCOMPARE(f.call("GET", u"/v1/me/config"_qs, {}, token).etag, automatic.etag);

        // Sends the tag of the automatic configuration with a different location. The answer must
        // be a full 200, since a 304 would leave the client on the old nodes.
        const Response japan = f.call("GET", u"/v1/me/config?country=JP"_qs, {}, token, automatic.etag);
        QCOMPARE(japan.status, 200);
        QVERIFY(japan.etag != automatic.etag);
        const QStringList japanHosts = nodeHosts(japan);
        // Compared as sets, because the order of the nodes within a country is not part of what is
        // tested.
        QCOMPARE(QSet<QString>(japanHosts.begin(), japanHosts.end()),
                 (QSet<QString> { catalogue.value(u"jp-tyo-1"_qs), catalogue.value(u"jp-osa-1"_qs) }));

        const Response oneServer = f.call("GET", u"/v1/me/config?server_id=nl-ams-2"_qs, {}, token);
        QCOMPARE(nodeHosts(oneServer), QStringList { catalogue.value(u"nl-ams-2"_qs) });
        const Response city = f.call("GET", u"/v1/me/config?country=DE&city=Berlin"_qs, {}, token);
        QCOMPARE(nodeHosts(city), QStringList { catalogue.value(u"de-ber-1"_qs) });
        // A blank in a city name arrives as "+" or as "%20".
        for (const QString &query : { u"?country=US&city=New+York"_qs, u"?city=new%20york"_qs }) {
            // The second form also leaves out the country and writes the city in lower case, so a
            // city is found by its name alone and without regard to case.
            const Response newYork = f.call("GET", u"/v1/me/config"_qs + query, {}, token);
            QCOMPARE(nodeHosts(newYork), QStringList { catalogue.value(u"us-nyc-1"_qs) });
        }

        // Two hops: the client dials the entry node; the exit is named beside it.
        const Response twoHop
            = f.call("GET", u"/v1/me/config?server_id=us-nyc-1&entry_server_id=fi-hel-1"_qs, {}, token);
        QCOMPARE(nodeHosts(twoHop), QStringList { catalogue.value(u"fi-hel-1"_qs) });
        // "host" is the node to dial (Helsinki) and "address" the exit (New York). Mixing them up
        // would connect the client straight to the exit.
        QCOMPARE(twoHop.json[u"nodes"_qs][0][u"address"_qs].toString(), catalogue.value(u"us-nyc-1"_qs));

        // An unknown server is an error and does not fall back to the automatic choice, which
        // would send traffic somewhere the user did not pick.
        const Response unknown = f.call("GET", u"/v1/me/config?server_id=xx-nowhere"_qs, {}, token);
        QCOMPARE(unknown.status, 404);
        QCOMPARE(unknown.error(), u"unknown_location"_qs);

        // The tunnel credentials belong to the account.
        const QString otherToken = f.signedIn(u"c2@example.com"_qs, u"device-2"_qs);
        const Response other = f.call("GET", u"/v1/me/config"_qs, {}, otherToken);
        // Two accounts must not share a key. If they did, one could use the tunnel in the other's
        // name.
        QVERIFY(other.json[u"tunnel"_qs][u"psk"_qs] != automatic.json[u"tunnel"_qs][u"psk"_qs]);
    }

    void seededNodesAcceptConnections()
    {
        ServiceFixture f;
        const Response locations = f.call("GET", u"/v1/locations"_qs);
        QCOMPARE(locations.status, 200);
        const QJsonArray countries = locations.json[u"countries"_qs].toArray();
        QVERIFY(countries.size() >= 5);
        for (const QJsonValue &country : countries) {
            expectTypes(country.toObject(),
                        { { u"code"_qs, QJsonValue::String },
                          { u"node_count"_qs, QJsonValue::Double },
                          { u"best_score"_qs, QJsonValue::Double },
                          { u"region"_qs, QJsonValue::String },
                          { u"cities"_qs, QJsonValue::Array } });
        }

        const QHash<QString, QString> hosts = catalogueHosts(f);
        QVERIFY(hosts.size() >= 5);
        for (auto it = hosts.cbegin(); it != hosts.cend(); ++it) {
            const QStringList parts = it.value().split(u':');
            QCOMPARE(parts.value(0), u"127.0.0.1"_qs);
            QTcpSocket socket;
            socket.setProxy(QNetworkProxy::NoProxy);
            socket.connectToHost(QHostAddress::LocalHost, parts.value(1).toUShort());
            // This wait does not run the event loop in which the service lives. It still succeeds,
            // because the operating system completes the handshake for a listening socket by
            // itself.
            QVERIFY2(socket.waitForConnected(10000), qPrintable(it.key()));
            socket.write("hello");
            // The bytes have only to leave this side; no answer is expected from the node.
            QVERIFY(socket.waitForBytesWritten(10000));
        }
    }

    void policyDocumentRoundTrip()
    {
        ServiceFixture f;
        const QString token = f.signedIn(u"p@example.com"_qs);
        // Kept for the end of the test, where a second account must still show exactly this
        // untouched document.
        const Response initial = f.call("GET", u"/v1/me/policy"_qs, {}, token);
        QCOMPARE(initial.status, 200);
        expectTypes(initial.json,
                    { { u"override_profile"_qs, QJsonValue::String },
                      { u"disabled"_qs, QJsonValue::Bool },
                      { u"overlay"_qs, QJsonValue::Array } });
        // The tag from before the change. It is sent along later to show that a new policy makes
        // the saved configuration out of date.
        const QByteArray configTag = f.call("GET", u"/v1/me/config"_qs, {}, token).etag;

        const QJsonArray overlay { QJsonObject { { u"type"_qs, u"domain_suffix"_qs },
                                                 { u"value"_qs, u"example.org"_qs },
                                                 { u"action"_qs, u"bypass"_qs } },
                                   QJsonObject { { u"type"_qs, u"domain_suffix"_qs },
                                                 { u"value"_qs, u"ads.example"_qs },
                                                 { u"action"_qs, u"block"_qs } } };
        const QJsonObject document { { u"override_profile"_qs, u"strict"_qs },
                                     { u"disabled"_qs, true },
                                     { u"overlay"_qs, overlay } };
        QCOMPARE(f.call("PUT", u"/v1/me/policy"_qs, document, token).status, 200);
        // The whole document is compared, so a field that was dropped, added or put in another
        // order within the overlay would show.
        QCOMPARE(f.call("GET", u"/v1/me/policy"_qs, {}, token).json, document);

        // The account configuration carries the same overlay, under a new tag.
        const Response config = f.call("GET", u"/v1/me/config"_qs, {}, token, configTag);
        // 200 and not 304: the policy is part of the configuration, so the tag has to change with
        // it. Otherwise a client would go on with the old rules.
        QCOMPARE(config.status, 200);
        QCOMPARE(config.json[u"policy_disabled"_qs].toBool(), true);
        QCOMPARE(config.json[u"policy_overlay"_qs].toArray(), overlay);

        // A bad rule is refused and changes nothing.
        QJsonObject bad = document;
        // Type and value are acceptable; just the action "allow" is not one the service takes,
        // unlike the "bypass" and "block" used above.
        bad.insert(u"overlay"_qs,
                   QJsonArray { QJsonObject { { u"type"_qs, u"domain_suffix"_qs },
                                              { u"value"_qs, u"x.example"_qs },
                                              { u"action"_qs, u"allow"_qs } } });
        QCOMPARE(f.call("PUT", u"/v1/me/policy"_qs, bad, token).status, 400);
        // The refused request must not be stored in part either, so the earlier document has to
        // come back whole.
        QCOMPARE(f.call("GET", u"/v1/me/policy"_qs, {}, token).json, document);

        // Another account has its own document.
        const QString other = f.signedIn(u"p2@example.com"_qs, u"device-2"_qs);
        QCOMPARE(f.call("GET", u"/v1/me/policy"_qs, {}, other).json, initial.json);
    }

    void promoCodes()
    {
        ServiceFixture f;
        const QString token = f.signedIn(u"promo@example.com"_qs);
        // The account is a parameter because one code is tried from two accounts below.
        const auto redeem = [&](const QString &code, const QString &as) {
            return f.call("POST", u"/v1/me/promo/redeem"_qs, { { u"code"_qs, code } }, as);
        };

        // Typed in lower case. The next line sends the same code in capitals and finds it used, so
        // both spellings are one code.
        const Response welcome = redeem(u"welcome30"_qs, token);
        QCOMPARE(welcome.status, 200);
        QCOMPARE(welcome.json[u"benefit_days"_qs].toInt(), 30);
        QCOMPARE(redeem(u"WELCOME30"_qs, token).error(), u"promo_already_used"_qs);
        QCOMPARE(redeem(u"WELCOME30"_qs, token).status, 409);
        // Three refusals kept apart: text that cannot be a code (400), a well-formed code nobody
        // issued (404) and one whose time is over (410).
        QCOMPARE(redeem(u"not a code!"_qs, token).status, 400);
        QCOMPARE(redeem(u"NOSUCHCODE"_qs, token).status, 404);
        QCOMPARE(redeem(u"EXPIRED2020"_qs, token).status, 410);
        QCOMPARE(redeem(u"ONESHOT"_qs, token).status, 200);
        const QString second = f.signedIn(u"promo2@example.com"_qs, u"device-2"_qs);
        // The other account has not used this code before, so the refusal is about the code's
        // total number of uses. That is 410, while a repeat by the same account is 409.
        QCOMPARE(redeem(u"ONESHOT"_qs, second).status, 410);

        // The benefits add up on one paid subscription.
        QCOMPARE(f.call("GET", u"/v1/me"_qs, {}, token).text("plan"), u"pro"_qs);
        const QJsonArray subscriptions
            = f.call("GET", u"/v1/me/billing/subscription"_qs, {}, token).json[u"subscriptions"_qs].toArray();
        QCOMPARE(subscriptions.size(), 1);
        const QJsonObject subscription = subscriptions.at(0).toObject();
        QCOMPARE(subscription[u"status"_qs].toString(), u"active"_qs);
        // 30 days come from WELCOME30 and 14 from ONESHOT, 44 days or 3801600 seconds from now.
        // Were the second benefit to start today instead of following on the first, the end would
        // be earlier.
        QCOMPARE(QDateTime::fromString(subscription[u"end_at"_qs].toString(), Qt::ISODate).toSecsSinceEpoch(),
                 f.now() + (30 + 14) * 24 * 3600);
        QVERIFY(isIsoUtc(subscription[u"start_at"_qs]));

        // Once it has run out, the account is back on the free plan.
        f.advance((30 + 14) * 24 * 3600);
        // A new sign-in is needed because the first access token ran out long ago, 44 days being
        // far beyond its 900 seconds.
        const QString later = f.login(u"promo@example.com"_qs).text("access_token");
        QCOMPARE(f.call("GET", u"/v1/me"_qs, {}, later).text("plan"), u"free"_qs);
        QCOMPARE(f.call("GET", u"/v1/me/billing/subscription"_qs, {}, later)
                     .json[u"subscriptions"_qs][0][u"status"_qs]
                     .toString(),
                 u"expired"_qs);
    }

    void accountPagesHaveClientTypes()
    {
        ServiceFixture f;
        const QString token = f.signedIn(u"inviter@example.com"_qs);
        // The inviter's code goes into the friend's registration; that link is what the referral
        // page reports on.
        const QString code = f.call("GET", u"/v1/me"_qs, {}, token).text("referral_code");
        QCOMPARE(
            f.registerAccount(u"friend@example.com"_qs, u"correct horse"_qs, u"device-2"_qs, code).status,
            200);

        const Response referrals = f.call("GET", u"/v1/me/referrals"_qs, {}, token);
        expectTypes(referrals.json,
                    { { u"referral_code"_qs, QJsonValue::String },
                      { u"invited"_qs, QJsonValue::Array },
                      { u"invited_count"_qs, QJsonValue::Double },
                      { u"pending_rewards"_qs, QJsonValue::Double },
                      { u"granted_rewards"_qs, QJsonValue::Double } });
        QCOMPARE(referrals.json[u"invited_count"_qs].toInt(), 1);
        const QJsonObject invited = referrals.json[u"invited"_qs][0].toObject();
        // The inviter sees just the first letter and the domain, so the page does not give away
        // the friend's full address.
        QCOMPARE(invited[u"email"_qs].toString(), u"f***@example.com"_qs);
        QVERIFY(isIsoUtc(invited[u"created_at"_qs]));

        const Response usage = f.call("GET", u"/v1/me/usage?period=30d"_qs, {}, token);
        expectTypes(usage.json,
                    { { u"period"_qs, QJsonValue::String },
                      { u"total_bytes"_qs, QJsonValue::Double },
                      { u"quota_remaining"_qs, QJsonValue::Double },
                      { u"plan"_qs, QJsonValue::String },
                      { u"series"_qs, QJsonValue::Array } });
        const QJsonArray series = usage.json[u"series"_qs].toArray();
        // A period of 30 days has one point per day, including days without traffic.
        QCOMPARE(series.size(), 30);
        qint64 sum = 0;
        for (const QJsonValue &point : series) {
            QVERIFY(isIsoUtc(point[u"ts"_qs]));
            sum += point[u"bytes"_qs].toInteger();
        }
        // The total must be the sum of the points the client draws. Both are read as 64-bit
        // integers, since byte counts can exceed 32 bits.
        QCOMPARE(usage.json[u"total_bytes"_qs].toInteger(), sum);
        // Asking again gives the same figures, so they cannot be made up anew for each request.
        QCOMPARE(f.call("GET", u"/v1/me/usage?period=30d"_qs, {}, token).json, usage.json);

        const Response byNode = f.call("GET", u"/v1/me/usage/by-node?period=7d"_qs, {}, token);
        for (const QJsonValue &row : byNode.json[u"rows"_qs].toArray())
            expectTypes(row.toObject(),
                        { { u"node_id"_qs, QJsonValue::String },
                          { u"hostname"_qs, QJsonValue::String },
                          { u"region"_qs, QJsonValue::String },
                          { u"bytes_up"_qs, QJsonValue::Double },
                          { u"bytes_down"_qs, QJsonValue::Double },
                          { u"connections"_qs, QJsonValue::Double },
                          { u"last_seen"_qs, QJsonValue::String } });
        QCOMPARE(f.call("GET", u"/v1/me/billing/payments"_qs, {}, token).json,
                 (QJsonObject { { u"payments"_qs, QJsonArray() } }));

        const Response update = f.call("GET", u"/v1/public/updates/windows"_qs);
        expectTypes(update.json,
                    { { u"version"_qs, QJsonValue::String },
                      { u"url"_qs, QJsonValue::String },
                      { u"platform"_qs, QJsonValue::String },
                      { u"display_name"_qs, QJsonValue::String } });
    }

    // Usage follows the account's records: a new account brings a seeded history, recorded traffic
    // moves the totals, the quota and the node's row, and nothing moves on its own.
    void usageFollowsRecordedTraffic()
    {
        ServiceFixture f;
        const QString token = f.signedIn(u"usage@example.com"_qs);
        // Reads the total afresh each time, so the same expression can be used before and after
        // traffic is recorded.
        const auto total = [&](const QString &period) {
            return f.call("GET", u"/v1/me/usage?period="_qs + period, {}, token)
                .json[u"total_bytes"_qs]
                .toInteger();
        };
        const QJsonArray seeded
            = f.call("GET", u"/v1/me/usage/by-node?period=30d"_qs, {}, token).json[u"rows"_qs].toArray();
        QVERIFY(!seeded.isEmpty());
        QVERIFY(total(u"30d"_qs) > 0);
        QCOMPARE(total(u"1d"_qs), 0); // the history ends before the account was made

        // Any node with seeded traffic will do; its id is taken from the answer because a made-up
        // one would be refused.
        const QString node = seeded.first()[u"node_id"_qs].toString();
        // Read before the recording below, as the later check is on the difference and not on a
        // fixed quota.
        const qint64 quotaBefore
            = f.call("GET", u"/v1/me/usage?period=1d"_qs, {}, token).json[u"quota_remaining"_qs].toInteger();
        QCOMPARE(f.call("POST", u"/v1/devkit/usage"_qs,
                        QJsonObject {
                            { u"node_id"_qs, node }, { u"bytes_up"_qs, 1000 }, { u"bytes_down"_qs, 8000 } },
                        token)
                     .status,
                 202);
        // 1000 bytes up and 8000 down count together. The day's total was 0 before, so 9000 is
        // exactly the recorded traffic.
        QCOMPARE(total(u"1d"_qs), 9000);
        const QJsonObject today = f.call("GET", u"/v1/me/usage?period=1d"_qs, {}, token).json;
        // A free account's quota shrinks by what was used; a paid one has none.
        QCOMPARE(today[u"quota_remaining"_qs].toInteger(),
                 quotaBefore < 0 ? quotaBefore : quotaBefore - 9000);
        qint64 inSeries = 0;
        for (const QJsonValue &point : today[u"series"_qs].toArray())
            inSeries += point[u"bytes"_qs].toInteger();
        QCOMPARE(inSeries, 9000);
        const QJsonArray rows
            = f.call("GET", u"/v1/me/usage/by-node?period=1d"_qs, {}, token).json[u"rows"_qs].toArray();
        // The seeded history lies outside this period, so the node with today's traffic is the
        // only row.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first()[u"node_id"_qs].toString(), node);
        QCOMPARE(rows.first()[u"bytes_down"_qs].toInteger(), 8000);

        const Response unknown = f.call(
            "POST", u"/v1/devkit/usage"_qs,
            QJsonObject { { u"node_id"_qs, u"nowhere"_qs }, { u"bytes_up"_qs, 1 }, { u"bytes_down"_qs, 1 } },
            token);
        // A report for an unknown node is refused whole: the total stays at 9000 instead of
        // gaining the 2 bytes.
        QCOMPARE(unknown.status, 400);
        QCOMPARE(total(u"1d"_qs), 9000);
        // Another account's figures are its own.
        const QString other = f.signedIn(u"other@example.com"_qs, u"device-2"_qs);
        QCOMPARE(f.call("GET", u"/v1/me/usage?period=1d"_qs, {}, other).json[u"total_bytes"_qs].toInteger(),
                 0);
    }

    void webHandoffIsSingleUse()
    {
        ServiceFixture f;
        const QString token = f.signedIn(u"w@example.com"_qs);
        const Response handoff
            = f.call("POST", u"/v1/auth/web-handoff"_qs, { { u"return_to"_qs, u"/app/billing"_qs } }, token);
        QCOMPARE(handoff.status, 200);
        expectTypes(handoff.json,
                    { { u"handoff_url"_qs, QJsonValue::String }, { u"ttl_seconds"_qs, QJsonValue::Double } });
        const QString url = handoff.text("handoff_url");
        QVERIFY(url.startsWith(f.baseUrl()));
        // call() puts the base address in front of its path, so that part is cut off the link
        // first.
        const QString path = url.mid(f.baseUrl().size());
        // Opened without a token, as a browser would do it: the link itself carries the right to
        // sign in. For that reason it works once and is refused with 410 the second time.
        QCOMPARE(f.call("GET", path).status, 200);
        QCOMPARE(f.call("GET", path).status, 410);

        // Only paths on the web account's own origin.
        QCOMPARE(
            f.call("POST", u"/v1/auth/web-handoff"_qs, { { u"return_to"_qs, u"//evil.example/x"_qs } }, token)
                .status,
            400);
    }

    void supportTickets()
    {
        ServiceFixture f;
        const QString token = f.signedIn(u"help@example.com"_qs);
        const QJsonObject ticket { { u"subject"_qs, u"[Connection] cannot connect"_qs },
                                   { u"category"_qs, u"connection"_qs },
                                   { u"body"_qs, u"It times out."_qs },
                                   { u"anonymous"_qs, true },
                                   { u"context"_qs, QJsonObject { { u"platform"_qs, u"windows"_qs } } },
                                   { u"logs"_qs, u"line 1\nline 2"_qs } };
        const Response created = f.call("POST", u"/v1/support/tickets"_qs, ticket, token);
        QCOMPARE(created.status, 201);
        // The id is a string for use in paths, while the number is numeric and must not arrive as
        // text.
        QVERIFY(created.json[u"number"_qs].isDouble());
        const QString id = created.text("id");

        const Response listed = f.call("GET", u"/v1/support/tickets?status=all"_qs, {}, token);
        const QJsonArray tickets = listed.json[u"tickets"_qs].toArray();
        QCOMPARE(tickets.size(), 1);
        expectTypes(tickets.at(0).toObject(),
                    { { u"id"_qs, QJsonValue::String },
                      { u"number"_qs, QJsonValue::Double },
                      { u"subject"_qs, QJsonValue::String },
                      { u"status"_qs, QJsonValue::String },
                      { u"updated_at"_qs, QJsonValue::String },
                      { u"channel"_qs, QJsonValue::String },
                      { u"category"_qs, QJsonValue::String } });

        const QString ticketPath = u"/v1/support/tickets/"_qs + id;
        QCOMPARE(
            f.call("POST", ticketPath + u"/messages"_qs, { { u"body"_qs, u"Any news?"_qs } }, token).status,
            201);
        const Response thread = f.call("GET", ticketPath, {}, token);
        QCOMPARE(thread.json[u"ticket"_qs][u"id"_qs].toString(), id);
        const QJsonArray messages = thread.json[u"messages"_qs].toArray();
        // The thread runs from oldest to newest. The text sent when the ticket was made is its
        // first message, and the later reply is its last.
        QCOMPARE(messages.first()[u"author_type"_qs].toString(), u"user"_qs);
        QCOMPARE(messages.first()[u"body"_qs].toString(), u"It times out."_qs);
        QCOMPARE(messages.last()[u"body"_qs].toString(), u"Any news?"_qs);

        // Copies the valid ticket and changes one field, so the 400 can only be about the
        // category.
        QJsonObject badCategory = ticket;
        badCategory.insert(u"category"_qs, u"complaint"_qs);
        QCOMPARE(f.call("POST", u"/v1/support/tickets"_qs, badCategory, token).status, 400);

        // Tickets are private to their account.
        const QString other = f.signedIn(u"other@example.com"_qs, u"device-2"_qs);
        // 404 for reading and for writing alike, so another account does not even learn that the
        // ticket exists.
        QCOMPARE(f.call("GET", ticketPath, {}, other).status, 404);
        QCOMPARE(f.call("POST", ticketPath + u"/messages"_qs, { { u"body"_qs, u"hi"_qs } }, other).status,
                 404);

        const Response report = f.call("POST", u"/v1/support/client-errors"_qs,
                                       { { u"message"_qs, u"connect failed"_qs },
                                         { u"server_addr"_qs, u"127.0.0.1:1"_qs },
                                         { u"client_version"_qs, u"quorvi-windows/0.1.0"_qs },
                                         { u"platform"_qs, u"windows"_qs } },
                                       token);
        // 202 says that the report was taken in; unlike a ticket, nothing is created that the
        // client could look up.
        QCOMPARE(report.status, 202);
    }

    void requestsTooLargeOrUnframedAreRefusedUnread_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        // These heads go out byte for byte, without the fixture's base address, so the path has to
        // include /api.
        const QByteArray login
            = "POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
        // The general limit is 64 KiB: 65537 is 65536 plus one, the smallest length that has to be
        // refused.
        QTest::newRow("declared body over the limit") << login + "Content-Length: 65537\r\n\r\n"
                                                      << 413 << u"payload_too_large"_qs;
        // Ten thousand million does not fit into 32 bits, so the length must be read into a wider
        // type before it is compared.
        QTest::newRow("huge declared body") << login + "Content-Length: 10000000000\r\n\r\n"
                                            << 413 << u"payload_too_large"_qs;
        // 8388609 is 8 MiB plus one byte. Tickets may be larger than other requests because they
        // carry logs, but they have a limit too.
        QTest::newRow("ticket over its own limit")
            << QByteArray("POST /api/v1/support/tickets HTTP/1.1\r\nContent-Length: 8388609\r\n\r\n") << 413
            << u"payload_too_large"_qs;
        // A chunked body does not say in advance how long it will be, so its size cannot be judged
        // from the head. It is refused with 411.
        QTest::newRow("chunked body") << login + "Transfer-Encoding: chunked\r\n\r\n"
                                      << 411 << u"length_required"_qs;
        // With two different lengths it is unclear where the body ends and the next request
        // begins, so neither may be picked.
        QTest::newRow("two different lengths") << login + "Content-Length: 10\r\nContent-Length: 20\r\n\r\n"
                                               << 400 << u"bad_request"_qs;
        // A lenient number parser would read this as 1000, but a Content-Length consists of digits
        // alone.
        QTest::newRow("length that is no number") << login + "Content-Length: 1e3\r\n\r\n"
                                                  << 400 << u"bad_request"_qs;
        // 40 KiB without the blank line that ends a head. The service has to refuse while still
        // reading, since waiting for the end would let the buffer grow without bound.
        QTest::newRow("head that never ends")
            << "GET /api/v1/locations HTTP/1.1\r\nX-Filler: " + QByteArray(40 * 1024, 'a') << 431
            << u"headers_too_large"_qs;
    }

    void requestsTooLargeOrUnframedAreRefusedUnread()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, status);
        QFETCH(QString, error);
        // Keeps the time short for which the service stays on after a refusal, so the wait for the
        // close below is short too.
        ServiceFixture f([](ServiceOptions &options) { options.requests.lingerMs = 100; });
        RawClient client;
        QVERIFY(client.open(f.service().port()));
        // Only the head: the answer must not wait for a body.
        client.send(head);
        QVERIFY2(client.awaitAnswer(), client.received().constData());
        QCOMPARE(client.status(), status);
        QCOMPARE(client.error(), error);
        QCOMPARE(client.header("Content-Type"), QByteArray("application/json"));
        // The unread body would otherwise be taken for the next request on this connection, so the
        // connection cannot be kept.
        QCOMPARE(client.header("Connection"), QByteArray("close"));
        // Whatever the client still sends is dropped, and the service closes the connection.
        client.send(QByteArray(4096, 'x'));
        QVERIFY(client.awaitClose());
        QCOMPARE(f.call("GET", u"/v1/locations"_qs).status, 200);
    }

    void bodiesUpToTheLimitAreServed()
    {
        ServiceFixture f;
        // Just under the limit: read and answered as usual.
        const QByteArray fits = paddedBody(
            { { u"email"_qs, u"nobody@example.com"_qs }, { u"password"_qs, u"correct horse"_qs } },
            64 * 1024 - 100);
        // 401 and not 400 or 413: the body of 65436 bytes was read whole, decoded and checked
        // against the accounts.
        QCOMPARE(f.raw("POST", u"/v1/auth/login"_qs, fits).status, 401);
        // Just over it, through the client's own HTTP stack: the answer still arrives.
        const QByteArray over = paddedBody({ { u"email"_qs, u"nobody@example.com"_qs } }, 64 * 1024 + 100);
        // This body has 65636 bytes. QNetworkAccessManager is still sending when the refusal
        // comes; if the service closed too early, the client would report a broken connection in
        // place of the 413.
        const Response tooLarge = f.raw("POST", u"/v1/auth/login"_qs, over);
        QCOMPARE(tooLarge.status, 413);
        QCOMPARE(tooLarge.error(), u"payload_too_large"_qs);

        // A ticket may carry a log tail well beyond the general limit.
        const QString token = f.signedIn(u"logs@example.com"_qs);
        QString logs;
        // Adds numbered lines until more than 300 * 1024 characters are reached, over four times
        // the general limit and far below the 8 MiB for tickets.
        for (int line = 0; logs.size() < 300 * 1024; ++line)
            logs += u"2026-01-01T00:00:00 [tunnel_provider] line %1 of the log\n"_qs.arg(line);
        const Response ticket = f.call("POST", u"/v1/support/tickets"_qs,
                                       { { u"subject"_qs, u"Slow"_qs },
                                         { u"category"_qs, u"connection"_qs },
                                         { u"body"_qs, u"It is slow."_qs },
                                         { u"logs"_qs, logs } },
                                       token);
        QCOMPARE(ticket.status, 201);
    }

    void stalledRequestsAreClosed_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("connection that says nothing") << QByteArray();
        QTest::newRow("head cut short") << QByteArray("POST /api/v1/auth/login HTTP/1.1\r\nContent-Len");
        // Announces 60 bytes and sends 9, so the service is left waiting for the other 51.
        QTest::newRow("body cut short")
            << QByteArray("POST /api/v1/auth/login HTTP/1.1\r\nContent-Length: 60\r\n\r\n{\"email\":");
    }

    void stalledRequestsAreClosed()
    {
        QFETCH(QByteArray, sent);
        // A short limit keeps the test quick; each row has to run into it.
        ServiceFixture f([](ServiceOptions &options) { options.requests.requestTimeoutMs = 200; });
        RawClient client;
        QVERIFY(client.open(f.service().port()));
        // For the first row this sends nothing, so the time must already be counted from the
        // opening of the connection.
        client.send(sent);
        QVERIFY(client.awaitClose());
        // The client is told why before the connection closes. The answer can still be read here
        // because awaitClose collects what arrives until the end.
        QCOMPARE(client.status(), 408);
        QCOMPARE(client.error(), u"request_timeout"_qs);
        QCOMPARE(f.call("GET", u"/v1/locations"_qs).status, 200);
    }

    void keptConnectionsServeRequestAfterRequest()
    {
        // The same limit as in the test above, so both the idle pause and the split request below
        // are measured against 200 ms.
        ServiceFixture f([](ServiceOptions &options) { options.requests.requestTimeoutMs = 200; });
        RawClient client;
        QVERIFY(client.open(f.service().port()));
        const QByteArray body = R"({"email":"nobody@example.com","password":"correct horse"})";
        // The length is taken from the body itself. One byte too many would leave the service
        // waiting, and one too few would spill into the following request.
        const QByteArray request = "POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        client.send(request);
        QVERIFY(client.awaitAnswer());
        QCOMPARE(client.status(), 401);
        // Idle time between requests is not limited.
        QTest::qWait(400);
        // The next request comes in two pieces, well within the time-out.
        client.clear();
        // The first 40 bytes end just after "Host: ", in the middle of the head. The rest follows
        // 50 ms later, so the service has to keep the first piece and join the two. Without the
        // clear() before this, awaitAnswer would be satisfied at once by the old answer.
        client.send(request.left(40));
        QTest::qWait(50);
        client.send(request.mid(40));
        QVERIFY(client.awaitAnswer());
        QCOMPARE(client.status(), 401);
    }

    void restartKeepsAccountsAndNodePorts()
    {
        ServiceFixture f;
        const Response session = f.registerAccount(u"keep@example.com"_qs);
        const QString token = session.text("access_token");
        QCOMPARE(f.call("PUT", u"/v1/me/policy"_qs, { { u"disabled"_qs, true } }, token).status, 200);
        // Taken before the restart; the nodes listen on ports that have to be the same afterwards.
        const QHash<QString, QString> hostsBefore = catalogueHosts(f);

        // The new run has to find accounts, sessions and policies in the stored data. The access
        // token and the refresh token used below were both issued before it.
        f.restart();
        QCOMPARE(f.login(u"keep@example.com"_qs).status, 200);
        QCOMPARE(f.call("GET", u"/v1/me/policy"_qs, {}, token).json[u"disabled"_qs].toBool(), true);
        QCOMPARE(
            f.call("POST", u"/v1/auth/refresh"_qs, { { u"refresh_token"_qs, session.text("refresh_token") } })
                .status,
            200);
        // Configurations a client saved keep pointing at live nodes.
        QCOMPARE(catalogueHosts(f), hostsBefore);
    }

    void executableAnnouncesItsAddress()
    {
        QTemporaryDir dir;
        QProcess process;
        process.setProgram(QStringLiteral(QUORVI_ACCOUNT_SERVICE_EXE));
        // Port 0 lets the system choose a free one, so the test cannot collide with a running
        // service; the real port is learnt from the output. The low iteration count makes password
        // hashing quick.
        process.setArguments({ u"--port"_qs, u"0"_qs, u"--db"_qs, dir.filePath(u"service.db"_qs),
                               u"--pbkdf2-iterations"_qs, u"1000"_qs });
        process.start();
        QVERIFY(process.waitForStarted());
        QByteArray output;
        // Output may arrive in pieces, so it is collected until a line is whole. waitForReadyRead
        // returns false when the process ends or 30 seconds pass without output, which ends the
        // loop. Blocking is fine here because this service runs in a process of its own.
        while (!output.contains('\n') && process.waitForReadyRead(30000))
            output += process.readAllStandardOutput();
        // Other programs read this line to find the service, so its form is checked from the very
        // first character: nothing may be printed before it. The first group is the base address
        // and the second the port.
        const auto match = QRegularExpression(u"^listening on (http://127\\.0\\.0\\.1:(\\d+)/api)\n"_qs)
                               .match(QString::fromUtf8(output));
        QVERIFY2(match.hasMatch(), output.constData());
        QVERIFY(match.captured(2).toInt() > 0);

        QNetworkAccessManager nam;
        nam.setProxy(QNetworkProxy::NoProxy);
        // The announced address is used as it stands, which shows that it leads to a working
        // service and already includes /api.
        QNetworkRequest request(QUrl(match.captured(1) + u"/v1/locations"_qs));
        request.setTransferTimeout(30000);
        QNetworkReply *reply = nam.get(request);
        // Connecting after get() loses nothing, since the reply finishes through the event loop,
        // and that runs only in the wait below.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(30000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        delete reply;

        // Asks the process to end and waits for it, so it no longer uses the database when the
        // temporary directory is removed.
        process.terminate();
        QVERIFY(process.waitForFinished());
    }
};

// No window is needed, so the tests run without a GUI application; the event loop it still
// provides carries both the service and its clients.
QTEST_GUILESS_MAIN(TestAccountService)
#include "tst_account_service.moc"
