#include "account/account_errors.h"

namespace quorvi {

ApiException::ApiException(QString apiMessage, int statusCode)
    : Error(QStringLiteral("ApiException(%1): %2").arg(statusCode).arg(apiMessage))
    , m_apiMessage(std::move(apiMessage))
    , m_statusCode(statusCode)
{
}

AuthException::AuthException(QString code, int statusCode, int retryAfterSeconds)
    : Error(QStringLiteral("AuthException(%1, %2)").arg(code).arg(statusCode))
    , m_code(std::move(code))
    , m_statusCode(statusCode)
    , m_retryAfterSeconds(retryAfterSeconds)
{
}

TransportException::TransportException(QNetworkReply::NetworkError networkError, QString text, QUrl url,
                                       bool certificateRefused)
    : Error(QStringLiteral("%1 (%2)").arg(
        text, url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)))
    , m_networkError(networkError)
    , m_text(std::move(text))
    , m_url(std::move(url))
    , m_certificateRefused(certificateRefused)
{
}

QString failureCodeOf(std::exception_ptr failure)
{
    if (!failure) {
        return QStringLiteral("unexpected_error");
    }
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException &) {
        return QStringLiteral("server_error");
    } catch (const TransportException &error) {
        // A server that answered with a certificate that was refused is reached, but not known to
        // be the one asked for: not a matter of the connection.
        if (error.isCertificateRefused()) {
            return QStringLiteral("certificate_refused");
        }
        // No answer: no connection, a failed handshake, or the response head did not come in time.
        return QStringLiteral("network_error");
    } catch (const FormatError &) {
        return QStringLiteral("server_error");
    } catch (...) {
    }
    return QStringLiteral("unexpected_error");
}

} // namespace quorvi
