/*
 * Loads one ticket's thread into a header and a message list, and posts replies to it. Setting the
 * ticket id starts the first load; each load takes a ticket from m_load, and an overtaken one
 * leaves the page alone. A reply goes from send(), which checks it, to post(), which sends it and
 * then waits for a load, so that the new message is read back from the service.
 */
#include "ticket_thread_controller.h"

#include "age_text.h"
#include "core/log.h"
#include "support_tickets_controller.h"
#include "ui/model_registry.h"

namespace quorvi {

namespace {
const Log log(lcUi, u"TicketThreadScreen: ");
} // namespace

namespace {
QString authorOf(const SupportTicketMessage &message)
{
    return message.isUser()  ? qtTrId("ticketAuthorYou")
        : message.isSystem() ? qtTrId("ticketAuthorSystem")
                             : qtTrId("ticketAuthorSupport");
}
} // namespace

// No key function is given, because setMessages() matches the rows by their place in the thread.
SupportMessageList::SupportMessageList(QObject *parent)
    : KeyedListModel(
        {},
        { { AuthorRole, "author", authorOf },
          { Qt::DisplayRole, {}, [](const SupportTicketMessage &m) { return m.body; } },
          { BodyRole, "body", [](const SupportTicketMessage &m) { return m.body; } },
          { AgeRole, "age",
            [](const SupportTicketMessage &m) { return m.createdAt ? ageText(*m.createdAt) : QString(); } },
          { IsUserRole, "isUser", [](const SupportTicketMessage &m) { return m.isUser(); } },
          { IsSystemRole, "isSystem", [](const SupportTicketMessage &m) { return m.isSystem(); } } },
        parent)
{
}

TicketThreadController::TicketThreadController(QObject *parent)
    : TicketThreadController(ModelRegistry::instance().get<AccountProvider>(), parent)
{
}

TicketThreadController::TicketThreadController(AccountProvider *account, QObject *parent)
    : QObject(parent)
    , m_account(account)
{
    connect(&m_load, &LatestLoad::loadingChanged, this, &TicketThreadController::loadingChanged);
}

void TicketThreadController::setTicketId(const QString &id)
{
    // The id is stored before reload(), since load() reads m_ticketId as it starts. Without an
    // account no load starts here and the state stays as it was.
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
    // The subject is put in last, so a "%1" inside it is kept as text: number 42 and subject "No
    // connection" give "#42 — No connection".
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

void TicketThreadController::setSending(bool sending)
{
    if (m_sending != sending) {
        m_sending = sending;
        Q_EMIT sendingChanged();
    }
}

// Dereferences m_account, so callers must have checked it: load() does so itself, post() relies on
// send().
std::shared_ptr<SupportService> TicketThreadController::makeService()
{
    return m_factory ? m_factory(*m_account) : std::make_unique<SupportService>(*m_account);
}

void TicketThreadController::reload()
{
    load();
}

QCoro::Task<> TicketThreadController::load()
{
    const LatestLoad::Ticket ticket = m_load.start();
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
    if (!ticket.finish()) {
        co_return;
    }
    // On failure the last loaded thread and its messages are kept; only the state tells of it.
    if (!thread) {
        setState(State::Failed);
        co_return;
    }
    // The header and messages are both replaced before the state becomes Shown, so a page reacting
    // to the state finds them filled.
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
    // The page may be closed while the reply is on its way; self is checked after each wait before
    // a member is used again.
    QPointer<TicketThreadController> self(this);
    setSending(true);
    bool ok = false;
    try {
        std::shared_ptr<SupportService> service = makeService();
        co_await service->postMessage(m_ticketId, text);
        ok = true;
    } catch (...) {
        // This runs before the check of self and so uses only the file's own log, no member.
        logWarning(
            log, QStringLiteral("sending the reply failed: ") + describeException(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    if (ok) {
        // Signalled before the reload, so the field can be cleared without waiting for it. A
        // reload that fails then sets the Failed state but doesn't bring up sendFailed, as the
        // reply did go out.
        Q_EMIT sent();
        co_await load();
        if (!self) {
            co_return;
        }
    } else {
        Q_EMIT sendFailed(qtTrId("ticketSendFailed"));
    }
    // Sending ends only after the reload, so send() refuses a second reply until then.
    setSending(false);
}

} // namespace quorvi
