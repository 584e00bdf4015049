/*
 * Carries the actions of the lock settings page to a LockProvider and turns the answers into
 * translated texts. Storing a PIN and removing the lock run as coroutines that share m_busy, so
 * only one of them is under way at a time. The availability probe started by start() fills
 * m_availability, and until it has answered yes neither biometric switch can be turned on. Each
 * coroutine looks at a guarded pointer after its wait, before it touches a member again.
 */
#include "security_settings_controller.h"

#include "pin_entry_controllers.h"
#include "ui/model_registry.h"

#include <QVariantMap>

namespace quorvi {

using LockPolicy = LockProvider::LockPolicy;

namespace {
// Serves both as the row order of the picker and as the list of values choosePolicy accepts, so a
// policy left out here can't be chosen even if labelFor has a text for it.
constexpr LockPolicy kPolicies[] = { LockPolicy::Immediate, LockPolicy::After1m, LockPolicy::After5m,
                                     LockPolicy::After15m, LockPolicy::OnStartupOnly };
}

SecuritySettingsController::SecuritySettingsController(QObject *parent)
    : SecuritySettingsController(ModelRegistry::instance().get<LockProvider>(), parent)
{
}

SecuritySettingsController::SecuritySettingsController(LockProvider *lock, QObject *parent)
    : QObject(parent)
    , m_lock(lock)
{
    if (lock) {
        connect(lock, &LockProvider::policyChanged, this, &SecuritySettingsController::policyLabelChanged);
    }
}

QString SecuritySettingsController::biometricSubtitle() const
{
    // While the availability is still Unknown the ordinary description is shown, although
    // biometricUsable() is already false then.
    return m_availability == Availability::Unavailable ? qtTrId("lockBiometricUnavailable")
                                                       : qtTrId("lockBiometricDesc");
}

QString SecuritySettingsController::connectBiometricSubtitle() const
{
    return m_availability == Availability::Unavailable ? qtTrId("lockBiometricUnavailable")
                                                       : qtTrId("biometricConnectDesc");
}

QString SecuritySettingsController::labelFor(LockPolicy policy)
{
    switch (policy) {
    case LockPolicy::Immediate:
        return qtTrId("lockPolicyImmediate");
    case LockPolicy::After1m:
        return qtTrId("lockPolicy1m");
    case LockPolicy::After5m:
        return qtTrId("lockPolicy5m");
    case LockPolicy::After15m:
        return qtTrId("lockPolicy15m");
    case LockPolicy::OnStartupOnly:
        return qtTrId("lockPolicyStartup");
    }
    // Reached only by a value outside the enumerators above; the caller then gets an empty label.
    return {};
}

QString SecuritySettingsController::policyLabel() const
{
    return m_lock ? labelFor(m_lock->policy()) : QString();
}

QVariantList SecuritySettingsController::policyChoices() const
{
    QVariantList rows;
    for (const LockPolicy policy : kPolicies) {
        // The number stored under "value" is what choosePolicy expects back.
        rows.append(QVariantMap { { u"text"_qs, labelFor(policy) }, { u"value"_qs, int(policy) } });
    }
    return rows;
}

void SecuritySettingsController::start()
{
    // A QCoro task starts at once and goes on when its returned object is dropped, so this call
    // returns at the first wait and the answer arrives as a signal.
    askAvailability();
}

QCoro::Task<> SecuritySettingsController::askAvailability()
{
    if (!m_lock) {
        co_return;
    }
    // The controller can be deleted during the wait; the pointer is then null, and m_availability
    // must not be written.
    QPointer<SecuritySettingsController> self(this);
    const bool available = co_await m_lock->biometricAvailable();
    if (!self) {
        co_return;
    }
    m_availability = available ? Availability::Available : Availability::Unavailable;
    Q_EMIT biometricAvailabilityChanged();
}

void SecuritySettingsController::savePin(const QString &pin, bool changing)
{
    storePin(pin, changing);
}

// Takes the PIN by value because the coroutine outlives the call from savePin, where a reference
// could dangle.
QCoro::Task<> SecuritySettingsController::storePin(QString pin, bool changing)
{
    // A request made while another runs is dropped without a notice.
    if (!m_lock || m_busy) {
        co_return;
    }
    QPointer<SecuritySettingsController> self(this);
    setBusy(true);
    const bool stored = co_await m_lock->setPin(pin);
    pin.fill(QLatin1Char('0'));
    if (!self) {
        co_return;
    }
    // Cleared before the notice, so a handler of the notice can already start the next request.
    setBusy(false);
    if (!stored) {
        Q_EMIT notice(qtTrId("lockPinSaveFailed"));
        co_return;
    }
    Q_EMIT notice(changing ? qtTrId("lockPinChanged") : qtTrId("lockPinSetSuccess"));
}

void SecuritySettingsController::disableLock()
{
    removeLock();
}

QCoro::Task<> SecuritySettingsController::removeLock()
{
    if (!m_lock || m_busy) {
        co_return;
    }
    QPointer<SecuritySettingsController> self(this);
    setBusy(true);
    const bool removed = co_await m_lock->reset();
    if (!self) {
        co_return;
    }
    setBusy(false);
    // Only a failure is announced here.
    if (!removed) {
        Q_EMIT notice(qtTrId("lockDisableFailed"));
    }
}

void SecuritySettingsController::setBiometricEnabled(bool enabled)
{
    // Switching on needs a usable prompt; switching off is always allowed.
    if (!m_lock || (enabled && !biometricUsable())) {
        return;
    }
    m_lock->setBiometricEnabled(enabled);
}

void SecuritySettingsController::setRequireBiometricOnConnect(bool required)
{
    if (!m_lock || (required && !biometricUsable())) {
        return;
    }
    m_lock->setRequireBiometricOnConnect(required);
}

void SecuritySettingsController::choosePolicy(int policy)
{
    // The number comes from QML, so it is matched against the known policies instead of being
    // cast; one that matches none changes nothing.
    for (const LockPolicy known : kPolicies) {
        if (int(known) == policy && m_lock) {
            m_lock->setPolicy(known);
            return;
        }
    }
}

void SecuritySettingsController::setBusy(bool busy)
{
    if (m_busy != busy) {
        m_busy = busy;
        Q_EMIT busyChanged();
    }
}

} // namespace quorvi
