#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace quorvi {

class TunnelProvider;

// The network settings card (DNS upstream and the disable-IPv6 switch) and its DNS picker: the
// row's value, the presets, the check of a typed address, and the IPv6 switch's lock while the
// tunnel runs. It keeps nothing itself: it reads and sets TunnelProvider's settings.
class NetworkSettingsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString dnsLabel READ dnsLabel NOTIFY dnsChanged)
    Q_PROPERTY(QString dnsUpstream READ dnsUpstream NOTIFY dnsChanged)
    // {value, label (the picker's text), icon}, in the picker's order.
    Q_PROPERTY(QVariantList presets READ presets NOTIFY presetsChanged)
    Q_PROPERTY(bool disableIpv6 READ disableIpv6 NOTIFY disableIpv6Changed)
    Q_PROPERTY(bool ipv6Locked READ ipv6Locked NOTIFY ipv6LockedChanged)
    Q_PROPERTY(CustomEntry customError READ customError NOTIFY customErrorChanged)

public:
    enum class CustomEntry {
        Valid,
        Empty, // nothing but blanks: nothing changes
        Invalid, // not an IP address (with an optional port 1-65535)
    };
    Q_ENUM(CustomEntry)

    struct Preset
    {
        const char *value;
        const char *shortLabel;
        const char *textId;
        const char *icon;
    };
    static const QList<Preset> &presetTable();

    explicit NetworkSettingsController(QObject *parent = nullptr);
    explicit NetworkSettingsController(TunnelProvider *tunnel, QObject *parent = nullptr);

    QString dnsUpstream() const;
    QString dnsLabel() const;
    QVariantList presets() const;
    bool disableIpv6() const;
    bool ipv6Locked() const;
    CustomEntry customError() const { return m_customError; }

    // The row's value of an upstream: a preset's short name, else the address without the default
    // port ":53"; "" for none.
    static QString labelFor(const QString &upstream);
    // The upstream a typed entry stands for: an IPv4 address gets ":53", an IPv6 address is put in
    // brackets with ":53" (the engine takes address:port only); an address with a port is kept
    // when the port is 1-65535. Host names are refused: the resolver cannot be found by name.
    static CustomEntry checkCustom(const QString &typed, QString *upstream);

    Q_INVOKABLE void choosePreset(const QString &value);
    // True when the sheet may close (a valid address was set, or the entry was empty).
    Q_INVOKABLE bool submitCustom(const QString &typed);
    Q_INVOKABLE void clearCustomError();
    // Refused while the tunnel runs.
    Q_INVOKABLE void setDisableIpv6(bool value);

    QCoro::Task<> applyDns(QString upstream);

Q_SIGNALS:
    void dnsChanged();
    void presetsChanged();
    void disableIpv6Changed();
    void ipv6LockedChanged();
    void customErrorChanged();

private:
    void setCustomError(CustomEntry value);

    QPointer<TunnelProvider> m_tunnel;
    CustomEntry m_customError = CustomEntry::Valid;
};

} // namespace quorvi
