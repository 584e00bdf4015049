#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace quorvi {

class TunnelProvider;

// What the connection status bar and the kill-switch warning show for the tunnel's state: the bar
// only while the tunnel is changing or has failed, with its label and its one action; the warning
// only while the kill switch blocks traffic with no tunnel up or coming up. Statistics do not reach
// it: it is re-evaluated only when the state, the error, the active server, the kill switch or the
// language changes.
class ConnectionStatus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool barVisible READ barVisible NOTIFY barChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY barChanged)
    Q_PROPERTY(QString label READ label NOTIFY barChanged)
    Q_PROPERTY(QString actionText READ actionText NOTIFY barChanged)
    Q_PROPERTY(bool killSwitchWarningVisible READ killSwitchWarningVisible NOTIFY killSwitchWarningChanged)

public:
    enum class Kind { None, Connecting, Disconnecting, Error };
    Q_ENUM(Kind)

    // Reads the registered TunnelProvider unless one is given.
    explicit ConnectionStatus(QObject *parent = nullptr);
    ConnectionStatus(TunnelProvider *tunnel, QObject *parent);

    bool barVisible() const { return kind() != Kind::None; }
    Kind kind() const;
    QString label() const;
    QString actionText() const;
    bool killSwitchWarningVisible() const;

    // The text shown for the tunnel's last error (by its kind).
    static QString errorText(const TunnelProvider &tunnel);

    // The bar's button: Cancel disconnects, Retry connects.
    Q_INVOKABLE void runAction();
    // The warning's confirmation: turns the kill switch off.
    Q_INVOKABLE void disableKillSwitch();

Q_SIGNALS:
    void barChanged();
    void killSwitchWarningChanged();

private:
    QPointer<TunnelProvider> m_tunnel;
};

} // namespace quorvi
