#pragma once

#include <QObject>
#include <QString>

namespace quorvi {

class Preferences;

// The eight stored settings of the tunnel, each under its own preferences key. Every setter changes
// the value, announces it (only when it really changed) and then stores it; a failed store throws
// StoreError to the caller with the new value already in memory. A DNS upstream that is not an
// address with a port (see dnsupstream) is refused with FormatError before anything changes. What a change
// means for a running tunnel (kill switch and DNS reach the engine at once, the others at the next connect,
// autostart goes through the engine first) is up to TunnelProvider, which forwards its setters here.
class TunnelSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool killSwitch READ killSwitch NOTIFY killSwitchChanged)
    Q_PROPERTY(bool autoConnect READ autoConnect NOTIFY autoConnectChanged)
    Q_PROPERTY(
        QString tlsFingerprintOverride READ tlsFingerprintOverride NOTIFY tlsFingerprintOverrideChanged)
    Q_PROPERTY(bool disableIpv6 READ disableIpv6 NOTIFY disableIpv6Changed)
    Q_PROPERTY(bool systemKillSwitch READ systemKillSwitch NOTIFY systemKillSwitchChanged)
    Q_PROPERTY(QString dnsUpstream READ dnsUpstream NOTIFY dnsUpstreamChanged)
    Q_PROPERTY(bool autostart READ autostart NOTIFY autostartChanged)
    Q_PROPERTY(bool desktopVpnEnabled READ desktopVpnEnabled NOTIFY desktopVpnEnabledChanged)

public:
    explicit TunnelSettings(Preferences &preferences, QObject *parent = nullptr);

    // Reads every key; an absent or unreadable value gives its default: kill switch off, no automatic
    // connect, no fingerprint override, IPv6 disabled, no system kill switch, "1.1.1.1:53" (also for
    // a stored DNS upstream that is not an address), no autostart, system-wide tunnel on. Until
    // then `desktopVpnEnabled` is false.
    void load();

    bool killSwitch() const { return m_killSwitch; }
    bool autoConnect() const { return m_autoConnect; }
    QString tlsFingerprintOverride() const { return m_tlsFingerprintOverride; }
    bool disableIpv6() const { return m_disableIpv6; }
    bool systemKillSwitch() const { return m_systemKillSwitch; }
    QString dnsUpstream() const { return m_dnsUpstream; }
    bool autostart() const { return m_autostart; }
    bool desktopVpnEnabled() const { return m_desktopVpnEnabled; }

    void setKillSwitch(bool value);
    void setAutoConnect(bool value);
    // The empty text removes the stored key.
    void setTlsFingerprintOverride(const QString &value);
    void setDisableIpv6(bool value);
    void setSystemKillSwitch(bool value);
    void setDnsUpstream(const QString &value);
    void setDesktopVpnEnabled(bool value);

    // Autostart is the engine's to decide: the value is shown at once, stored only once the engine
    // has made the change, and put back when it refused.
    void showAutostart(bool value);
    void storeAutostart(bool value);

    // A DNS upstream taken over from an older stored configuration (already stored by the migration);
    // one that is not an address is ignored.
    void adoptDnsUpstream(const QString &value);

Q_SIGNALS:
    void killSwitchChanged();
    void autoConnectChanged();
    void tlsFingerprintOverrideChanged();
    void disableIpv6Changed();
    void systemKillSwitchChanged();
    void dnsUpstreamChanged();
    void autostartChanged();
    void desktopVpnEnabledChanged();

private:
    Preferences &m_preferences;
    bool m_killSwitch = false;
    bool m_autoConnect = false;
    QString m_tlsFingerprintOverride;
    bool m_disableIpv6 = true;
    bool m_systemKillSwitch = false;
    QString m_dnsUpstream;
    bool m_autostart = false;
    bool m_desktopVpnEnabled = false;
};

} // namespace quorvi
