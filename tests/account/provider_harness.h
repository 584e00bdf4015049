/*
 * Answers an account client's requests in process and supplies the stores, clock and callbacks an
 * AccountProvider is built with, so a test decides what the client sees. A request enters
 * ScriptedService through the callback its constructor installs and is answered by the test's
 * `handler`, else by a script for its route, else by a built-in default. Surroundings owns what
 * its options() points to, so it must outlive each provider made from them. On the way down the
 * provider goes first, then settle() runs, then the surroundings and the service go.
 */
#pragma once

// What the account model's tests share: a recording server that answers like the account service
// (scripted replies per route, rotating sessions on refresh), in-memory stores, a manual clock, a
// device identity without the keychain, and the model's options wired to all of them.

#include "account/account_provider.h"
#include "account/device_id.h"
#include "account/user_agent_client.h"
#include "core/async.h"
#include "recording_server.h"
#include "support/fake_engine_bridge.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace harness {

using namespace quorvi;

inline QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

inline QByteArray json(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// `expiresIn` is a lifetime that the receiver has to add to its own clock, unlike
// Surroundings::session, which already yields an absolute time.
inline CannedReply sessionReply(const QString &access, const QString &refresh, int expiresIn = 900)
{
    return CannedReply::json(200,
                             { { u"access_token"_qs, access },
                               { u"refresh_token"_qs, refresh },
                               { u"expires_in"_qs, expiresIn } });
}

// Only `issuedAt` varies: `expires_at` stays fixed, one day after the default issue time, so a
// later `issuedAt` shortens the validity instead of shifting it.
inline QJsonObject tunnelConfig(const QJsonArray &nodes, const QString &issuedAt = u"2026-03-01T10:00:00Z"_qs)
{
    return { { u"tunnel"_qs,
               QJsonObject { { u"user_id"_qs, u"user-1"_qs }, { u"psk"_qs, u"psk-secret-1"_qs } } },
             { u"nodes"_qs, nodes },
             { u"issued_at"_qs, issuedAt },
             { u"expires_at"_qs, u"2026-03-02T10:00:00Z"_qs },
             { u"policy_disabled"_qs, false },
             { u"policy_overlay"_qs, QJsonArray() } };
}

inline QJsonObject node(const QString &host, const QString &hostname = u"edge.example"_qs)
{
    return { { u"host"_qs, host }, { u"hostname"_qs, hostname } };
}

// A recording server that answers the routes the account model uses. Scripted replies for a route
// ("GET /v1/me/devices") are used in order, the last one again and again; `handler` may answer
// anything first.
class ScriptedService
{
public:
    ScriptedService()
    {
        // The server keeps a callback to this very object, so the object must stay at one address
        // for as long as the server can call it.
        m_server.setHandler([this](const RecordedRequest &request) { return answer(request); });
    }

    QString baseUrl() const { return m_server.baseUrl(); }
    RecordingServer &server() { return m_server; }

    // Replaces whatever was scripted for the route before, including replies not yet used. An
    // empty list brings the default answer back.
    void script(const QByteArray &route, QList<CannedReply> replies) { m_scripts.insert(route, replies); }
    // Returning nullopt passes the request on to the scripts and defaults, so a handler can
    // observe a request without answering it.
    std::function<std::optional<CannedReply>(const RecordedRequest &)> handler;
    QJsonObject config = tunnelConfig({ node(u"127.0.0.1:4001"_qs) });
    // The quotes belong to the tag. A test that changes `config` must change this too, or a client
    // that sends the old tag gets a 304 and never sees the new configuration.
    QByteArray configTag = "\"c1\"";

    static QByteArray routeOf(const RecordedRequest &request)
    {
        return request.method + ' ' + request.path();
    }
    QList<QByteArray> routes() const
    {
        QList<QByteArray> out;
        for (const RecordedRequest &request : m_server.requests()) {
            out.append(routeOf(request));
        }
        return out;
    }
    QList<RecordedRequest> requests(const QByteArray &route) const
    {
        QList<RecordedRequest> out;
        for (const RecordedRequest &request : m_server.requests()) {
            if (routeOf(request) == route) {
                out.append(request);
            }
        }
        return out;
    }
    int count(const QByteArray &route) const { return int(requests(route).size()); }
    // Scripts, `config` and the rotation count are left alone, so a refresh after a clear
    // continues the numbering.
    void clear() { m_server.clear(); }

private:
    CannedReply answer(const RecordedRequest &request)
    {
        if (handler) {
            if (std::optional<CannedReply> reply = handler(request)) {
                return *reply;
            }
        }
        const QByteArray route = routeOf(request);
        auto scripted = m_scripts.find(route);
        if (scripted != m_scripts.end() && !scripted->isEmpty()) {
            // With replies A and B, the first request takes A out of the list; B is then the only
            // one left and is returned without being removed, so it answers each later request.
            return scripted->size() > 1 ? scripted->takeFirst() : scripted->first();
        }
        if (route == "POST /v1/auth/refresh") {
            // Counted before use, so the first refresh gives a2 and r2, which differ from a first
            // session named a1 and r1. A refresh answered by the handler or a script does not
            // advance the count.
            ++m_rotation;
            return sessionReply(u"a%1"_qs.arg(m_rotation + 1), u"r%1"_qs.arg(m_rotation + 1));
        }
        if (route == "GET /v1/me") {
            return CannedReply::json(200,
                                     { { u"account_id"_qs, u"acc-1"_qs },
                                       { u"email"_qs, u"user@example.com"_qs },
                                       { u"plan"_qs, u"pro"_qs },
                                       { u"email_verified"_qs, true },
                                       { u"device_count"_qs, 2 },
                                       { u"account_number"_qs, u"K7M3-XQYA"_qs } });
        }
        if (route == "GET /v1/me/config") {
            // The comparison is exact, and a match gets an empty body, so the client must still
            // hold the configuration it fetched with this tag.
            if (request.header("If-None-Match") == configTag) {
                return { 304, {} };
            }
            CannedReply reply = CannedReply::json(200, config);
            reply.headers.append({ "ETag", configTag });
            return reply;
        }
        if (route == "GET /v1/locations") {
            return CannedReply::json(200, { { u"countries"_qs, QJsonArray() } });
        }
        if (route == "POST /v1/auth/logout" || request.method == "DELETE" || request.method == "PUT") {
            return CannedReply::json(200, {});
        }
        if (route == "GET /v1/me/devices") {
            return CannedReply::json(200, { { u"devices"_qs, QJsonArray() } });
        }
        if (route == "GET /v1/me/sessions") {
            return CannedReply::json(200, { { u"sessions"_qs, QJsonArray() } });
        }
        // An unforeseen route succeeds as well, so a test that must rule out a request has to
        // check routes() or count().
        return CannedReply::json(200, {});
    }

    RecordingServer m_server;
    QHash<QByteArray, QList<CannedReply>> m_scripts;
    int m_rotation = 0;
};

// The account model's surroundings, fresh for each test.
struct Surroundings
{
    MemoryPreferences preferences;
    MemorySecureStore secure;
    // Noon in local time, as no time zone is given.
    ManualClock clock { QDateTime(QDate(2026, 3, 1), QTime(12, 0)) };
    // Kept apart from `secure`, so what the device identity stores does not appear among the
    // account's values.
    MemorySecureStore deviceStore;
    // Holds on to `deviceStore`, which must therefore be declared above it: members are built in
    // this order and destroyed in reverse.
    DeviceIdService deviceIds { deviceStore, [] { return u"machine-1"_qs; }, u"windows"_qs };
    QTemporaryDir supportDir;
    FakeEngineBridge engine;
    // The policies the account handed over, in order: each configuration's switch and overlay.
    QList<std::pair<bool, QJsonArray>> policies;

    static AccountProvider::ClientFactory loopbackClients()
    {
        return [](std::chrono::milliseconds headTimeout) {
            auto nam = std::make_unique<QNetworkAccessManager>();
            // Connects directly, so a proxy configured on the machine cannot come between the
            // client and the loopback server.
            nam->setProxy(QNetworkProxy::NoProxy);
            return std::make_unique<UserAgentClient>(std::move(nam), headTimeout);
        };
    }

    AccountProvider::Options options(const QString &baseUrl)
    {
        AccountProvider::Options o;
        o.clientFactory = loopbackClients();
        o.clock = &clock;
        o.deviceIds = &deviceIds;
        o.defaultBaseUrl = baseUrl;
        o.supportDirectory = supportDir.path();
        // Appends to this object's list, so the callback is valid only while these surroundings
        // exist.
        o.policyHandOver = [this](const AccountConfig::Policy &policy) {
            policies.append({ policy.disabled, policy.overlay });
        };
        o.rejectionHolds = AccountProvider::engineRejectionCheck(engine);
        o.logoutTimeout = std::chrono::milliseconds(200);
        return o;
    }

    // Measured from the manual clock: 900 seconds at 12:00 expire at 12:15, and a negative number
    // gives a session that has already expired.
    Session session(const QString &access, const QString &refresh, int secondsLeft = 900) const
    {
        return { access, refresh, clock.now().addSecs(secondsLeft) };
    }
};

// Records the change signals an object (the account model) emits, by name.
class SignalLog
{
public:
    explicit SignalLog(const QObject *object)
    {
        const QMetaObject *meta = object->metaObject();
        // Starting at methodOffset() leaves out inherited signals such as QObject's `destroyed`;
        // only those the object's own class declares are recorded.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal) {
                // A QSignalSpy cannot be moved, so each sits behind a pointer that the vector can
                // move as it grows.
                m_spies.emplace_back(method.name(), std::make_unique<QSignalSpy>(object, method));
            }
        }
    }

    // The names of the signals emitted so far, each as often as it was emitted, sorted.
    QStringList emitted() const
    {
        QStringList names;
        for (const auto &[name, spy] : m_spies) {
            for (qsizetype i = 0; i < spy->count(); ++i) {
                names.append(QString::fromLatin1(name));
            }
        }
        // Sorting makes the result independent of the order of emission: b, a, b gives a, b, b.
        names.sort();
        return names;
    }
    int count(const char *name) const { return int(emitted().count(QLatin1String(name))); }
    void clear()
    {
        for (auto &[name, spy] : m_spies) {
            spy->clear();
        }
    }

private:
    std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> m_spies;
};

// Lets coroutines that outlived their model finish against stores that still exist.
inline void settle()
{
    // qWait keeps the event loop running for these 20 milliseconds, which pending coroutines need
    // in order to resume; a plain sleep would leave them suspended.
    QTest::qWait(20);
}

} // namespace harness
