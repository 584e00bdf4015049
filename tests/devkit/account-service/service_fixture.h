/*
 * Starts the account service inside the test process and gives tests short calls for its HTTP
 * interface. A request goes from call() or a sign-in helper through raw(), which runs an event
 * loop until the reply is finished and copies it into a Response. The service lives in the same
 * thread, so that loop is also what lets it answer. Service and fixture share one clock value,
 * which moves only through advance() and survives restart(). Both constructors end in start(),
 * which turns the stored settings into ServiceOptions.
 */
#pragma once

// An in-process development account service on a free loopback port with a temporary database,
// a clock the test moves by hand, and a small blocking HTTP helper around QNetworkAccessManager.

#include "account_service.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace quorvi::devkit::testing {

// What a test may look at after the reply object is gone. The status stays 0 when no HTTP answer
// came, and json is empty when the body is no JSON object, so error() and text() then give empty
// strings.
struct Response
{
    int status = 0;
    QByteArray body;
    QJsonObject json;
    QByteArray etag;
    QByteArray contentType;
    QByteArray retryAfter;

    QString error() const { return json.value(u"error"_qs).toString(); }
    QString text(const char *key) const { return json.value(QLatin1String(key)).toString(); }
};

class ServiceFixture
{
public:
    static constexpr qint64 kStart = 1'750'000'000; // a fixed moment, so no test depends on today

    // An empty databasePath means a file in the fixture's own temporary directory. Pass a path to
    // let two fixtures, one after the other, open the same database.
    explicit ServiceFixture(int accessTtl = 900, int deviceLimit = 5, const QString &databasePath = {})
        : m_databasePath(databasePath.isEmpty() ? m_dir.filePath(u"accounts.db"_qs) : databasePath)
        , m_accessTtl(accessTtl)
        , m_deviceLimit(deviceLimit)
    {
        m_nam.setProxy(QNetworkProxy::NoProxy); // loopback only, whatever the environment says
        start();
    }

    // A service with some of its options changed (time-outs, limits).
    explicit ServiceFixture(std::function<void(ServiceOptions &)> adjust)
        : m_databasePath(m_dir.filePath(u"accounts.db"_qs))
        , m_accessTtl(900)
        , m_deviceLimit(5)
        , m_adjust(std::move(adjust))
    {
        m_nam.setProxy(QNetworkProxy::NoProxy);
        start();
    }

    // Stops the service and starts a new one on the same database file.
    void restart()
    {
        // The old service is destroyed before the new one is built, so the two do not have the
        // database file and the node ports in use together.
        m_service.reset();
        start();
    }

    // The reference is good until restart(), which replaces the object.
    AccountService &service() { return *m_service; }
    QString baseUrl() const { return m_service->baseUrl(); }
    // Takes effect in the running service at once, because its clock reads the same value.
    void advance(qint64 seconds) { *m_now += seconds; }
    qint64 now() const { return *m_now; }

    // The body is sent with POST and PUT only; for other methods it is dropped. An omitted body on
    // a POST still goes out as an empty JSON object, which is valid input.
    Response call(const QByteArray &method, const QString &path, const QJsonObject &body = {},
                  const QString &token = {}, const QByteArray &ifNoneMatch = {})
    {
        const bool withBody = method == "POST" || method == "PUT";
        return raw(method, path, withBody ? QJsonDocument(body).toJson(QJsonDocument::Compact) : QByteArray(),
                   token, ifNoneMatch);
    }

    // Sends the bytes as they are, so a test can use broken JSON or a body of exact size. An empty
    // token or tag means that the header is left out.
    Response raw(const QByteArray &method, const QString &path, const QByteArray &body,
                 const QString &token = {}, const QByteArray &ifNoneMatch = {})
    {
        QNetworkRequest request(QUrl(baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_qs);
        // Answers must come from the service and not from a cache, or the checks on 304 and entity
        // tags would prove nothing.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setTransferTimeout(30000); // a hang fails the test instead of stalling the run
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        if (!ifNoneMatch.isEmpty())
            request.setRawHeader("If-None-Match", ifNoneMatch);
        QNetworkReply *reply = m_nam.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Entering the loop after the reply has finished would miss the signal and never return.
        if (!reply->isFinished())
            loop.exec();
        Response response;
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.body = reply->readAll();
        response.json = QJsonDocument::fromJson(response.body).object();
        response.etag = reply->rawHeader("ETag");
        response.contentType = reply->rawHeader("Content-Type");
        response.retryAfter = reply->rawHeader("Retry-After");
        reply->deleteLater();
        return response;
    }

    // Identity keys as the client appends them to every sign-in body.
    static QJsonObject signInBody(QJsonObject body, const QString &deviceId)
    {
        body.insert(u"device_label"_qs, u"Windows"_qs);
        body.insert(u"language"_qs, u"en"_qs);
        body.insert(u"device_id"_qs, deviceId);
        body.insert(u"platform"_qs, u"windows"_qs);
        body.insert(u"hw_id_kind"_qs, u"cookie"_qs);
        return body;
    }

    Response registerAccount(const QString &email, const QString &password = u"correct horse"_qs,
                             const QString &deviceId = u"device-1"_qs, const QString &referralCode = {})
    {
        return call("POST", u"/v1/auth/register"_qs,
                    signInBody({ { u"email"_qs, email },
                                 { u"password"_qs, password },
                                 { u"referral_code"_qs, referralCode } },
                               deviceId));
    }

    Response login(const QString &email, const QString &password = u"correct horse"_qs,
                   const QString &deviceId = u"device-1"_qs)
    {
        return call("POST", u"/v1/auth/login"_qs,
                    signInBody({ { u"email"_qs, email }, { u"password"_qs, password } }, deviceId));
    }

    // A new e-mail account; its access token.
    QString signedIn(const QString &email, const QString &deviceId = u"device-1"_qs)
    {
        const Response reply = registerAccount(email, u"correct horse"_qs, deviceId);
        if (reply.status != 200)
            qWarning() << "registration failed:" << reply.status << reply.body;
        return reply.text("access_token");
    }

private:
    void start()
    {
        ServiceOptions options;
        options.databasePath = m_databasePath;
        options.store.accessTtlSeconds = m_accessTtl;
        options.store.deviceLimit = m_deviceLimit;
        // A low count, so that the many registrations and logins in the tests stay quick.
        options.store.pbkdf2Iterations = 1000;
        // The lambda keeps its own shared pointer to the clock value, so each service made by
        // start() sees the same time, also after a restart.
        options.store.clock = [now = m_now] { return *now; };
        // Applied last, so a test can override any of the settings above.
        if (m_adjust)
            m_adjust(options);
        m_service = std::make_unique<AccountService>(options);
        // Without a service no test can go on, so the whole run ends here with the reason.
        if (!m_service->start())
            qFatal("cannot start the account service: %s", qPrintable(m_service->errorString()));
    }

    // Declared first, so it is removed last, after the service that has a database open in it;
    // m_databasePath is also initialised from it.
    QTemporaryDir m_dir;
    QString m_databasePath;
    int m_accessTtl;
    int m_deviceLimit;
    std::function<void(ServiceOptions &)> m_adjust;
    std::shared_ptr<qint64> m_now = std::make_shared<qint64>(kStart);
    QNetworkAccessManager m_nam;
    // Declared last and therefore destroyed first, while the directory and the settings still
    // exist.
    std::unique_ptr<AccountService> m_service;
};

} // namespace quorvi::devkit::testing
