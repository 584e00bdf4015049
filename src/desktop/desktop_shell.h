#pragma once

#include "platform/tray_icon.h"
#include "tunnel/tunnel_provider.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWindow;

namespace quorvi {

class LockProvider;
class Preferences;
class TrustedNetworks;

namespace desktop {

class DesktopUi;
class InstanceServer;
class LinkImports;
struct InstanceClaim;
class Notifier;
class RemoteControl;
class TunnelNotifications;
class WindowStateKeeper;

// Storage keys of the desktop integration (preferences store).
namespace desktopkeys {
inline const QString closeToTray = QStringLiteral("close_to_tray");
inline const QString closeNoticeShown = QStringLiteral("close_to_tray_notice_shown");
} // namespace desktopkeys

// The client as a desktop application: the tray icon with its menu, the notifications, the local
// channel of the one instance (a second start, the command line), the window's place and what
// closing it means. Owned by the root; the window reaches it through `ui()` (the `Desktop` singleton).
//
// Closing the window: with a tray and closing-to-tray on (the default), the window hides and the
// client stays in the tray (said once, the first time); otherwise closing quits. Quitting (from the
// tray, or by closing) while the tunnel is up or coming up is never silent: the window asks first,
// and "Disconnect and quit" stops the tunnel as signing out does (waiting for the engine at most the
// same 6 s) before the client ends. Nothing else decides on its own to leave the tunnel running or
// to drop it.
class DesktopShell : public QObject
{
    Q_OBJECT

public:
    // The parts the platform gives; tests give fakes and a short disconnect limit.
    struct Parts
    {
        std::function<std::unique_ptr<TrayIcon>()> tray;
        std::function<std::unique_ptr<Notifier>()> notifier;
        // Ends the application (QCoreApplication::quit by default).
        std::function<void()> quit;
        std::chrono::milliseconds disconnectLimit = std::chrono::seconds(6);
    };

    DesktopShell(Preferences &preferences, TunnelProvider &tunnel, Parts parts = defaultParts(),
                 QObject *parent = nullptr);
    ~DesktopShell() override;

    static Parts defaultParts();

    // The application lock: behind it the tray and the channel do not connect, links wait and no
    // server is named.
    void setLock(LockProvider *lock);
    // The trusted-networks rule, whose view of the current network the tray's menu shows.
    void setTrustedNetworks(TrustedNetworks *trusted);
    // The channel of this instance (from claimInstance); its requests reach the tunnel from now on.
    void serveInstance(std::unique_ptr<InstanceServer> server);
    // What the start claimed: the channel to serve and the link of its command line, if any.
    void adoptInstance(InstanceClaim claim);
    // A link from outside: asked for (`linkImports()`) once the tunnel's list is loaded and the
    // application unlocked; nothing is added before the user's yes.
    void importLink(const QString &link);
    LinkImports *linkImports() const { return m_imports.get(); }
    // Wraps the tunnel's start-up load: links wait for it.
    QCoro::Task<> followTunnelLoad(QCoro::Task<> load);

    // The window: put back where it was, closing handled here, its being in front followed; after
    // its first frame, `startIntegration`.
    void attachWindow(QWindow *window);
    // The tray, the notifications and the window's icon (kept off the start-up path).
    void startIntegration();

    DesktopUi *ui() const { return m_ui.get(); }

    bool trayAvailable() const;
    bool closeToTray() const { return m_closeToTray; }
    void setCloseToTray(bool value);
    int takeRestoredTab();
    void rememberTab(int tab);

    void showWindow();
    // The tray's Quit (and closing without a tray): asks first (`ui()->quitConfirmationRequested`)
    // while the tunnel is up.
    void requestQuit();
    void answerQuit(bool disconnectAndQuit);

    // The tray's menu for a state of the tunnel.
    // `networkTrusted`: whether the current network is trusted (none when that is unknown or there
    // is no network).
    static QList<TrayMenuItem> trayMenu(TunnelProvider::State tunnelState, bool hasServer, bool locked,
                                        const QString &location,
                                        std::optional<bool> networkTrusted = std::nullopt);
    // The tray's tool tip and picture for a state.
    static TrayStatus trayStatusOf(TunnelProvider::State tunnelState);

    // What `closeEvent` decided (tests read it).
    enum class CloseOutcome { Hidden, Quit, Asked };
    CloseOutcome handleClose();

    RemoteControl *remoteControl() const { return m_remote.get(); }
    TrayIcon *tray() const { return m_tray.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool tunnelUp() const;
    bool isLocked() const;
    bool windowInFront() const;
    void refreshTray();
    void onMenu(const QString &id);
    void refreshLinkHold();
    QCoro::Task<> disconnectAndQuit();
    void quitNow();

    Preferences &m_preferences;
    TunnelProvider &m_tunnel;
    QPointer<LockProvider> m_lock;
    QPointer<TrustedNetworks> m_trusted;
    Parts m_parts;
    std::unique_ptr<DesktopUi> m_ui;
    std::unique_ptr<WindowStateKeeper> m_windowState;
    std::unique_ptr<RemoteControl> m_remote;
    std::unique_ptr<LinkImports> m_imports;
    std::unique_ptr<InstanceServer> m_server;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<Notifier> m_notifier;
    std::unique_ptr<TunnelNotifications> m_notifications;
    QPointer<QWindow> m_window;
    bool m_tunnelLoaded = false;
    bool m_closeToTray = true;
    bool m_quitting = false;
    bool m_integrationScheduled = false;
    bool m_integrationStarted = false;
};

} // namespace desktop
} // namespace quorvi
