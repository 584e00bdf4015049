#include "account/user_agent_client.h"

#include "account/account_errors.h"
#include "account/user_agent.h"
#include "core/async.h"

#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTimer>

namespace quorvi {

namespace {

bool headArrived(const QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

// Whether the reply ended without a complete HTTP answer. Statuses outside 2xx also set an error on
// the reply (ContentNotFoundError for 404, ...): those are answers, not transport failures.
bool failedInTransport(const QNetworkReply *reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::NoError) {
        return false;
    }
    // An error without a status means that no answer came at all, as when the connection is
    // refused or the host is not found.
    if (!headArrived(reply)) {
        return true;
    }
    // Errors of the connection and the proxy (below 200) or a broken message, after the head.
    return error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ProtocolFailure;
}

// Set on a reply whose server certificate the TLS layer refused (see send()).
constexpr char kCertificateRefused[] = "quorvi_certificate_refused";

TransportException transportError(const QNetworkReply *reply)
{
    // The certificate's faults are in the error text (and so in the log); the exception says only
    // that it was the certificate.
    return TransportException(reply->error(), reply->errorString(), reply->request().url(),
                              reply->property(kCertificateRefused).toBool());
}

// Plain http carries tokens and passwords in the clear: it is only for a development service on
// this machine.
bool isAllowedTarget(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https") {
        return !url.host().isEmpty();
    }
    if (scheme != u"http") {
        return false;
    }
    const QString host = url.host();
    return host.compare(u"localhost", Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

} // namespace

QByteArray HttpResponse::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        // The first match wins when a name occurs more than once.
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

UserAgentClient::UserAgentClient(std::unique_ptr<QNetworkAccessManager> inner,
                                 std::chrono::milliseconds headTimeout,
                                 std::chrono::milliseconds totalTimeout, qint64 maxBodySize)
    : m_inner(inner ? std::move(inner) : std::make_unique<QNetworkAccessManager>())
    , m_headTimeout(headTimeout)
    , m_totalTimeout(totalTimeout)
    , m_maxBodySize(maxBodySize)
{
}

UserAgentClient::~UserAgentClient() = default;

QString UserAgentClient::timeoutMessage(std::chrono::milliseconds limit)
{
    // Whole seconds are shown as such: 15000 ms gives "15s", 1500 ms gives "1500ms".
    const QString amount = limit.count() % 1000 == 0 ? QStringLiteral("%1s").arg(limit.count() / 1000)
                                                     : QStringLiteral("%1ms").arg(limit.count());
    return QStringLiteral("request timed out after %1 \u2014 check network / DNS").arg(amount);
}

QCoro::Task<ReplyPtr> UserAgentClient::send(QNetworkRequest request, QByteArray method, QByteArray body)
{
    if (!isAllowedTarget(request.url())) {
        throw TransportException(QNetworkReply::ProtocolUnknownError,
                                 QStringLiteral("refused: only https (or http to this machine) is used"),
                                 request.url());
    }
    if (!request.hasRawHeader("User-Agent") && !request.header(QNetworkRequest::UserAgentHeader).isValid()) {
        request.setRawHeader("User-Agent", UserAgent::value().toUtf8());
    }
    if (!request.attribute(QNetworkRequest::RedirectPolicyAttribute).isValid()) {
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::SameOriginRedirectPolicy);
    }

    ReplyPtr reply(m_inner->sendCustomRequest(request, method, body));
    // Told only for the certificate's checks (unknown issuer, another host's name, expired, …),
    // never for other handshake failures; the errors are not ignored, so the request then fails.
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, reply.get(),
                     [raw = reply.get()] { raw->setProperty(kCertificateRefused, true); });
    // Until the reply's head has arrived or the reply has finished, for at most the head's time-out;
    // the caller goes on at once, before the reply's next signal.
    bool headInTime = true;
    if (!reply->isFinished() && !headArrived(reply.get())) {
        Wakeup head(Wakeup::Resume::AtOnce);
        QNetworkReply *raw = reply.get();
        QObject::connect(raw, &QNetworkReply::metaDataChanged, head.context(), [raw, &head] {
            if (headArrived(raw)) {
                head.wake();
            }
        });
        QObject::connect(raw, &QNetworkReply::finished, head.context(), [&head] { head.wake(); });
        headInTime = co_await head.wait(m_headTimeout);
    }
    if (!headInTime) {
        // The late answer is of no use to anyone: drop the request with its connection.
        const QUrl url = reply->request().url();
        reply->abort();
        throw TransportException(QNetworkReply::TimeoutError, timeoutMessage(m_headTimeout), url);
    }
    if (reply->isFinished() && failedInTransport(reply.get())) {
        throw transportError(reply.get());
    }
    co_return reply;
}

QCoro::Task<HttpResponse> UserAgentClient::fetch(QNetworkRequest request, QByteArray method, QByteArray body)
{
    QElapsedTimer elapsed;
    elapsed.start();
    ReplyPtr reply = co_await send(std::move(request), std::move(method), std::move(body));
    const QUrl url = reply->request().url();
    QNetworkReply *raw = reply.get();
    const qint64 limit = m_maxBodySize;
    // Set from the reply's signals; the abort runs on a later turn, outside their emission.
    auto exceeded = std::make_shared<bool>(false);
    auto timedOut = std::make_shared<bool>(false);
    const auto abortLater
        = [raw] { QMetaObject::invokeMethod(raw, &QNetworkReply::abort, Qt::QueuedConnection); };
    const auto checkSize = [raw, limit, exceeded, abortLater](qint64 received) {
        if (received > limit && !*exceeded) {
            *exceeded = true;
            abortLater();
        }
    };
    checkSize(raw->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    if (!raw->isFinished()) {
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, raw, [timedOut, abortLater] {
            *timedOut = true;
            abortLater();
        });
        QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                         [checkSize](qint64 received, qint64) { checkSize(received); });
        deadline.start(std::max(std::chrono::milliseconds(0),
                                m_totalTimeout - std::chrono::milliseconds(elapsed.elapsed())));
        co_await raw;
        deadline.stop();
    }
    if (*exceeded || raw->bytesAvailable() > limit) {
        throw TransportException(QNetworkReply::UnknownContentError,
                                 QStringLiteral("the reply is larger than %1 bytes").arg(limit), url);
    }
    if (*timedOut) {
        throw TransportException(QNetworkReply::TimeoutError, timeoutMessage(m_totalTimeout), url);
    }
    if (failedInTransport(raw)) {
        throw transportError(raw);
    }
    HttpResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = reply->readAll();
    response.headers = reply->rawHeaderPairs();
    co_return response;
}

} // namespace quorvi
