/*
 * Ties the tunnel to the desktop around it: tray menu choices, window events and requests from the
 * instance channel come in here and end as calls on the tunnel, the window or the quit path, while
 * tunnel, lock and network changes are pushed back to the tray. State flows outwards by
 * recomputing: a change signal leads to refreshTray or refreshLinkHold, which read the current
 * values afresh. Closing runs from eventFilter through handleClose to requestQuit or quitNow, and
 * m_quitting marks the point of no return. The tray and notifier are created late, by
 * startIntegration, so the other methods must work while both are null.
 */
#include "desktop/desktop_shell.h"

#include "core/async.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"
#include "desktop/command_line.h"
#include "desktop/desktop_ui.h"
#include "desktop/instance_channel.h"
#include "desktop/link_imports.h"
#include "desktop/remote_control.h"
#include "desktop/tunnel_notifications.h"
#include "desktop/window_state.h"
#include "lock/lock_provider.h"
#include "platform/notifier.h"
#include "platform/tray_images.h"
#include "tunnel/server_list.h"
#include "tunnel/trusted_networks.h"
#include "tunnel/tunnel_error_text.h"
#include "tunnel/tunnel_provider.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace quorvi::desktop {

namespace {
const Log log(lcDesktop, u"[desktop] ");
using State = TunnelProvider::State;

// True once `operation` has ended (for a time limit around it).
QCoro::Task<bool> finished(QCoro::Task<> operation)
{
    // Gives a task without a result a value, so that disconnectAndQuit can tell an ended operation
    // from a time-out. An exception from the operation is not turned into false; it passes on to
    // whoever awaits.
    co_await operation;
    co_return true;
}
} // namespace

DesktopShell::Parts DesktopShell::defaultParts()
{
    Parts parts;
    parts.tray = [] { return createTrayIcon(); };
    parts.notifier = [] { return createNotifier(); };
    parts.quit = [] { QCoreApplication::quit(); };
    return parts;
}

