#pragma once

#include "lock/lock_provider.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace quorvi {

// The security settings page: switching the lock on (through the PIN setup page) and off,
// changing the PIN, biometric unlock, the check before connecting and the lock policy. The page
// shows the model's values; the two biometric switches can be changed only where the system's user
// verification is available (asked once, when the page opens).
class SecuritySettingsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        Availability biometricAvailability READ biometricAvailability NOTIFY biometricAvailabilityChanged)
    Q_PROPERTY(bool biometricUsable READ biometricUsable NOTIFY biometricAvailabilityChanged)
    Q_PROPERTY(QString biometricSubtitle READ biometricSubtitle NOTIFY biometricAvailabilityChanged)
    Q_PROPERTY(
        QString connectBiometricSubtitle READ connectBiometricSubtitle NOTIFY biometricAvailabilityChanged)
    Q_PROPERTY(QString policyLabel READ policyLabel NOTIFY policyLabelChanged)
    // { text, value } rows of the policy picker, in the order of the policies.
    Q_PROPERTY(QVariantList policyChoices READ policyChoices CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    enum class Availability { Unknown, Available, Unavailable };
    Q_ENUM(Availability)

    // With the app's lock model from the registry (as QML creates it).
    explicit SecuritySettingsController(QObject *parent = nullptr);
    explicit SecuritySettingsController(LockProvider *lock, QObject *parent = nullptr);

    Availability biometricAvailability() const { return m_availability; }
    bool biometricUsable() const { return m_availability == Availability::Available; }
    QString biometricSubtitle() const;
    QString connectBiometricSubtitle() const;
    QString policyLabel() const;
    QVariantList policyChoices() const;
    bool busy() const { return m_busy; }

    static QString labelFor(LockProvider::LockPolicy policy);

    // Once, when the page opens: asks whether the system's user verification can be used.
    Q_INVOKABLE void start();

    // The PIN from the setup page: stored as the first PIN (`changing` false) or as a new one.
    // Announces the outcome with `notice`.
    Q_INVOKABLE void savePin(const QString &pin, bool changing);
    // After the user confirmed switching the lock off.
    Q_INVOKABLE void disableLock();
    Q_INVOKABLE void setBiometricEnabled(bool enabled);
    Q_INVOKABLE void setRequireBiometricOnConnect(bool required);
    Q_INVOKABLE void choosePolicy(int policy);

Q_SIGNALS:
    void biometricAvailabilityChanged();
    void policyLabelChanged();
    void busyChanged();
    void notice(const QString &text);

private:
    QCoro::Task<> askAvailability();
    QCoro::Task<> storePin(QString pin, bool changing);
    QCoro::Task<> removeLock();
    void setBusy(bool busy);

    QPointer<LockProvider> m_lock;
    Availability m_availability = Availability::Unknown;
    bool m_busy = false;
};

} // namespace quorvi
