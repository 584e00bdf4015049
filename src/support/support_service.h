#pragma once

#include "support/secret_scrubber.h"
#include "support/support_records.h"

#include <QCoroTask>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvi {

class AccountProvider;
class UserAgentClient;

// The support client: files a ticket (with the client's state and, when asked, the tail of the
// engine's log), lists the user's tickets, reads one thread and posts a reply. It takes the base
// URL and the session from the AccountProvider; every request runs through the account's
// withAccess (a fresh access token, one refresh and retry on a 401) and gives up after 15 s.
//
// Nothing it sends carries a secret: the subject, the description, the context and the log's tail
// pass through a SecretScrubber that knows the session's tokens, the account configuration's
// pre-shared key and whatever `knownSecrets` adds (the tunnel configurations' keys).
class SupportService
{
public:
    static constexpr int logTailLines = 500;

    struct Options
    {
        // The engine's log file; empty: defaultLogPath().
        QString logPath;
        // Secret values held elsewhere in the application, to be kept out of what is sent.
        std::function<QStringList()> knownSecrets;
        std::chrono::milliseconds timeout = std::chrono::seconds(15);
    };

    // `client` null: a fresh UserAgentClient.
    SupportService(AccountProvider &account, std::unique_ptr<UserAgentClient> client = {});
    SupportService(AccountProvider &account, std::unique_ptr<UserAgentClient> client, Options options);
    ~SupportService();
    SupportService(const SupportService &) = delete;
    SupportService &operator=(const SupportService &) = delete;

    // $LOCALAPPDATA/quorvi/quorvi.log, else $XDG_DATA_HOME/quorvi/quorvi.log, else
    // ~/.local/share/quorvi/quorvi.log: where the engine writes its log.
    static QString defaultLogPath();

    // Never throws: every failure gives a result that is not ok.
    QCoro::Task<SupportSubmitResult> submitTicket(bool anonymous, bool attachLogs, SupportContext context,
                                                  QString description, SupportType type);
    // Throw SupportNotLoggedIn, SupportHttpError, ApiException (401), AuthException, the
    // transport's errors and FormatError for a reply of the wrong shape.
    QCoro::Task<QList<SupportTicketSummary>> listMyTickets();
    QCoro::Task<SupportTicketThread> getTicket(QString ticketId);
    QCoro::Task<> postMessage(QString ticketId, QString text);

    // "[Other] " and the description with its white space collapsed, cut to 80 characters; or the
    // prefix and " support request" when nothing is left.
    static QString subjectFor(SupportType type, const QString &description);
    // The last 500 lines of the log file joined by "\n"; none when there is no file or it cannot be read.
    std::optional<QString> readDesktopLogTail() const;
    // The scrubber for what is sent now (it knows the secrets held at this moment).
    SecretScrubber scrubber() const;

private:
    struct Reply;
    QCoro::Task<Reply> send(QByteArray method, QString path, std::optional<QJsonObject> body);
    bool canRun() const;

    QPointer<AccountProvider> m_account;
    std::shared_ptr<UserAgentClient> m_client;
    Options m_options;
};

} // namespace quorvi
