/*
 * Sends one client error to the account server as a JSON POST, with known secrets scrubbed from
 * the free texts. It does nothing without an account, a server address or a session. The order
 * matters: session tokens, the tunnel's key and the secrets from m_knownSecrets are registered
 * before the first text is scrubbed. A timeout or an exception from the request ends in a log
 * line, not in an error for the caller.
 */
#include "support/client_error_reporter.h"

#include "account/account_provider.h"
#include "account/user_agent.h"
#include "account/user_agent_client.h"
#include "core/async.h"
#include "core/log.h"
#include "support/secret_scrubber.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QUrl>

namespace quorvi {

namespace {
const Log log(lcSupport, u"ClientErrorReporter: ");
} // namespace

// A null `client` is replaced by a default one, so report() can use m_client without a check.
ClientErrorReporter::ClientErrorReporter(AccountProvider &account, std::unique_ptr<UserAgentClient> client,
                                         std::chrono::milliseconds timeout)
    : m_account(&account)
    , m_client(client ? std::move(client) : std::make_unique<UserAgentClient>())
    , m_timeout(timeout)
{
}

ClientErrorReporter::~ClientErrorReporter() = default;

QCoro::Task<> ClientErrorReporter::report(QString message, std::optional<QString> serverAddr,
                                          std::optional<QString> sni)
{
    if (!m_account || m_account->serverUrlText().isEmpty() || !m_account->session()) {
        co_return;
    }
    // A copy, so that the tokens being scrubbed and the one in the Authorization header come from
    // the same session.
    const Session session = *m_account->session();
    SecretScrubber scrubber({ session.accessToken, session.refreshToken });
    if (const auto &config = m_account->config(); config && config->tunnel) {
        scrubber.addKnownSecret(config->tunnel->psk);
    }
    if (m_knownSecrets) {
        for (const QString &secret : m_knownSecrets()) {
            scrubber.addKnownSecret(secret);
        }
    }
    QJsonObject body;
    body.insert(QStringLiteral("message"), scrubber.scrub(message));
    // An absent and an empty value are treated alike: the member is left out of the body.
    if (serverAddr && !serverAddr->isEmpty()) {
        body.insert(QStringLiteral("server_addr"), scrubber.scrub(*serverAddr));
    }
    if (sni && !sni->isEmpty()) {
        body.insert(QStringLiteral("sni"), scrubber.scrub(*sni));
    }
    body.insert(QStringLiteral("client_version"), UserAgent::value());
    body.insert(QStringLiteral("platform"), UserAgent::platform());

    const QUrl url(m_account->serverUrlText() + QStringLiteral("/v1/support/client-errors"));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer " + session.accessToken.toUtf8());
    // A share of its own in the coroutine keeps the client alive until the request is over.
    const std::shared_ptr<UserAgentClient> client = m_client;
    try {
        const std::optional<HttpResponse> response = co_await awaitWithTimeout(
            client->fetch(request, "POST", QJsonDocument(body).toJson(QJsonDocument::Compact)), m_timeout);
        // No response means that m_timeout ran out first; other failures arrive as exceptions
        // below.
        if (!response) {
            logWarning(log, QStringLiteral("report failed: ") + UserAgentClient::timeoutMessage(m_timeout));
        }
    } catch (...) {
        logWarning(log, QStringLiteral("report failed: ") + describeException(std::current_exception()));
    }
}

} // namespace quorvi
