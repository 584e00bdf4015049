#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <chrono>
#include <memory>

namespace quorvi {

// Deletes a reply on a later turn of the event loop (it may be in the middle of a signal).
struct ReplyDeleter
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};
using ReplyPtr = std::unique_ptr<QNetworkReply, ReplyDeleter>;

// A complete HTTP answer.
struct HttpResponse
{
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    // The value of a header, its name compared without regard to case; null when absent.
    QByteArray header(QByteArrayView name) const;
};

// The HTTP client through which every request to the account service goes. It stamps requests
// with the User-Agent text unless the caller set one, keeps redirects on the same origin (so the
// Authorization header never travels elsewhere), refuses plain http to anything but loopback, and
// bounds the wait for the response head (status and headers). fetch() also bounds the whole
// request's time and the size of the body it reads.
class UserAgentClient
{
public:
    static constexpr std::chrono::milliseconds defaultHeadTimeout = std::chrono::seconds(15);
    static constexpr std::chrono::milliseconds defaultTotalTimeout = std::chrono::seconds(30);
    static constexpr qint64 defaultMaxBodySize = 4 * 1024 * 1024;

    // Over the given network access manager, which the client then owns (a fresh one when null).
    explicit UserAgentClient(std::unique_ptr<QNetworkAccessManager> inner = {},
                             std::chrono::milliseconds headTimeout = defaultHeadTimeout,
                             std::chrono::milliseconds totalTimeout = defaultTotalTimeout,
                             qint64 maxBodySize = defaultMaxBodySize);
    ~UserAgentClient();
    UserAgentClient(const UserAgentClient &) = delete;
    UserAgentClient &operator=(const UserAgentClient &) = delete;

    QNetworkAccessManager &inner() { return *m_inner; }
    std::chrono::milliseconds headTimeout() const { return m_headTimeout; }

    // Sends the request and resumes once its response head has arrived; the body streams on in the
    // reply (await its finished() to read all of it). Throws TransportException when there is no
    // HTTP answer, and when the head does not arrive in time: then the request is aborted and the
    // error is QNetworkReply::TimeoutError with timeoutMessage().
    QCoro::Task<ReplyPtr> send(QNetworkRequest request, QByteArray method = QByteArrayLiteral("GET"),
                               QByteArray body = {});

    // send(), then the whole body. Any HTTP status is an answer; TransportException as above, and
    // when the connection fails while the body is read, when the whole request takes longer than
    // the total limit (TimeoutError), and when the body is larger than the size limit (the
    // request is aborted then; UnknownContentError).
    QCoro::Task<HttpResponse> fetch(QNetworkRequest request, QByteArray method = QByteArrayLiteral("GET"),
                                    QByteArray body = {});

    // "request timed out after 15s — check network / DNS" (the limit as configured).
    static QString timeoutMessage(std::chrono::milliseconds limit);

private:
    std::unique_ptr<QNetworkAccessManager> m_inner;
    std::chrono::milliseconds m_headTimeout;
    std::chrono::milliseconds m_totalTimeout;
    qint64 m_maxBodySize;
};

} // namespace quorvi
