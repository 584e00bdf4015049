#include "sessions_controller.h"

#include "account/qr_login.h"
#include "core/log.h"
#include "ui/support/age_text.h"

namespace quorvi {

namespace {
const Log log(lcUi, u"SessionsScreen: ");
} // namespace

int SessionList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_sessions.size());
}

QString SessionList::platformIcon(const QString &userAgent)
{
    const QString agent = userAgent.toLower();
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
    const QString age = ageText(session.lastUsedAt.value_or(session.createdAt));
    return session.ipAddress.isEmpty() ? age : session.ipAddress + QStringLiteral(" · ") + age;
}

QVariant SessionList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const DeviceSession &session = m_sessions.at(index.row());
    switch (role) {
    case IdRole:
        return session.id;
    case Qt::DisplayRole:
    case LabelRole:
        return labelOf(session);
    case UserAgentRole:
        return session.userAgent;
    case DetailRole:
        return detailOf(session);
    case IconRole:
        return platformIcon(session.userAgent);
    case CurrentRole:
        return session.current;
    }
    return {};
}

QHash<int, QByteArray> SessionList::roleNames() const
{
    return { { IdRole, "sessionId" },  { LabelRole, "label" },   { UserAgentRole, "userAgent" },
             { DetailRole, "detail" }, { IconRole, "iconName" }, { CurrentRole, "current" } };
}

void SessionList::setSessions(const QList<DeviceSession> &sessions)
{
    const int before = count();
    updateKeyedRows(*this, m_sessions, sessions, [](const DeviceSession &s) { return s.id; });
    if (before != count()) {
        Q_EMIT countChanged();
    }
}

const DeviceSession *SessionList::find(const QString &id) const
{
    for (const DeviceSession &session : m_sessions) {
        if (session.id == id) {
            return &session;
        }
    }
    return nullptr;
}

SessionsController::SessionsController(QObject *parent)
    : QObject(parent)
{
    m_followUp.setSingleShot(true);
    m_followUp.setInterval(4000);
    connect(&m_followUp, &QTimer::timeout, this, &SessionsController::reload);
}

void SessionsController::setAccount(AccountProvider *account)
{
    if (m_account != account) {
        m_account = account;
        Q_EMIT accountChanged();
    }
}

void SessionsController::setApi(AccountApi *api)
{
    if (m_api != api) {
        disconnect(m_approvalConnection);
        m_api = api;
        if (api) {
            m_approvalConnection = connect(api, &AccountApi::qrLoginApproved, this, [this] {
                reload();
                m_followUp.start();
            });
        }
        Q_EMIT apiChanged();
        reload();
    }
}

void SessionsController::setLoading(bool loading)
{
    if (m_loading != loading) {
        m_loading = loading;
        Q_EMIT loadingChanged();
    }
}

void SessionsController::reload()
{
    load(++m_generation);
}

QCoro::Task<> SessionsController::load(quint64 generation)
{
    QPointer<SessionsController> self(this);
    QPointer<AccountApi> api = m_api;
    setLoading(true);
    // Empty when signed out or on any failure.
    QList<DeviceSession> sessions;
    if (api) {
        sessions = co_await api->listSessions();
    }
    if (!self || generation != m_generation) {
        co_return;
    }
    m_sessions.setSessions(sessions);
    setLoading(false);
}

QString SessionsController::endQuestion(const QString &id) const
{
    const DeviceSession *session = m_sessions.find(id);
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
    const DeviceSession *session = m_sessions.find(id);
    endSession(id, session && session->current);
}

QCoro::Task<> SessionsController::endSession(QString id, bool current)
{
    QPointer<SessionsController> self(this);
    QPointer<AccountProvider> account = m_account;
    QPointer<AccountApi> api = m_api;
    const bool ended = co_await api->revokeSession(id);
    if (ended && current && account) {
        // This client's own session: sign out now rather than at the next refresh.
        logDebug(log, QStringLiteral("this client's session was ended; signing out"));
        co_await account->logout();
    }
    if (!self) {
        co_return;
    }
    Q_EMIT notice(ended ? qtTrId("sessionRevokeSuccess") : qtTrId("sessionRevokeFailed"));
    reload();
}

bool SessionsController::acceptScanned(const QString &text)
{
    if (text.isEmpty()) {
        return false;
    }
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
