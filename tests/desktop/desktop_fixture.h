#pragma once

#include "core/async.h"
#include "engine/quorvi_bridge.h"
#include "platform/notifier.h"
#include "platform/tray_icon.h"
#include "support/devkit_engine.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_config_store.h"
#include "tunnel/tunnel_provider.h"

#include <QTcpServer>

#include <memory>

// A tunnel over the development engine with one server it can reach (a loopback listener), short
// periods and in-memory stores: what the desktop integration drives in its tests.
struct TunnelFixture
{
    quorvi::MemoryPreferences preferences;
    quorvi::MemorySecureStore secureStore;
    quorvi::ManualClock clock { QDateTime(QDate(2026, 12, 15), QTime(9, 0)) };
    QTcpServer server;
    std::unique_ptr<quorvi::TunnelProvider> tunnel;

    // With `withServer` false the list stays empty.
    explicit TunnelFixture(bool withServer = true)
    {
        devkitControl({ { QStringLiteral("reset"), true } });
        server.listen(QHostAddress::LocalHost, 0);
        if (withServer) {
            quorvi::TunnelConfig config;
            config.server = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
            config.listen = QStringLiteral("127.0.0.1:%1").arg(freeLoopbackPort());
            config.sni = QStringLiteral("sni.example");
            quorvi::waitBlocking(
                secureStore.write(quorvi::tunnelkeys::savedConfigs,
                                  QString::fromUtf8(quorvi::TunnelConfigStore::encodeList({ config }))));
        }
        quorvi::TunnelProvider::Timing timing;
        timing.startTimeout = std::chrono::seconds(5);
        timing.statsInterval = std::chrono::milliseconds(50);
        timing.monitorInterval = std::chrono::hours(1);
        timing.firstPingDelay = std::chrono::hours(1);
        auto resolver = []() -> QCoro::Task<bool> { co_return true; };
        tunnel = std::make_unique<quorvi::TunnelProvider>(
            preferences, secureStore,
            quorvi::TunnelProvider::Options { .timing = timing, .resolver = resolver, .clock = &clock });
    }

    ~TunnelFixture()
    {
        tunnel.reset();
        quorvi::waitBlocking(quorvi::QuorviBridge::instance().stopTunnel());
        devkitControl({ { QStringLiteral("reset"), true } });
    }

    QString serverHost() const { return QStringLiteral("127.0.0.1"); }
};

// A tray that records what it is told to show, and whose menu a test can click.
class FakeTray final : public quorvi::desktop::TrayIcon
{
public:
    bool available = true;
    QList<quorvi::desktop::TrayStatus> statuses;
    QList<quorvi::desktop::TrayMenuItem> menu;

    bool isAvailable() const override { return available; }
    void setStatus(quorvi::desktop::TrayStatus status, const QString &) override
    {
        if (statuses.isEmpty() || statuses.last() != status) {
            statuses.append(status);
        }
    }
    void setMenu(const QList<quorvi::desktop::TrayMenuItem> &items) override { menu = items; }

    // Clicks the entry `id` as the desktop would: only an entry on the menu, only when enabled.
    bool click(const QString &id)
    {
        for (const auto &item : menu) {
            if (item.id == id && item.enabled && item.kind == quorvi::desktop::TrayMenuItem::Kind::Action) {
                Q_EMIT menuTriggered(id);
                return true;
            }
        }
        return false;
    }
};

// A notifier that records title and body.
class FakeNotifier final : public quorvi::desktop::Notifier
{
public:
    QList<std::pair<QString, QString>> shown;
    void notify(const QString &title, const QString &body) override { shown.append({ title, body }); }
};
