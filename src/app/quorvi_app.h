#pragma once

#include "desktop/command_line.h"

#include <QObject>
#include <QQmlApplicationEngine>

#include <functional>
#include <memory>

class QQmlComponent;
class QQuickWindow;

namespace quorvi {

class AccountTunnelLink;
class AppLifecycle;
class ClientErrorReporter;
class LockProvider;
class Preferences;
class SecureStore;
class SplitTunnelProvider;
class TrustedNetworks;
class TunnelProvider;
namespace platform {
class NetworkWatcher;
}
namespace desktop {
class DesktopShell;
}

// The root object: owns the stores and the app-wide models for the whole run, creates them in the
// start-up order, and opens the window.
class QuorviApp : public QObject
{
    Q_OBJECT

public:
    QuorviApp();
    ~QuorviApp() override;

    // This process's claim to be the user's one client: its channel and the link it started with.
    void adoptInstance(desktop::InstanceClaim claim) { m_instance = std::move(claim); }

    // Creates the models and starts loading the window: windowCreated follows once it exists, or
    // windowFailed when it could not be loaded.
    void start();

Q_SIGNALS:
    void windowCreated(QQuickWindow *window);
    void windowFailed();

private:
    // Runs the next step of the start that is not the window's (one event each), then the window
    // once it has compiled and the required steps are done.
    void runStartSteps();
    void createWindow();

    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<SecureStore> m_secureStore;
    // Before the tunnel, which holds the lock as its check before connecting.
    std::unique_ptr<AppLifecycle> m_lifecycle;
    std::unique_ptr<LockProvider> m_lock;
    std::unique_ptr<TunnelProvider> m_tunnel;
    std::unique_ptr<SplitTunnelProvider> m_splitTunnel;
    // Keeps the account's servers in step with the tunnel while signed in; made with the account.
    std::unique_ptr<AccountTunnelLink> m_accountLink;
    std::unique_ptr<platform::NetworkWatcher> m_networkWatcher;
    std::unique_ptr<TrustedNetworks> m_trustedNetworks;
    // Reports failed connects to the account service; made with the account.
    std::unique_ptr<ClientErrorReporter> m_errorReporter;
    // The tray, notifications, the channel of the one instance and the window's place.
    desktop::InstanceClaim m_instance;
    std::unique_ptr<desktop::DesktopShell> m_desktop;
    QQmlApplicationEngine m_engine;
    // The window's compiled QML, and the window made from it (both before the engine goes).
    std::unique_ptr<QQmlComponent> m_window;
    std::unique_ptr<QQuickWindow> m_rootWindow;
    // What the window needs before it is created, then what merely helps it (skipped once the
    // window's QML has compiled), one event each.
    QList<std::function<void()>> m_requiredSteps;
    QList<std::function<void()>> m_helpfulSteps;
    bool m_windowCompiled = false;
    bool m_stepsDone = false;
};

} // namespace quorvi
