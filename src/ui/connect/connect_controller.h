#pragma once

#include "tunnel/tunnel_config.h"
#include "tunnel/tunnel_provider.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QTimer>
#include <QVariantList>

#include <optional>
#include <utility>

namespace quorvi {

class AccountProvider;
class LocationCatalogue;
class Clock;
class TunnelProvider;

// What the connect screen shows, from the tunnel and account models: the tunnel state with its
// status text, the uptime and traffic of the current connection, the card describing the active
// server, the location chip's label, and whether the invite chip shows. Also the screen's actions:
// the power button and the outcome of a scanned QR code.
//
// Each group of properties has its own signal and announces only a real change: the statistics
// tick reaches the traffic text alone, the uptime ticks once a second while connected, the trust
// card's rows and the chip's label are announced when their content differs. Texts follow the
// interface language.
class ConnectController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Tone stateTone READ stateTone NOTIFY stateChanged)
    Q_PROPERTY(bool connected READ isConnected NOTIFY stateChanged)
    Q_PROPERTY(bool transitioning READ isTransitioning NOTIFY stateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    // What a press of the power button will do, as its accessible name says it: "Connect",
    // "Cancel" (while connecting), "Disconnect", or "Choose location" without a server.
    Q_PROPERTY(QString powerActionText READ powerActionText NOTIFY powerActionTextChanged)
    // Why the last connect failed, shown under the status; "" unless the tunnel is in error.
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // Whether the screen is on view (the screen binds it to its own and its window's visibility).
    // While it is not, the uptime does not tick and the traffic text is not refreshed; both catch
    // up when it is shown again.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    // The uptime ticks exactly while connected and shown.
    Q_PROPERTY(bool tickerActive READ tickerActive NOTIFY tickerActiveChanged)
    Q_PROPERTY(QString uptimeText READ uptimeText NOTIFY uptimeChanged)
    Q_PROPERTY(QString trafficText READ trafficText NOTIFY trafficChanged)
    Q_PROPERTY(bool hasActiveConfig READ hasActiveConfig NOTIFY activeConfigChanged)
    // The trust card's rows: {key, label, value, tone}.
    Q_PROPERTY(QVariantList trustRows READ trustRows NOTIFY trustRowsChanged)
    Q_PROPERTY(QString locationLabel READ locationLabel NOTIFY locationLabelChanged)
    Q_PROPERTY(QString changeText READ changeText NOTIFY changeTextChanged)
    Q_PROPERTY(bool showInvite READ showInvite NOTIFY showInviteChanged)

public:
    // The colour a value or the tunnel state is drawn in; the screen maps it to the theme.
    enum class Tone { Plain, Muted, Good, Warn, Bad };
    Q_ENUM(Tone)

    // Reads the registered models.
    explicit ConnectController(QObject *parent = nullptr);
    ConnectController(TunnelProvider *tunnel, AccountProvider *account, LocationCatalogue *catalogue,
                      Clock &clock, QObject *parent = nullptr);
    ~ConnectController() override;

    Tone stateTone() const;
    bool isConnected() const;
    bool isTransitioning() const;
    QString statusText() const;
    QString powerActionText() const { return m_powerActionText; }
    QString errorText() const { return m_errorText; }
    QString uptimeText() const;
    QString trafficText() const { return m_trafficText; }
    bool hasActiveConfig() const { return m_hasActiveConfig; }
    QVariantList trustRows() const { return m_trustRows; }
    QString locationLabel() const { return m_locationLabel; }
    QString changeText() const;
    bool showInvite() const { return m_showInvite; }
    bool tickerActive() const { return m_ticker.isActive(); }
    bool isShown() const { return m_shown; }
    void setShown(bool shown);

    // The power button: with an active config it connects or disconnects; without one it asks the
    // window to open the location choice.
    Q_INVOKABLE void pressPower();

    // A text returned by the QR scanner ("" when it was closed without one): a QR sign-in code
    // needs a session here; anything else is imported as a tunnel configuration. The outcome is
    // announced with `notice`.
    Q_INVOKABLE void handleScannedText(const QString &text);

    // "100:05:07" for a connection started 100 h 5 min 7 s before `now`; "--:--:--" without one.
    static QString formatUptime(const std::optional<QDateTime> &since, const QDateTime &now);
    // The trust card's ping value: "…" before a measurement, "N ms" in the tone of pingTone,
    // "---" for a failed one (zero or below). The card shows the failure instead while
    // a connect to the server has failed.
    static std::pair<QString, Tone> pingCell(std::optional<int> latencyMs);
    // The trust card's ping value after a failed connect: what stopped it ("timed out", "not
    // tried" when it never reached the server, "failed" otherwise).
    static QString pingFailureText(TunnelProvider::ErrorKind kind);

Q_SIGNALS:
    void stateChanged();
    void shownChanged();
    void tickerActiveChanged();
    void powerActionTextChanged();
    void errorTextChanged();
    void uptimeChanged();
    void trafficChanged();
    void activeConfigChanged();
    void trustRowsChanged();
    void locationLabelChanged();
    void changeTextChanged();
    void showInviteChanged();
    void openLocationsRequested();
    // A QR sign-in code was scanned while signed in: the approval screen takes it from here.
    void approvalRequested(const QString &nonce);
    void notice(const QString &text);

private:
    void onStateChanged();
    void onLanguageChanged();
    void refreshTraffic();
    void updateTicker();
    void refreshError();
    // The active server's card and chip, and whether there is one.
    void refreshActive();
    void refreshInvite();
    void refreshPowerAction();
    QString buildPowerActionText() const;
    QVariantList buildTrustRows(const std::optional<TunnelConfig> &config) const;
    QString buildLocationLabel(const std::optional<TunnelConfig> &config) const;
    QCoro::Task<> importConfig(QString text);
    // Shown without a location catalogue (its first fetch failed): asks for it once more.

    QPointer<TunnelProvider> m_tunnel;
    QPointer<AccountProvider> m_account;
    QPointer<LocationCatalogue> m_catalogue;
    Clock &m_clock;
    QTimer m_ticker;
    QString m_trafficText;
    QString m_errorText;
    bool m_shown = true;
    bool m_hasActiveConfig = false;
    QVariantList m_trustRows;
    QString m_locationLabel;
    bool m_showInvite = false;
    QString m_powerActionText;
};

} // namespace quorvi