DesktopShell::DesktopShell(Preferences &preferences, TunnelProvider &tunnel, Parts parts, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_tunnel(tunnel)
    , m_parts(std::move(parts))
    , m_ui(std::make_unique<DesktopUi>(this))
    , m_windowState(std::make_unique<WindowStateKeeper>(preferences))
    , m_remote(std::make_unique<RemoteControl>(tunnel, nullptr))
    , m_imports(std::make_unique<LinkImports>(&tunnel))
{
    // Nothing is asked before the stored list is loaded (so that a duplicate is recognised).
    m_imports->setHeld(true);
    connect(m_imports.get(), &LinkImports::notice, m_ui.get(), &DesktopUi::notice);
    // quitNow calls this function without a check, and calling an empty std::function throws. The
    // tray and notifier factories may stay empty, as startIntegration tests them.
    if (!m_parts.quit) {
        m_parts.quit = [] { QCoreApplication::quit(); };
    }
    m_closeToTray = m_preferences.getBool(desktopkeys::closeToTray).value_or(true);
    connect(m_remote.get(), &RemoteControl::showRequested, this, &DesktopShell::showWindow);
    connect(m_remote.get(), &RemoteControl::linkReceived, this, &DesktopShell::importLink);
}

void DesktopShell::setTrustedNetworks(TrustedNetworks *trusted)
{
    m_trusted = trusted;
    if (m_trusted) {
        connect(m_trusted.data(), &TrustedNetworks::currentChanged, this, &DesktopShell::refreshTray);
        connect(m_trusted.data(), &TrustedNetworks::availableChanged, this, &DesktopShell::refreshTray);
    }
    refreshTray();
}

void DesktopShell::setLock(LockProvider *lock)
{
    m_lock = lock;
    // isLocked() asks the remote control, so it must know the lock before the refreshes below read
    // the state.
    m_remote->setLock(lock);
    if (m_lock) {
        // The three signals share one member type, which lets a single loop connect them. The slot
        // takes no value from the signal: both refreshes read the lock anew, so it does not matter
        // which signal comes first.
        for (auto signal :
             { &LockProvider::loadedChanged, &LockProvider::hasPinChanged, &LockProvider::lockedChanged }) {
            connect(m_lock.data(), signal, this, [this] {
                refreshTray();
                refreshLinkHold();
            });
        }
    }
    refreshTray();
    refreshLinkHold();
}

DesktopShell::~DesktopShell()
{
    // Taken off before the members are destroyed, so that no window event reaches eventFilter
    // halfway through. The pointer is null when the window went first.
    if (m_window) {
        m_window->removeEventFilter(this);
    }
}

void DesktopShell::serveInstance(std::unique_ptr<InstanceServer> server)
{
    m_server = std::move(server);
    if (m_server) {
        // The handler relies on m_remote. m_server is declared after it in the class, hence
        // destroyed before it; keep that order.
        m_server->setHandler(
            [this](instance::Request request) { return m_remote->handle(std::move(request)); });
    }
}

QCoro::Task<> DesktopShell::followTunnelLoad(QCoro::Task<> load)
{
    // The shell may be destroyed while the load is suspended; after the await its members may be
    // touched only if this pointer is still set.
    QPointer<DesktopShell> self(this);
    std::exception_ptr failure;
    try {
        co_await load;
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        // Set after a failed load too, otherwise links would stay held for the whole run. The
        // failure itself is rethrown below for the caller to deal with.
        m_tunnelLoaded = true;
        refreshTray();
        refreshLinkHold();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

bool DesktopShell::isLocked() const
{
    return m_remote->isLocked();
}

bool DesktopShell::tunnelUp() const
{
    const State state = m_tunnel.state();
    // The two transitions count as up because the engine is still at work in them. Error does not,
    // so quitting from that state goes ahead without a question.
    return state == State::Connected || state == State::Connecting || state == State::Disconnecting;
}

bool DesktopShell::windowInFront() const
{
    return m_window && m_window->isVisible() && m_window->isActive()
        && !m_window->windowStates().testFlag(Qt::WindowMinimized);
}

void DesktopShell::attachWindow(QWindow *window)
{
    if (!window) {
        return;
    }
    m_window = window;
    m_windowState->attach(window);
    window->installEventFilter(this);
    // Closing is decided here (the tray, the question while connected), not by the last window.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void DesktopShell::startIntegration()
{
    // Two flags guard this: "scheduled" stops later Expose events from queuing another run,
    // "started" stops a second run. A direct call sets both, so a first Expose that follows queues
    // nothing.
    if (m_integrationStarted) {
        return;
    }
    m_integrationStarted = true;
    m_integrationScheduled = true;
    if (m_window) {
        m_window->setIcon(applicationIcon());
    }
    if (m_parts.notifier) {
        m_notifier = m_parts.notifier();
    }
    if (m_notifier) {
        // Keeps using the notifier it is given, so m_notifications is declared after m_notifier
        // and goes first. The two lambdas are asked at the time of need, not evaluated here.
        m_notifications = std::make_unique<TunnelNotifications>(
            m_tunnel, *m_notifier, [this] { return windowInFront(); }, [this] { return isLocked(); });
        connect(m_notifier.get(), &Notifier::activated, this, &DesktopShell::showWindow);
    }
    if (m_parts.tray) {
        m_tray = m_parts.tray();
    }
    if (m_tray) {
        connect(m_tray.get(), &TrayIcon::availableChanged, m_ui.get(), &DesktopUi::trayAvailableChanged);
        connect(m_tray.get(), &TrayIcon::activated, this, &DesktopShell::showWindow);
        connect(m_tray.get(), &TrayIcon::menuTriggered, this, &DesktopShell::onMenu);
        connect(&m_tunnel, &TunnelProvider::stateChanged, this, &DesktopShell::refreshTray);
        connect(&m_tunnel, &TunnelProvider::reconnectingChanged, this, &DesktopShell::refreshTray);
        connect(&m_tunnel.servers(), &ServerList::activeChanged, this, &DesktopShell::refreshTray);
        // Earlier refreshes returned at once for want of a tray, so the state gathered until now
        // is shown here.
        refreshTray();
        // A tray that was available from its creation may send no change after the connection
        // above, so the interface is told by hand.
        if (m_tray->isAvailable()) {
            Q_EMIT m_ui->trayAvailableChanged();
        }
    }
}

bool DesktopShell::trayAvailable() const
{
    return m_tray && m_tray->isAvailable();
}

void DesktopShell::setCloseToTray(bool value)
{
    if (value == m_closeToTray) {
        return;
    }
    m_closeToTray = value;
    Q_EMIT m_ui->closeToTrayChanged();
    // The new choice already holds for this run; a failed write costs only its being remembered at
    // the next start.
    try {
        m_preferences.setBool(desktopkeys::closeToTray, value);
    } catch (...) {
        logWarning(log,
                   QStringLiteral("the closing choice was not saved: ")
                       + describeException(std::current_exception()));
    }
}

int DesktopShell::takeRestoredTab()
{
    return m_windowState->takeRestoredTab();
}

void DesktopShell::rememberTab(int tab)
{
    m_windowState->rememberTab(tab);
}

TrayStatus DesktopShell::trayStatusOf(TunnelProvider::State tunnelState)
{
    switch (tunnelState) {
    case State::Connected:
        return TrayStatus::Connected;
    case State::Connecting:
    case State::Disconnecting:
        return TrayStatus::Connecting;
    case State::Error:
        return TrayStatus::Error;
    case State::Disconnected:
        break;
    }
    return TrayStatus::Disconnected;
}

// The ids are the contract with onMenu, which acts on "connect", "disconnect", "show" and "quit";
// the labels and the separator have ids it ignores. For example, Connected with a server and
// locked gives the locked label, an enabled "disconnect", the separator, "show" and "quit".
QList<TrayMenuItem> DesktopShell::trayMenu(TunnelProvider::State tunnelState, bool hasServer, bool locked,
                                           const QString &location, std::optional<bool> networkTrusted)
{
    using Kind = TrayMenuItem::Kind;
    QList<TrayMenuItem> items;
    // Behind the lock the menu names no server.
    QString where;
    // Tested before hasServer, so the lock wins and the location passed in is not used.
    if (locked) {
        where = qtTrId("desktopTrayLocked");
    } else if (hasServer) {
        where = qtTrId("desktopTrayLocation").arg(location);
    } else {
        where = qtTrId("desktopTrayNoLocation");
    }
    items.append({ Kind::Label, QStringLiteral("location"), where, false });
    // Tests whether the answer is known, not what it is: a known false still adds the "not
    // trusted" row, while nullopt adds none.
    if (networkTrusted) {
        items.append({ Kind::Label, QStringLiteral("network"),
                       *networkTrusted ? qtTrId("trayNetworkTrusted") : qtTrId("trayNetworkNotTrusted"),
                       false });
    }
    switch (tunnelState) {
    case State::Disconnected:
    case State::Error:
        // Connecting waits for the unlock; a client without a server offers nothing to connect to.
        items.append(
            { Kind::Action, QStringLiteral("connect"), qtTrId("desktopTrayConnect"), hasServer && !locked });
        break;
    case State::Connecting:
        // Cancelling a connection shares the "disconnect" id, so onMenu needs no case of its own
        // for it.
        items.append({ Kind::Action, QStringLiteral("disconnect"), qtTrId("desktopTrayCancel"), true });
        break;
    case State::Connected:
        items.append({ Kind::Action, QStringLiteral("disconnect"), qtTrId("desktopTrayDisconnect"), true });
        break;
    case State::Disconnecting:
        items.append({ Kind::Action, QStringLiteral("disconnect"), qtTrId("disconnecting"), false });
        break;
    }
    items.append({ Kind::Separator, QStringLiteral("separator"), {}, false });
    items.append({ Kind::Action, QStringLiteral("show"), qtTrId("desktopTrayShow"), true });
    items.append({ Kind::Action, QStringLiteral("quit"), qtTrId("desktopTrayQuit"), true });
    return items;
}

void DesktopShell::refreshTray()
{
    if (!m_tray) {
        return;
    }
    const State state = m_tunnel.state();
    const auto active = m_tunnel.servers().activeConfig();
    const bool locked = isLocked();
    std::optional<bool> trusted;
    // Without a rule, a working view of the network or a current network, the value stays empty
    // and the menu leaves the row out.
    if (m_trusted && m_trusted->isAvailable() && !m_trusted->currentKind().isEmpty()) {
        trusted = m_trusted->isCurrentTrusted();
    }
    m_tray->setMenu(trayMenu(state, active.has_value(), locked,
                             active ? ServerList::configLabel(*active) : QString(), trusted));
    m_tray->setStatus(trayStatusOf(state), tunnelStateText(state, m_tunnel.isReconnecting()));
}

void DesktopShell::onMenu(const QString &id)
{
    if (id == u"connect") {
        // Checked again although the menu disables the item, since the lock may have closed after
        // the menu was built. Disconnecting is allowed behind the lock.
        if (!isLocked()) {
            detach(m_tunnel.connect(), log, QStringLiteral("connecting from the tray failed: "));
        }
    } else if (id == u"disconnect") {
        detach(m_tunnel.disconnect(), log, QStringLiteral("disconnecting from the tray failed: "));
    } else if (id == u"show") {
        showWindow();
    } else if (id == u"quit") {
        requestQuit();
    }
}

void DesktopShell::showWindow()
{
    if (!m_window) {
        return;
    }
    if (m_window->windowStates().testFlag(Qt::WindowMinimized)) {
        // Clears just the minimized flag: a window that was both maximized and minimized comes
        // back maximized.
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    }
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

DesktopShell::CloseOutcome DesktopShell::handleClose()
{
    // The tray is asked at each close, because a window hidden without one would leave the user no
    // icon to bring it back.
    if (trayAvailable() && m_closeToTray) {
        m_windowState->save();
        if (m_window) {
            m_window->hide();
        }
        // Said once: the client is still there, in the tray.
        if (!m_preferences.getBool(desktopkeys::closeNoticeShown).value_or(false) && m_notifier) {
            // Without a notifier nothing is recorded, so the notice stays due. If recording fails
            // after it was shown, it appears again at the next close.
            m_notifier->notify(qtTrId("desktopClosedToTrayTitle"), qtTrId("desktopClosedToTrayBody"));
            try {
                m_preferences.setBool(desktopkeys::closeNoticeShown, true);
            } catch (...) {
                logWarning(log,
                           QStringLiteral("the closing notice was not recorded: ")
                               + describeException(std::current_exception()));
            }
        }
        return CloseOutcome::Hidden;
    }
    if (tunnelUp()) {
        requestQuit();
        return CloseOutcome::Asked;
    }
    quitNow();
    return CloseOutcome::Quit;
}

bool DesktopShell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Expose && !m_integrationScheduled) {
        // Once the event has been handled the first frame is drawn; the rest comes after it.
        m_integrationScheduled = true;
        QTimer::singleShot(0, this, &DesktopShell::startIntegration);
    }
    // Once quitting has begun, Close goes through to the window: a window that ignores it can hold
    // up QCoreApplication::quit.
    if (watched == m_window && event->type() == QEvent::Close && !m_quitting) {
        // The window stays; what happens instead is decided above.
        event->ignore();
        handleClose();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void DesktopShell::requestQuit()
{
    // A further request while the tunnel is being stopped is dropped, so it neither asks again nor
    // cuts the wait short.
    if (m_quitting) {
        return;
    }
    if (!tunnelUp()) {
        quitNow();
        return;
    }
    // The question appears in the window, which may be hidden in the tray or minimized, so it is
    // brought up before the signal.
    showWindow();
    Q_EMIT m_ui->quitConfirmationRequested();
}

void DesktopShell::answerQuit(bool disconnectAndQuitChosen)
{
    // A "no" needs no work, as nothing was changed when the question was asked.
    if (disconnectAndQuitChosen && !m_quitting) {
        disconnectAndQuit();
    }
}

QCoro::Task<> DesktopShell::disconnectAndQuit()
{
    QPointer<DesktopShell> self(this);
    // Set before the first suspension, so that a second answer arriving during the wait cannot
    // start another disconnect.
    m_quitting = true;
    // As signing out does: the engine gets its time to stop, bounded; a failure does not keep the
    // client from ending.
    try {
        // With the default limit of 6 s, a stop that takes 2 s gives a value after 2 s; one still
        // running at 6 s gives none and is logged. Either way control reaches quitNow.
        const auto done = co_await awaitWithTimeout(finished(m_tunnel.disconnect()), m_parts.disconnectLimit);
        if (!done) {
            logWarning(log, QStringLiteral("the tunnel did not stop in time; quitting anyway"));
        }
    } catch (...) {
        logWarning(log,
                   QStringLiteral("disconnecting before quitting failed: ")
                       + describeException(std::current_exception()));
    }
    if (self) {
        quitNow();
    }
}

void DesktopShell::quitNow()
{
    // Needed for the paths that come here without disconnectAndQuit, and set before quit() so that
    // eventFilter lets the resulting Close events pass.
    m_quitting = true;
    m_windowState->save();
    m_parts.quit();
}

void DesktopShell::adoptInstance(InstanceClaim claim)
{
    // The server may be null when the claim could not make a channel; the client then runs without
    // serving one, and its link is still imported.
    serveInstance(std::move(claim.server));
    if (claim.link) {
        importLink(*claim.link);
    }
}

void DesktopShell::importLink(const QString &link)
{
    m_imports->offer(link);
}

void DesktopShell::refreshLinkHold()
{
    // Both conditions must clear, in either order: loaded but locked still holds the links, and
    // the unlock that follows releases them. Locking again later holds new ones.
    m_imports->setHeld(!m_tunnelLoaded || isLocked());
}

} // namespace quorvi::desktop
