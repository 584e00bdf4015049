#pragma once

#include "core/keyed_list_model.h"
#include "platform/network_watcher.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

namespace quorvi {

class Preferences;
class TunnelProvider;

namespace trustkeys {
// Whether the tunnel connects by itself on a network the user has not trusted.
inline const QString connectOnUntrusted = QStringLiteral("connect_on_untrusted_networks");
// The trusted networks, as JSON: [{"kind": "wifi"|"wired"|"other", "key": ..., "name": ...,
// "access_points": [...]}].
inline const QString trustedNetworks = QStringLiteral("trusted_networks");
} // namespace trustkeys

// One network the user trusts. A Wi-Fi network is trusted by its name together with the access
// points it had when trusted (or later approved); any other network by its connection profile.
struct TrustedNetwork
{
    platform::NetworkIdentity::Kind kind = platform::NetworkIdentity::Kind::Other;
    QString key;
    QString name;
    QStringList accessPoints;

    bool operator==(const TrustedNetwork &) const = default;
};

// The trusted networks as a list for the page, keyed by the network's kind and key.
class TrustedNetworkList : public QUORVI_KEYED_LIST_MODEL(TrustedNetwork, std::pair<int, QString>)
{
    Q_OBJECT

public:
    enum Role { KeyRole = Qt::UserRole + 1, NameRole, KindRole, AccessPointCountRole };

    explicit TrustedNetworkList(QObject *parent = nullptr);

    const QList<TrustedNetwork> &networks() const { return rows(); }
    // Row by row: rows that stay keep their identity (a change of one row is a change of it).
    void setNetworks(const QList<TrustedNetwork> &networks) { setRows(networks); }
};

// Trusted networks: on a network the user has not trusted, the tunnel connects by itself (when
// the user asked for it). Trust only ever holds back that automatic connect: it never disconnects
// a running tunnel, never touches the kill switch, and a network's name can be imitated, so a
// Wi-Fi access point not seen when the network was trusted is not trusted until the user says so.
// A disconnect by hand is respected until the network changes again.
class TrustedNetworks : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)
    Q_PROPERTY(bool connectOnUntrusted READ connectOnUntrusted WRITE setConnectOnUntrusted NOTIFY
                   connectOnUntrustedChanged)
    // The current network: its name and kind ("wifi", "wired", "other"; "" while there is none),
    // whether it is trusted, and whether it is a trusted Wi-Fi name on an access point not seen
    // before (then not trusted until approved).
    Q_PROPERTY(QString currentName READ currentName NOTIFY currentChanged)
    Q_PROPERTY(QString currentKind READ currentKind NOTIFY currentChanged)
    Q_PROPERTY(bool currentTrusted READ isCurrentTrusted NOTIFY currentChanged)
    Q_PROPERTY(bool currentNewAccessPoint READ isCurrentNewAccessPoint NOTIFY currentChanged)
    Q_PROPERTY(quorvi::TrustedNetworkList *networks READ networks CONSTANT)

public:
    TrustedNetworks(Preferences &preferences, TunnelProvider &tunnel, platform::NetworkWatcher &watcher,
                    QObject *parent = nullptr);

    bool isAvailable() const { return m_watcher.isAvailable(); }
    bool connectOnUntrusted() const { return m_connectOnUntrusted; }
    void setConnectOnUntrusted(bool value);
    QString currentName() const;
    QString currentKind() const;
    bool isCurrentTrusted() const;
    bool isCurrentNewAccessPoint() const;
    TrustedNetworkList *networks() { return &m_list; }
    const QList<TrustedNetwork> &trusted() const { return m_list.networks(); }

    // Trusts the current network (for Wi-Fi: its name and this access point, added to those it
    // had). Does nothing while there is none.
    Q_INVOKABLE void trustCurrent();
    // Stops trusting the network of that row's key (and kind).
    Q_INVOKABLE void untrust(int row);

    // What the root tells: whether a session is signed in, and whether the app is locked. An
    // untrusted network joined meanwhile connects once both allow it (if it is still the network).
    void setSignedIn(bool signedIn);
    void setLocked(bool locked);

    static QString kindName(platform::NetworkIdentity::Kind kind);
    static std::optional<platform::NetworkIdentity::Kind> kindFromName(const QString &name);

Q_SIGNALS:
    void availableChanged();
    void connectOnUntrustedChanged();
    void currentChanged();

private:
    void onNetworkChanged();
    void tryConnect();
    void store();
    int indexOf(const platform::NetworkIdentity &network) const;
    bool trustedNow(const platform::NetworkIdentity &network) const;

    Preferences &m_preferences;
    TunnelProvider &m_tunnel;
    platform::NetworkWatcher &m_watcher;
    TrustedNetworkList m_list;
    bool m_connectOnUntrusted = false;
    bool m_available = false;
    bool m_signedIn = false;
    bool m_locked = false;
    std::optional<platform::NetworkIdentity> m_current;
    // An untrusted network was joined and its connect has not been made yet (held back by the lock
    // or the sign-in); cleared by the connect and by the next change of network.
    bool m_connectPending = false;
};

} // namespace quorvi
