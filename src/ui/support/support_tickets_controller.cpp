/*
 * Fetches the user's tickets and turns the outcome into a keyed list plus one page state.
 * Construction and reload() both go through load(), which takes a ticket from m_load before the
 * request and drops its own answer if a newer load has started since. The list is filled before
 * the state changes, so a page that reacts to the state finds the rows in place.
 */
#include "support_tickets_controller.h"

#include "age_text.h"
#include "core/log.h"
#include "ui/model_registry.h"

namespace quorvi {

namespace {
const Log log(lcUi, u"SupportTicketsScreen: ");
} // namespace

namespace {
// A ticket without a subject is titled by its number: 42 gives "#42".
QString titleOf(const SupportTicketSummary &ticket)
{
    return ticket.subject.isEmpty() ? QStringLiteral("#%1").arg(ticket.number) : ticket.subject;
}
} // namespace

SupportTicketList::SupportTicketList(QObject *parent)
    : KeyedListModel(
        [](const SupportTicketSummary &t) { return t.id; },
        { { IdRole, "ticketId", [](const SupportTicketSummary &t) { return t.id; } },
          { NumberRole, "number", [](const SupportTicketSummary &t) { return t.number; } },
          { SubjectRole, "subject", [](const SupportTicketSummary &t) { return t.subject; } },
          { Qt::DisplayRole, {}, titleOf },
          { TitleRole, "title", titleOf },
          { StatusRole, "status", [](const SupportTicketSummary &t) { return t.status; } },
          { StatusTextRole, "statusText",
            [](const SupportTicketSummary &t) { return ticketStatusText(t.status); } },
          { AgeRole, "age",
            [](const SupportTicketSummary &t) { return t.updatedAt ? ageText(*t.updatedAt) : QString(); } } },
        parent)
{
}

void SupportTicketList::refreshAges()
{
    // With no rows, index(count() - 1) would be index(-1), which is not a valid row.
    if (count() > 0) {
        Q_EMIT dataChanged(index(0), index(count() - 1), { AgeRole });
    }
}

// The comparison is exact and case-sensitive: "open" is translated, while "Open" would be shown as
// it came.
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
    : SupportTicketsController(ModelRegistry::instance().get<AccountProvider>(), {}, parent)
{
}

SupportTicketsController::SupportTicketsController(AccountProvider *account, ServiceFactory factory,
                                                   QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_factory(std::move(factory))
{
    // Connected before the first reload(), so that the start of that load is forwarded too.
    connect(&m_load, &LatestLoad::loadingChanged, this, &SupportTicketsController::loadingChanged);
    reload();
}

void SupportTicketsController::setState(State state)
{
    if (m_state != state) {
        m_state = state;
        Q_EMIT stateChanged();
    }
}

void SupportTicketsController::reload()
{
    load();
}

QCoro::Task<> SupportTicketsController::load()
{
    const LatestLoad::Ticket ticket = m_load.start();
    // Rows already shown stay on screen during a reload; only an empty list goes back to Loading,
    // as in a retry after a failure.
    if (m_tickets.count() == 0) {
        setState(State::Loading);
    }
    // Stays unset when there is no account or the request throws, which keeps a failure apart from
    // an account with no tickets (a set but empty list).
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
    if (!ticket.finish()) {
        co_return;
    }
    if (!tickets) {
        // A failed load also drops the rows of an earlier one.
        m_tickets.setTickets({});
        setState(State::Failed);
        co_return;
    }
    m_tickets.setTickets(*tickets);
    // An age depends on the clock as well as the ticket, so rows whose data did not change need
    // their age read again.
    m_tickets.refreshAges();
    setState(tickets->isEmpty() ? State::Empty : State::Shown);
}

} // namespace quorvi
