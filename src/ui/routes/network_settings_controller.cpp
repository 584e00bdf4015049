/*
 * Presents the DNS upstream and the IPv6 switch held in TunnelProvider's settings and sends the
 * user's edits back there. Getters read the provider each time, and its change signals are
 * forwarded as this class's own, so the view reads a value again when the settings report a
 * change. A typed address must pass checkCustom before applyDns, while a preset goes to applyDns
 * directly. Writes are detached coroutines, so the slots can return before a setting is applied.
 */
#include "ui/routes/network_settings_controller.h"

#include "core/async.h"
#include "core/errors.h"
#include "core/log.h"
#include "tunnel/dns_upstream.h"
#include "tunnel/tunnel_provider.h"
#include "tunnel/tunnel_settings.h"
#include "ui/model_registry.h"
#include "ui/shell/language_change_watcher.h"

namespace quorvi {

namespace {
const Log log(lcUi, u"NetworkSettingsSection: ");

using State = TunnelProvider::State;

} // namespace

const QList<NetworkSettingsController::Preset> &NetworkSettingsController::presetTable()
{
    // `value` must equal the stored upstream character for character, port included, since
    // labelFor finds a preset by comparing strings. The text ids are only marked here and
    // translated in presets(), so one static table serves every language.
    static const QList<Preset> table = {
        { "1.1.1.1:53", "Cloudflare", QT_TRID_NOOP("dnsCloudflare"), "speed" },
        { "8.8.8.8:53", "Google", QT_TRID_NOOP("dnsGoogle"), "public" },
        { "9.9.9.9:53", "Quad9", QT_TRID_NOOP("dnsQuad9"), "security" },
        { "94.140.14.14:53", "AdGuard", QT_TRID_NOOP("dnsAdguard"), "block" },
    };
    return table;
}

NetworkSettingsController::NetworkSettingsController(QObject *parent)
    : NetworkSettingsController(ModelRegistry::instance().get<TunnelProvider>(), parent)
{
}

NetworkSettingsController::NetworkSettingsController(TunnelProvider *tunnel, QObject *parent)
    : QObject(parent)
    , m_tunnel(tunnel)
{
    if (m_tunnel) {
        TunnelSettings *settings = &m_tunnel->settings();
        connect(settings, &TunnelSettings::dnsUpstreamChanged, this, &NetworkSettingsController::dnsChanged);
        connect(settings, &TunnelSettings::disableIpv6Changed, this,
                &NetworkSettingsController::disableIpv6Changed);
        // The lock is worked out from the tunnel state, so each state change announces it, even
        // when the answer stays the same.
        connect(m_tunnel, &TunnelProvider::stateChanged, this, &NetworkSettingsController::ipv6LockedChanged);
    }
    // Preset labels are translated when read, so a language change must make the view read them
    // again.
    connect(new LanguageChangeWatcher(this), &LanguageChangeWatcher::languageChanged, this,
            &NetworkSettingsController::presetsChanged);
}

QString NetworkSettingsController::dnsUpstream() const
{
    return m_tunnel ? m_tunnel->settings().dnsUpstream() : QString();
}

QString NetworkSettingsController::dnsLabel() const
{
    return labelFor(dnsUpstream());
}

QString NetworkSettingsController::labelFor(const QString &upstream)
{
    for (const Preset &preset : presetTable()) {
        if (upstream == QLatin1String(preset.value)) {
            return QLatin1String(preset.shortLabel);
        }
    }
    if (upstream.endsWith(QLatin1String(":53"))) {
        QString address = upstream.chopped(3);
        // "[2606:4700::1111]:53" reads as the address alone.
        if (address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']'))) {
            address = address.mid(1, address.size() - 2);
        }
        return address;
    }
    return upstream;
}

QVariantList NetworkSettingsController::presets() const
{
    QVariantList out;
    for (const Preset &preset : presetTable()) {
        out.append(QVariantMap { { QStringLiteral("value"), QLatin1String(preset.value) },
                                 { QStringLiteral("label"), qtTrId(preset.textId) },
                                 { QStringLiteral("icon"), QLatin1String(preset.icon) } });
    }
    return out;
}

bool NetworkSettingsController::disableIpv6() const
{
    return m_tunnel && m_tunnel->settings().disableIpv6();
}

bool NetworkSettingsController::ipv6Locked() const
{
    return m_tunnel && (m_tunnel->state() == State::Connected || m_tunnel->state() == State::Connecting);
}

// Writes `upstream` only for a Valid entry, and accepts null from a caller that wants just the
// verdict.
NetworkSettingsController::CustomEntry NetworkSettingsController::checkCustom(const QString &typed,
                                                                              QString *upstream)
{
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        return CustomEntry::Empty;
    }
    const std::optional<QString> result = dnsupstream::fromTyped(text);
    if (!result) {
        return CustomEntry::Invalid;
    }
    if (upstream) {
        *upstream = *result;
    }
    return CustomEntry::Valid;
}

void NetworkSettingsController::choosePreset(const QString &value)
{
    detach(applyDns(value), log, QStringLiteral("setting not applied: "));
}

bool NetworkSettingsController::submitCustom(const QString &typed)
{
    QString upstream;
    const CustomEntry entry = checkCustom(typed, &upstream);
    if (entry == CustomEntry::Invalid) {
        setCustomError(entry);
        return false;
    }
    // Valid stands for "no error" here, so an empty entry also clears an earlier error.
    setCustomError(CustomEntry::Valid);
    if (entry == CustomEntry::Valid) {
        detach(applyDns(upstream), log, QStringLiteral("setting not applied: "));
    }
    return true;
}

void NetworkSettingsController::clearCustomError()
{
    setCustomError(CustomEntry::Valid);
}

// Takes the string by value because the coroutine may outlive the caller's argument across the
// await.
QCoro::Task<> NetworkSettingsController::applyDns(QString upstream)
{
    QPointer<TunnelProvider> tunnel = m_tunnel;
    if (tunnel) {
        co_await tunnel->setDnsUpstream(upstream);
    }
}

// Without a provider disableIpv6() reads false, so the switch falls back to off.
void NetworkSettingsController::setDisableIpv6(bool value)
{
    if (!m_tunnel || ipv6Locked()) {
        Q_EMIT disableIpv6Changed(); // the switch goes back to the stored value
        return;
    }
    detach(m_tunnel->setDisableIPv6(value), log, QStringLiteral("setting not applied: "));
}

void NetworkSettingsController::setCustomError(CustomEntry value)
{
    // A second invalid entry in a row emits nothing, as the error is already showing.
    if (m_customError != value) {
        m_customError = value;
        Q_EMIT customErrorChanged();
    }
}

} // namespace quorvi
