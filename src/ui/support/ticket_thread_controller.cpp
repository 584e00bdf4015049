#include "ticket_thread_controller.h"

#include "age_text.h"
#include "core/log.h"
#include "support_tickets_controller.h"

namespace quorvi {

namespace {
const Log log(lcUi, u"TicketThreadScreen: ");
} // namespace

int SupportMessageList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_messages.size());
}

QVariant SupportMessageList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const SupportTicketMessage &message = m_messages.at(index.row());
    switch (role) {
    case AuthorRole:
        return message.isUser()  ? qtTrId("ticketAuthorYou")
            : message.isSystem() ? qtTrId("ticketAuthorSystem")
                                 : qtTrId("ticketAuthorSupport");
    case Qt::DisplayRole:
    case BodyRole:
        return message.body;
    case AgeRole:
        return message.createdAt ? ageText(*message.createdAt) : QString();
    case IsUserRole:
        return message.isUser();
    case IsSystemRole:
        return message.isSystem();
    }
    return {};
}

QHash<int, QByteArray> SupportMessageList::roleNames() const
{
    return { { AuthorRole, "author" },
             { BodyRole, "body" },
             { AgeRole, "age" },
             { IsUserRole, "isUser" },
             { IsSystemRole, "isSystem" } };
}

void SupportMessageList::setMessages(const QList<SupportTicketMessage> &messages)
{
    const int before = count();
    if (messages.size() < m_messages.size()) {
        beginRemoveRows({}, int(messages.size()), count() - 1);
        m_messages.resize(messages.size());
        endRemoveRows();
    }
    for (int row = 0; row < m_messages.size(); ++row) {
        m_messages[row] = messages.at(row);
    }
    if (!m_messages.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(count() - 1));
    }
    if (messages.size() > m_messages.size()) {
        beginInsertRows({}, count(), int(messages.size()) - 1);
        m_messages = messages;
        endInsertRows();
    }
    if (before != count()) {
        Q_EMIT countChanged();
    }
}

TicketThreadController::TicketThreadController(QObject *parent)
    : QObject(parent)
{
}

void TicketThreadController::setAccount(AccountProvider *account)
{
    if (m_account != account) {
        m_account = account;
        Q_EMIT accountChanged();
        if (!m_ticketId.isEmpty()) {
            reload();
        }
    }
}

void TicketThreadController::setTicketId(const QString &id)
{
    if (m_ticketId != id) {
        m_ticketId = id;
        Q_EMIT ticketIdChanged();
        if (m_account) {
            reload();
        }
    }
}

QString TicketThreadController::heading() const
{
    return QStringLiteral("#%1 — %2").arg(m_thread.ticket.number).arg(m_thread.ticket.subject);
}

QString TicketThreadController::statusText() const
{
    return ticketStatusText(m_thread.ticket.status);
}

void TicketThreadController::setState(State state)
{
    if (m_state != state) {
        m_state = state;
        Q_EMIT stateChanged();
    }
}

void TicketThreadController::setLoading(bool loading)
{
    if (m_loading != loading) {
        m_loading = loading;
        Q_EMIT loadingChanged();
    }
}

void TicketThreadController::setSending(bool sending)
{
    if (m_sending != sending) {
        m_sending = sending;
        Q_EMIT sendingChanged();
    }
}

std::shared_ptr<SupportService> TicketThreadController::makeService()
{
    return m_factory ? m_factory(*m_account) : std::make_unique<SupportService>(*m_account);
}

void TicketThreadController::reload()
{
    load(++m_generation);
}

QCoro::Task<> TicketThreadController::load(quint64 generation)
{
    QPointer<TicketThreadController> self(this);
    setLoading(true);
    std::optional<SupportTicketThread> thread;
    if (m_account) {
        std::shared_ptr<SupportService> service = makeService();
        try {
            thread = co_await service->getTicket(m_ticketId);
        } catch (...) {
            logWarning(log,
                       QStringLiteral("reading the ticket failed: ")
                           + describeException(std::current_exception()));
        }
    }
    if (!self || generation != m_generation) {
        co_return;
    }
    setLoading(false);
    if (!thread) {
        setState(State::Failed);
        co_return;
    }
    m_thread = std::move(*thread);
    Q_EMIT threadChanged();
    m_messages.setMessages(m_thread.messages);
    setState(State::Shown);
}

bool TicketThreadController::send(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || m_sending || !m_account || m_thread.isClosed()) {
        return false;
    }
    post(trimmed);
    return true;
}

QCoro::Task<> TicketThreadController::post(QString text)
{
    QPointer<TicketThreadController> self(this);
    setSending(true);
    bool ok = false;
    try {
        std::shared_ptr<SupportService> service = makeService();
        co_await service->postMessage(m_ticketId, text);
        ok = true;
    } catch (...) {
        logWarning(
            log, QStringLiteral("sending the reply failed: ") + describeException(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    if (ok) {
        Q_EMIT sent();
        const quint64 generation = ++m_generation;
        co_await load(generation);
        if (!self) {
            co_return;
        }
    } else {
        Q_EMIT sendFailed(qtTrId("ticketSendFailed"));
    }
    setSending(false);
}

} // namespace quorvi
