#pragma once

#include "account/account_records.h"
#include "tunnel/tunnel_config.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

namespace quorvi {

class AccountProvider;
class TunnelProvider;

// Keeps the tunnel controller's managed configurations in step with the signed-in account's tunnel
// configuration: converts the configuration that AccountProvider holds into TunnelConfigs, hands
// them to TunnelProvider whenever they change and lets it auto-connect afterwards; and keeps the
// account configuration fresh (when started, periodically, and when the application comes back to
// the foreground).
//
// It exists while a signed-in user sees the main window: the window's gate creates it with the main
// window, calls start() once that window is shown, and destroys it on lock or sign-out. Destroying
// it cancels its timer and its subscriptions.
class AccountConfigBinder : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultRefreshInterval = std::chrono::seconds(300);

    // Everything beside the two models has a production default.
    struct Options
    {
        // How often the configuration is fetched again while the binder runs.
        std::chrono::milliseconds refreshInterval = defaultRefreshInterval;
        // The local proxy address of every configuration made from the account's.
        QString listen = kDefaultListen.toString();
    };

    AccountConfigBinder(AccountProvider &account, TunnelProvider &tunnel, QObject *parent = nullptr);
    AccountConfigBinder(AccountProvider &account, TunnelProvider &tunnel, Options options,
                        QObject *parent = nullptr);
    ~AccountConfigBinder() override;

    // The main window is shown: subscribe to both models and to application state changes, start
    // the periodic refresh, hand over what the account holds and fetch the configuration. Once.
    Q_INVOKABLE void start();
    bool isStarted() const { return m_started; }

    // Refetches the configuration when the application is back in the foreground.
    Q_INVOKABLE void onApplicationStateChanged(Qt::ApplicationState state);

    // Converts the account's configuration and hands it to the controller when its tag or its
    // servers changed, or when it holds none while the controller still has managed ones. Without
    // a configuration it asks the account for one. A run while another hands over is dropped.
    QCoro::Task<> applyIfReady();

    // The tag that tells whether the tunnel part of a configuration changed: issued_at, expires_at
    // and the sorted node hosts ("host", else "address").
    static QString etagFor(const AccountConfig &config);
    // One TunnelConfig per usable node (its "host", else "address", else "listen_addr"; an empty
    // one is skipped), in node order, each listening on `listen`; empty without tunnel credentials.
    static QList<TunnelConfig> toTunnelConfigs(const AccountConfig &config,
                                               const QString &listen = kDefaultListen.toString());

Q_SIGNALS:
    // The controller received a new list of managed configurations.
    void handedOver();

private:
    void onModelChanged();
    void onTick();

    AccountProvider &m_account;
    TunnelProvider &m_tunnel;
    Options m_options;
    QTimer m_timer;
    std::optional<QString> m_lastAppliedTag;
    bool m_started = false;
    bool m_applying = false;
    // When the window focus last asked for the configuration: focus changes ask at most once per
    // kFocusRefreshInterval.
    QElapsedTimer m_sinceFocusRefresh;
};

} // namespace quorvi
