/*
 * Queues the configuration links handed to offer() and puts them to the user one at a time. The
 * front of m_pending is the current question: the getters describe it, and accept() or decline()
 * removes it through takeCurrent(). m_serial changes whenever another entry comes to the front,
 * which ties an answer to the question it was given for. An accepted entry goes to the tunnel's
 * server list in the coroutine add(), and the outcome is told by notice().
 */
#include "desktop/link_imports.h"

#include "core/errors.h"
#include "core/log.h"
#include "tunnel/config_uri.h"
#include "tunnel/server_list.h"
#include "tunnel/tunnel_provider.h"

namespace quorvi::desktop {

namespace {
const Log log(lcDesktop, u"[desktop] ");

// Why a link was refused, as the connect screen says it of a scanned code: the kind of fault only.
QString refusal(const ConfigUriImport &imported)
{
    switch (imported.problem) {
    case ConfigUriImport::Problem::Malformed:
        return qtTrId("scanQrInvalid") + QStringLiteral(": ") + qtTrId("scanQrMalformed");
    case ConfigUriImport::Problem::NoServer:
        return qtTrId("scanQrInvalid") + QStringLiteral(": ") + qtTrId("scanQrNoServer");
    case ConfigUriImport::Problem::BadField:
        return qtTrId("scanQrInvalid") + QStringLiteral(": ") + qtTrId("scanQrBadField").arg(imported.field);
    case ConfigUriImport::Problem::None:
        break;
    }
    return qtTrId("scanQrInvalid");
}
} // namespace

LinkImports::LinkImports(TunnelProvider *tunnel, QObject *parent)
    : QObject(parent)
    , m_tunnel(tunnel)
{
    // The tunnel may be null: nothing then counts as listed, and add() ends without saving. The
    // connection keeps alreadyListed right when the list changes while a question is open.
    if (m_tunnel) {
        connect(&m_tunnel->servers(), &ServerList::configsChanged, this, &LinkImports::refreshListed);
    }
}

LinkImports::~LinkImports() = default;

void LinkImports::offer(const QString &link)
{
    const ConfigUriImport imported = importConfigUri(link);
    if (!imported.ok()) {
        Q_EMIT notice(refusal(imported));
        return;
    }
    for (const TunnelConfig &waiting : std::as_const(m_pending)) {
        // Only the server is compared, so a second link to a waiting server is dropped even if its
        // other settings differ; the first one stays.
        if (ServerList::sameServer(waiting.server, imported.config.server)) {
            return; // it will be asked for once
        }
    }
    if (m_pending.size() >= kMaxPending) {
        logWarning(log,
                   QStringLiteral("a configuration link was dropped: %1 already wait").arg(m_pending.size()));
        // Only the first drop gives a notice; later ones are just logged until takeCurrent() frees
        // a place and clears the flag.
        if (!std::exchange(m_droppedSinceRoom, true)) {
            Q_EMIT notice(qtTrId("linkImportDropped"));
        }
        return;
    }
    // Both are read before the queue changes, to be compared with their values afterwards.
    const bool wasAsking = asking();
    const int wasWaiting = waiting();
    m_pending.append(imported.config);
    // A new front entry is a new question, so it gets a new serial; a later one only joins the
    // queue behind it.
    if (m_pending.size() == 1) {
        ++m_serial;
        refreshListed();
        Q_EMIT currentChanged();
    } else if (wasAsking != asking()) {
        Q_EMIT currentChanged();
    }
    if (wasWaiting != waiting()) {
        Q_EMIT waitingChanged();
    }
}

void LinkImports::setHeld(bool held)
{
    if (m_held == held) {
        return;
    }
    const bool wasAsking = asking();
    const int wasWaiting = waiting();
    // The serial stays as it is: the front entry has not changed, so it is still the same
    // question.
    m_held = held;
    if (wasAsking != asking()) {
        refreshListed();
        Q_EMIT currentChanged();
    }
    if (wasWaiting != waiting()) {
        Q_EMIT waitingChanged();
    }
}

QString LinkImports::host() const
{
    // Like the getters below, relies on asking() being false for an empty queue, where
    // constFirst() must not be called.
    return asking() ? TunnelConfig::hostOf(m_pending.constFirst().server) : QString();
}

QString LinkImports::port() const
{
    if (!asking()) {
        return {};
    }
    const QString &server = m_pending.constFirst().server;
    // No port to cut off: the host is the whole text, or the text ends with a bare bracketed IPv6
    // address. Otherwise "[2001:db8::1]:443" gives "443", the part after the last colon.
    if (TunnelConfig::hostOf(server) == server || server.endsWith(u']')) {
        return {};
    }
    return server.mid(server.lastIndexOf(u':') + 1);
}

QString LinkImports::sni() const
{
    return asking() ? m_pending.constFirst().sni : QString();
}

QString LinkImports::transport() const
{
    return asking() ? m_pending.constFirst().transport : QString();
}

QString LinkImports::dns() const
{
    return asking() ? m_pending.constFirst().dnsUpstream : QString();
}

void LinkImports::refreshListed()
{
    const bool listed
        = asking() && m_tunnel && m_tunnel->servers().indexOfSame(m_pending.constFirst().server) >= 0;
    if (listed != m_alreadyListed) {
        m_alreadyListed = listed;
        Q_EMIT alreadyListedChanged();
    }
}

std::optional<TunnelConfig> LinkImports::takeCurrent(int serial)
{
    // Stops a late or doubled answer from reaching the next entry: two clicks on question 3 both
    // send 3, but the first moves the serial to 4 and the second gets nothing.
    if (!asking() || serial != m_serial) {
        return std::nullopt;
    }
    const int wasWaiting = waiting();
    TunnelConfig config = m_pending.takeFirst();
    m_droppedSinceRoom = false;
    moveOn(true, wasWaiting);
    return config;
}

void LinkImports::moveOn(bool wasAsking, int wasWaiting)
{
    ++m_serial;
    refreshListed();
    // Emitted even if asking() stays true, because the front entry is now another one.
    if (wasAsking || asking()) {
        Q_EMIT currentChanged();
    }
    if (wasWaiting != waiting()) {
        Q_EMIT waitingChanged();
    }
}

void LinkImports::accept(int serial)
{
    // Read before takeCurrent(), which refreshes the flag for the next entry.
    const bool listed = m_alreadyListed;
    std::optional<TunnelConfig> config = takeCurrent(serial);
    if (config && !listed) {
        add(std::move(*config));
    }
}

void LinkImports::decline(int serial)
{
    takeCurrent(serial);
}

// Takes the config by value, because the coroutine runs on after accept() has returned and dropped
// the task.
QCoro::Task<> LinkImports::add(TunnelConfig config)
{
    if (!m_tunnel) {
        co_return;
    }
    // This object may be destroyed during the wait, so no member is touched after it until the
    // pointer is checked.
    QPointer<LinkImports> self(this);
    // Stays empty when saving threw; otherwise true for a new entry and false for a server already
    // in the list.
    std::optional<bool> added;
    try {
        // Never the active server: the user picks it in the list when they want it.
        added = co_await m_tunnel->addConfig(std::move(config), ServerList::Activation::Never);
    } catch (...) {
        logWarning(log,
                   QStringLiteral("adding a server from a link failed: ")
                       + describeException(std::current_exception()));
    }
    if (!self) {
        co_return;
    }
    if (!added) {
        Q_EMIT notice(qtTrId("scanQrSaveFailed"));
    } else {
        // Listed meanwhile (the account's servers arrived, or the same link was scanned).
        Q_EMIT notice(*added ? qtTrId("linkImportAdded") : qtTrId("linkImportAlreadyListed"));
    }
}

} // namespace quorvi::desktop
