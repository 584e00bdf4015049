#pragma once

#include "account/account_provider.h"
#include "core/clock.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>

#include <chrono>
#include <memory>

namespace quorvi {

// The new device's side of QR sign-in: asks the account service for a one-time nonce, shows it as
// the code "quorvi-login://?n=<nonce>", polls every 3 seconds whether a signed-in device approved
// it, counts down to its expiry, and adopts the session it receives. Expired, rejected and failed
// attempts offer a new one; a service without QR sign-in says so.
class QrLoginDisplayController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString payload READ payload NOTIFY payloadChanged)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY remainingChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY remainingChanged)
    // Periods, shortened by tests.
    Q_PROPERTY(int pollInterval READ pollInterval WRITE setPollInterval NOTIFY timingChanged)
    Q_PROPERTY(int tickInterval READ tickInterval WRITE setTickInterval NOTIFY timingChanged)

public:
    enum class State { Loading, Waiting, Approving, Expired, Rejected, Error, Unsupported };
    Q_ENUM(State)

    static constexpr std::chrono::milliseconds defaultPollInterval = std::chrono::seconds(3);
    static constexpr std::chrono::milliseconds defaultTickInterval = std::chrono::seconds(1);

    // With the app's account model from the registry (as QML creates it) and the system clock.
    explicit QrLoginDisplayController(QObject *parent = nullptr);
    QrLoginDisplayController(AccountProvider *account, const Clock &clock, QObject *parent = nullptr);
    ~QrLoginDisplayController() override;

    State state() const { return m_state; }
    QString payload() const { return m_payload; }
    int remainingSeconds() const { return m_remaining; }
    QString countdownText() const;
    int pollInterval() const { return int(m_pollTimer.interval()); }
    void setPollInterval(int ms);
    int tickInterval() const { return int(m_tickTimer.interval()); }
    void setTickInterval(int ms);

    // Starts an attempt (at creation, and from the retry buttons); ignored while one is starting
    // or being adopted.
    Q_INVOKABLE void begin();
    // The screen is going: no further requests, and late answers are dropped.
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void stateChanged();
    void payloadChanged();
    void remainingChanged();
    void timingChanged();
    // The session was adopted: the gate shows the main window.
    void signedIn();

private:
    QCoro::Task<> start();
    QCoro::Task<> poll();
    QCoro::Task<> adopt(Session session);
    void tick();
    void updateRemaining();
    void stopTimers();
    void setState(State state);
    void setPayload(const QString &payload);

    const Clock &m_clock;
    QPointer<AccountProvider> m_account;
    State m_state = State::Loading;
    // A new attempt makes the answers of the one before stale.
    quint64 m_attempt = 0;
    QString m_nonce;
    QString m_payload;
    QDateTime m_expiresAt;
    int m_remaining = 0;
    std::shared_ptr<AccountService> m_service;
    QTimer m_pollTimer;
    QTimer m_tickTimer;
};

} // namespace quorvi
