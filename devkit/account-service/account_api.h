#pragma once

#include "account_store.h"
#include "api_types.h"

#include <QHash>
#include <QList>
#include <QString>

#include <deque>
#include <functional>

namespace quorvi::devkit {

class NodeListeners;

// How many failed secret checks (e-mail and password, account number and passphrase) are allowed
// within a sliding window before further attempts are refused with 429 "too_many_attempts" and a
// Retry-After header. Counted per account (the e-mail or account number tried, known or not) and
// per client address; a successful sign-in clears the account's count, not the address's.
struct SignInLimits
{
    int perAccount = 10;
    int perAddress = 30;
    int windowSeconds = 900;
};

// The REST endpoints: turns one request into one reply. Knows nothing about sockets, so it can be
// driven directly as well as through AccountServer.
class AccountApi
{
public:
    AccountApi(AccountStore &store, NodeListeners &nodes);
    ~AccountApi();

    // "http://127.0.0.1:P/api": where hand-off links point.
    void setPublicBaseUrl(const QString &url) { m_publicBaseUrl = url; }
    // Requests per minute that one address may start QR sign-ins at, and that one account may
    // approve them at.
    void setQrRateLimit(int perMinute) { m_qrRateLimit = perMinute; }
    void setSignInLimits(const SignInLimits &limits) { m_signInLimits = limits; }

    ApiReply handle(const ApiRequest &request);

private:
    struct Call;
    using Handler = std::function<ApiReply(AccountApi *, Call &)>;
    struct Route
    {
        QByteArray method;
        QStringList segments; // "{}" matches any one segment
        bool authorised = false;
        Handler handler;
    };

    void addRoute(const char *method, const char *pattern, bool authorised, Handler handler);
    ApiReply dispatch(const ApiRequest &request);
    bool allow(const QString &key, int perMinute);
    // Runs one secret check under the sign-in limits; the session it opens, or the refusal.
    ApiReply limitedSignIn(const Call &call, const QString &accountKey,
                           const std::function<Outcome<IssuedSession>()> &attempt);
    // Seconds until the key may try again, or 0 when it may now.
    qint64 lockedOutFor(const QString &key, int limit);
    void forgetOldFailures();

    // Sign-in and session
    ApiReply login(Call &call);
    ApiReply registerAccount(Call &call);
    ApiReply passphraseSignup(Call &call);
    ApiReply passphraseLogin(Call &call);
    ApiReply refresh(Call &call);
    ApiReply logout(Call &call);
    ApiReply qrStart(Call &call);
    ApiReply qrPoll(Call &call);
    ApiReply qrApprove(Call &call);
    ApiReply webHandoff(Call &call);
    ApiReply webHandoffPage(Call &call);
    ApiReply webCheckout(Call &call);

    // The account
    ApiReply me(Call &call);
    ApiReply config(Call &call);
    ApiReply attachEmail(Call &call);
    ApiReply detachEmail(Call &call);
    ApiReply attachPassphrase(Call &call);
    ApiReply detachPassphrase(Call &call);
    ApiReply devices(Call &call);
    ApiReply deleteDevice(Call &call);
    ApiReply sessions(Call &call);
    ApiReply revokeSession(Call &call);
    ApiReply referrals(Call &call);
    ApiReply policy(Call &call);
    ApiReply updatePolicy(Call &call);
    ApiReply usage(Call &call);
    ApiReply usageByNode(Call &call);
    ApiReply recordUsage(Call &call);
    ApiReply payments(Call &call);
    ApiReply subscription(Call &call);
    ApiReply redeemPromo(Call &call);

    // Public
    ApiReply locations(Call &call);
    ApiReply updates(Call &call);

    // Support
    ApiReply createTicket(Call &call);
    ApiReply listTickets(Call &call);
    ApiReply getTicket(Call &call);
    ApiReply postTicketMessage(Call &call);
    ApiReply clientError(Call &call);

    QList<CatalogueServer> liveCatalogue() const;

    AccountStore &m_store;
    NodeListeners &m_nodes;
    QString m_publicBaseUrl;
    int m_qrRateLimit = 20;
    QList<Route> m_routes;
    QHash<QString, std::deque<qint64>> m_recent;
    SignInLimits m_signInLimits;
    QHash<QString, std::deque<qint64>> m_failures; // key -> moments of failed checks, oldest first
};

} // namespace quorvi::devkit
