#pragma once

#include "core/errors.h"

#include <QNetworkReply>
#include <QUrl>

#include <exception>

namespace quorvi {

// A reply of the account service that the client does not accept, or a failure that it maps to a
// code. `apiMessage` is either "HTTP <status>: <reply body>" (the body cut to its first
// maxQuotedBody bytes, then "…") or a failure code ("email_taken",
// "promo_invalid", ...); `statusCode` is the HTTP status, or a fixed status chosen by the raiser.
// Its text (Error::message) is "ApiException(<status>): <apiMessage>".
class ApiException : public Error
{
public:
    // How much of an error reply's body its text quotes.
    static constexpr qsizetype maxQuotedBody = 2048;

    ApiException(QString apiMessage, int statusCode);

    const QString &apiMessage() const { return m_apiMessage; }
    int statusCode() const { return m_statusCode; }

    void raise() const override { throw *this; }
    ApiException *clone() const override { return new ApiException(*this); }

private:
    QString m_apiMessage;
    int m_statusCode;
};

// A failure of signing in or of keeping the session: a failure code ("invalid_credentials",
// "refresh_rejected", "not_logged_in", "too_many_attempts", ...), the HTTP status and, for
// "too_many_attempts", the seconds the service asked to wait (-1 when it did not say).
// Its text is "AuthException(<code>, <status>)".
class AuthException : public Error
{
public:
    AuthException(QString code, int statusCode, int retryAfterSeconds = -1);

    const QString &code() const { return m_code; }
    int statusCode() const { return m_statusCode; }
    int retryAfterSeconds() const { return m_retryAfterSeconds; }

    void raise() const override { throw *this; }
    AuthException *clone() const override { return new AuthException(*this); }

private:
    QString m_code;
    int m_statusCode;
    int m_retryAfterSeconds;
};

// A request that got no HTTP answer: no connection, a failed TLS handshake, a connection lost
// before the reply was complete, or no response head within the time limit. Carries the
// QNetworkReply error (TimeoutError for the time limit), its text and the request's URL, and
// whether the server's certificate was refused (untrusted, expired, or for another host): a
// server that is reached but cannot be told to be the one asked for.
// Its text is the error text and the URL without its query (queries may carry one-time codes).
class TransportException : public Error
{
public:
    TransportException(QNetworkReply::NetworkError networkError, QString text, QUrl url,
                       bool certificateRefused = false);

    QNetworkReply::NetworkError networkError() const { return m_networkError; }
    const QString &text() const { return m_text; }
    const QUrl &url() const { return m_url; }
    bool isTimeout() const { return m_networkError == QNetworkReply::TimeoutError; }
    bool isCertificateRefused() const { return m_certificateRefused; }

    void raise() const override { throw *this; }
    TransportException *clone() const override { return new TransportException(*this); }

private:
    QNetworkReply::NetworkError m_networkError;
    QString m_text;
    QUrl m_url;
    bool m_certificateRefused;
};

// The failure code of a request that failed with `failure` (not a refusal by the service):
// "certificate_refused", "network_error" (no answer), "server_error" (an unexpected status or a
// reply that does not decode) or "unexpected_error" (anything else, or no failure).
QString failureCodeOf(std::exception_ptr failure);

} // namespace quorvi
