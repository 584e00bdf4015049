#pragma once

// An engine that the account model's tests control: the connection state it reports (or a failure
// to report one) and the policy overlays it was handed. The development engine cannot be made to
// report "reconnecting" on demand; everything else the account model never calls.

#include "core/errors.h"
#include "engine/engine_bridge.h"

#include <QList>
#include <QString>

#include <utility>

namespace harness {

class FakeEngine final : public quorvi::EngineBridge
{
public:
    QString state = QStringLiteral("connected");
    bool fails = false; // the state cannot be read
    QList<std::pair<bool, QString>> overlays; // every overlay handed over, in order

    QString getConnectionState() override
    {
        if (fails) {
            throw quorvi::Error(QStringLiteral("engine not loaded"));
        }
        return state;
    }
    Outcome setUserPolicyOverlay(bool disabled, const QString &overlayJson) override
    {
        overlays.append({ disabled, overlayJson });
        return std::nullopt;
    }

    QCoro::Task<Outcome> startTunnel(QString) override { co_return unused(); }
    QCoro::Task<Outcome> startDesktopVPN(QString) override { co_return unused(); }
    QCoro::Task<Outcome> stopTunnel() override { co_return unused(); }
    QCoro::Task<Outcome> setKillSwitch(bool) override { co_return unused(); }
    QCoro::Task<Outcome> setDnsUpstream(QString) override { co_return unused(); }
    QCoro::Task<Outcome> installAutostart() override { co_return unused(); }
    QCoro::Task<Outcome> uninstallAutostart() override { co_return unused(); }
    QCoro::Task<Outcome> refreshPolicy() override { co_return unused(); }
    QCoro::Task<> recoverNetworking() override { co_return; }
    QCoro::Task<quorvi::ConnectionTestResult> testConnection(QString, QString, QString, QString,
                                                             QString) override
    {
        co_return quorvi::ConnectionTestResult { -1, unused() };
    }
    std::optional<quorvi::TunnelStats> getStats() override { return std::nullopt; }
    QString getListenAddr() override { return {}; }
    QString getPolicyStatus() override { throw quorvi::Error(*unused()); }
    Outcome setPolicyCategoryEnabled(const QString &, bool) override { return unused(); }
    Outcome clearPolicyCategoryOverride(const QString &) override { return unused(); }
    bool isAutostartInstalled() override { return false; }

private:
    static Outcome unused() { return QStringLiteral("not part of the account model's tests"); }
};

} // namespace harness
