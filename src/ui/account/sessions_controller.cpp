/*
 * Lists the account's sign-ins, ends them on request and vets scanned sign-in codes. Loads fill
 * the keyed model under a LatestLoad ticket; they start in the constructor, on reload(), after an
 * ended or refused revocation, and twice after a QR approval announced by the API. Ending a
 * session is a coroutine that may also sign this client out, and it is written to finish that step
 * even if the page has been closed meanwhile.
 */
#include "sessions_controller.h"

#include "account/qr_login.h"
#include "core/log.h"
#include "ui/model_registry.h"
#include "ui/support/age_text.h"

namespace quorvi {

namespace {
const Log log(lcUi, u"SessionsScreen: ");
} // namespace

SessionList::SessionList(QObject *parent)
    : KeyedListModel(
        [](const DeviceSession &s) { return s.id; },
        { { IdRole, "sessionId", [](const DeviceSession &s) { return s.id; } },
          { Qt::DisplayRole, {}, labelOf },
          { LabelRole, "label", labelOf },
          { UserAgentRole, "userAgent", [](const DeviceSession &s) { return s.userAgent; } },
          { DetailRole, "detail", detailOf },
          { IconRole, "iconName", [](const DeviceSession &s) { return platformIcon(s.userAgent); } },
          { CurrentRole, "current", [](const DeviceSession &s) { return s.current; } } },
        parent)
{
}

QString SessionList::platformIcon(const QString &userAgent)
{
    // The table's words are in lower case and the match is case-sensitive, so the agent is lowered
    // first.
    const QString agent = userAgent.toLower();
    // The order matters because the first match wins. Android agents usually also contain "Linux",
    // and iPhone and iPad agents "like Mac OS X", so the specific words must precede "mac" and
    // "linux".
    static const std::pair<const char *, const char *> table[] = {
        { "android", "phone_android" },   { "iphone", "phone_iphone" }, { "ios", "phone_iphone" },
        { "ipad", "tablet_mac" },         { "mac", "laptop_mac" },      { "windows", "laptop_windows" },
        { "linux", "laptop_chromebook" },
    };
    for (const auto &[word, icon] : table) {
        if (agent.contains(QLatin1String(word))) {
            return QString::fromLatin1(icon);
        }
    }
    return QStringLiteral("devices_other");
}

QString SessionList::labelOf(const DeviceSession &session)
{
    return session.deviceLabel.isEmpty() ? qtTrId("sessionUnknown") : session.deviceLabel;
}

QString SessionList::detailOf(const DeviceSession &session)
{
    // A session with no recorded use shows the age of its creation instead.
    const QString age = ageText(session.lastUsedAt.value_or(session.createdAt));
    return session.ipAddress.isEmpty() ? age : session.ipAddress + QStringLiteral(" · ") + age;
}

SessionsController::SessionsController(QObject *parent)
    : SessionsController(ModelRegistry::instance().get<AccountProvider>(),
                         ModelRegistry::instance().get<AccountApi>(), parent)
{
}

SessionsController::SessionsController(AccountProvider *account, AccountApi *api, QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_api(api)
{
    m_followUp.setSingleShot(true);
    m_followUp.setInterval(4000);
    connect(&m_followUp, &QTimer::timeout, this, &SessionsController::reload);
    connect(&m_load, &LatestLoad::loadingChanged, this, &SessionsController::loadingChanged);
    if (api) {
        connect(api, &AccountApi::qrLoginApproved, this, [this] {
            reload();
            // Starting a running timer restarts it, so several approvals in quick succession lead
            // to one delayed reload, counted from the last of them.
            m_followUp.start();
        });
    }
    reload();
}

void SessionsController::reload()
{
    load();
}

QCoro::Task<> SessionsController::load()
{
    const LatestLoad::Ticket ticket = m_load.start();
    QPointer<AccountApi> api = m_api;
    // Empty when signed out or on any failure.
    QList<DeviceSession> sessions;
    if (api) {
        sessions = co_await api->listSessions();
    }
    // Nothing of the controller is used between the await and this check; a result that finish()
    // turns down is dropped.
    if (!ticket.finish()) {
        co_return;
    }
    m_sessions.setSessions(sessions);
}

QString SessionsController::endQuestion(const QString &id) const
{
    const DeviceSession *session = m_sessions.find(id);
    // An id that is not in the list falls through to the general question with the unknown-session
    // label.
    if (session && session->current) {
        return qtTrId("devicesEndCurrentBody");
    }
    return qtTrId("sessionRevokeBody")
        .arg(session ? SessionList::labelOf(*session) : qtTrId("sessionUnknown"));
}

void SessionsController::end(const QString &id)
{
    if (!m_api || id.isEmpty()) {
        return;
    }
    // Whether the session is this client's own is read now and passed on as a value: a reload
    // during the request could remove the row, and `session` points into the model.
    const DeviceSession *session = m_sessions.find(id);
    endSession(id, session && session->current);
}

QCoro::Task<> SessionsController::endSession(QString id, bool current)
{
    QPointer<SessionsController> self(this);
    // The account and API are held apart from the controller, so the sign-out below does not
    // depend on the page still being open.
    QPointer<AccountProvider> account = m_account;
    QPointer<AccountApi> api = m_api;
    const bool ended = co_await api->revokeSession(id);
    // Signs out only when the service confirmed the revocation; after a refusal this client stays
    // signed in.
    if (ended && current && account) {
        // This client's own session: sign out now rather than at the next refresh.
        logDebug(log, QStringLiteral("this client's session was ended; signing out"));
        co_await account->logout();
    }
    // Covers both awaits above, as the controller can be destroyed during the request or the
    // sign-out.
    if (!self) {
        co_return;
    }
    Q_EMIT notice(ended ? qtTrId("sessionRevokeSuccess") : qtTrId("sessionRevokeFailed"));
    reload();
}

bool SessionsController::acceptScanned(const QString &text)
{
    // An empty text is declined without a notice, unlike a text that is not a sign-in code.
    if (text.isEmpty()) {
        return false;
    }
    // Only whether the text parses matters here; the parsed value is discarded.
    if (!parseQrLoginNonce(text)) {
        Q_EMIT notice(qtTrId("qrLoginRejectedTitle"));
        return false;
    }
    return true;
}

void SessionsController::approved()
{
    // The list follows the account's announcement of the approval.
    Q_EMIT notice(qtTrId("qrApproveSuccess"));
}

} // namespace quorvi
