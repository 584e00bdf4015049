#include "support_tickets_controller.h"

#include "age_text.h"
#include "core/log.h"

namespace quorvi {

namespace {
const Log log(lcUi, u"SupportTicketsScreen: ");
} // namespace

int SupportTicketList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_tickets.size());
}

QVariant SupportTicketList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const SupportTicketSummary &ticket = m_tickets.at(index.row());
    switch (role) {
    case IdRole:
        return ticket.id;
    case NumberRole:
        return ticket.number;
    case SubjectRole:
        return ticket.subject;
    case Qt::DisplayRole:
    case TitleRole:
        return ticket.subject.isEmpty() ? QStringLiteral("#%1").arg(ticket.number) : ticket.subject;
    case StatusRole:
        return ticket.status;
    case StatusTextRole:
        return ticketStatusText(ticket.status);
    case AgeRole:
        return ticket.updatedAt ? ageText(*ticket.updatedAt) : QString();
    }
    return {};
}

QHash<int, QByteArray> SupportTicketList::roleNames() const
{
    return { { IdRole, "ticketId" }, { NumberRole, "number" }, { SubjectRole, "subject" },
             { TitleRole, "title" }, { StatusRole, "status" }, { StatusTextRole, "statusText" },
             { AgeRole, "age" } };
}

void SupportTicketList::setTickets(const QList<SupportTicketSummary> &tickets)
{
    const int before = count();
    // Remove the rows whose ticket is gone.
    for (int row = int(m_tickets.size()) - 1; row >= 0; --row) {
        const QString id = m_tickets.at(row).id;
        const bool kept
            = std::any_of(tickets.begin(), tickets.end(), [&](const auto &t) { return t.id == id; });
        if (!kept) {
            beginRemoveRows({}, row, row);
            m_tickets.removeAt(row);
            endRemoveRows();
        }
    }
    // Then walk the new order: move or insert each ticket into place, and update it there.
    for (int row = 0; row < tickets.size(); ++row) {
        const SupportTicketSummary &ticket = tickets.at(row);
        int at = -1;
        for (int i = row; i < m_tickets.size(); ++i) {
            if (m_tickets.at(i).id == ticket.id) {
                at = i;
                break;
            }
        }
        if (at < 0) {
            beginInsertRows({}, row, row);
            m_tickets.insert(row, ticket);
            endInsertRows();
            continue;
        }
        if (at != row) {
            beginMoveRows({}, at, at, {}, row);
            m_tickets.move(at, row);
            endMoveRows();
        }
        m_tickets[row] = ticket;
        Q_EMIT dataChanged(index(row), index(row));
    }
    if (before != count()) {
        Q_EMIT countChanged();
    }
}

void SupportTicketList::refreshAges()
{
    if (!m_tickets.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(count() - 1), { AgeRole });
    }
}

QString ticketStatusText(const QString &status)
{
    if (status == QLatin1String("open")) {
        return qtTrId("ticketStatusOpen");
    }
    if (status == QLatin1String("pending")) {
        return qtTrId("ticketStatusPending");
    }
    if (status == QLatin1String("resolved")) {
        return qtTrId("ticketStatusResolved");
    }
    if (status == QLatin1String("closed")) {
        return qtTrId("ticketStatusClosed");
    }
    return status;
}

SupportTicketsController::SupportTicketsController(QObject *parent)
    : QObject(parent)
{
}

void SupportTicketsController::setAccount(AccountProvider *account)
{
    if (m_account == account) {
        return;
    }
    m_account = account;
    Q_EMIT accountChanged();
    reload();
}

void SupportTicketsController::setState(State state)
{
    if (m_state != state) {
        m_state = state;
        Q_EMIT stateChanged();
    }
}

void SupportTicketsController::setLoading(bool loading)
{
    if (m_loading != loading) {
        m_loading = loading;
        Q_EMIT loadingChanged();
    }
}

void SupportTicketsController::reload()
{
    load(++m_generation);
}

QCoro::Task<> SupportTicketsController::load(quint64 generation)
{
    QPointer<SupportTicketsController> self(this);
    setLoading(true);
    if (m_tickets.count() == 0) {
        setState(State::Loading);
    }
    std::optional<QList<SupportTicketSummary>> tickets;
    if (m_account) {
        std::shared_ptr<SupportService> service
            = m_factory ? m_factory(*m_account) : std::make_unique<SupportService>(*m_account);
        try {
            tickets = co_await service->listMyTickets();
        } catch (...) {
            logWarning(log,
                       QStringLiteral("listing the tickets failed: ")
                           + describeException(std::current_exception()));
        }
    }
    if (!self || generation != m_generation) {
        co_return;
    }
    setLoading(false);
    if (!tickets) {
        m_tickets.setTickets({});
        setState(State::Failed);
        co_return;
    }
    m_tickets.setTickets(*tickets);
    m_tickets.refreshAges();
    setState(tickets->isEmpty() ? State::Empty : State::Shown);
}

} // namespace quorvi
