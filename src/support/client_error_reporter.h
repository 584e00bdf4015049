#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class AccountProvider;
class UserAgentClient;

// Tells the account service that a tunnel connect failed: the failure's text, the server and its
// TLS name, the client's version and platform. Best effort: one request with the session's current
// access token as it is (no refresh, no retry), at most 5 s; a failure is only logged. The message
// passes through the SecretScrubber like everything the support client sends.
class ClientErrorReporter
{
public:
    static constexpr std::chrono::milliseconds defaultTimeout = std::chrono::seconds(5);

    // `client` null: a fresh UserAgentClient.
    ClientErrorReporter(AccountProvider &account, std::unique_ptr<UserAgentClient> client = {},
                        std::chrono::milliseconds timeout = defaultTimeout);
    ~ClientErrorReporter();

    // Secret values held elsewhere (the tunnel configurations' keys), kept out of the report.
    void setKnownSecrets(std::function<QStringList()> knownSecrets)
    {
        m_knownSecrets = std::move(knownSecrets);
    }

    // Never throws; nothing is sent without a service or a session.
    QCoro::Task<> report(QString message, std::optional<QString> serverAddr = std::nullopt,
                         std::optional<QString> sni = std::nullopt);

private:
    QPointer<AccountProvider> m_account;
    std::shared_ptr<UserAgentClient> m_client;
    std::chrono::milliseconds m_timeout;
    std::function<QStringList()> m_knownSecrets;
};

} // namespace quorvi
