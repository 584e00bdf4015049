#include "platform/user_verification.h"

namespace quorvi::platform {

namespace {

// Linux has no user-verification prompt that this application can use honestly:
//
// - polkit can ask the user to authenticate, but only for an action declared in a file under
//   /usr/share/polkit-1/actions. A per-user application cannot install one, and borrowing another
//   program's action would either ask for an administrator (not the user) or depend on a policy
//   that is not ours to rely on.
// - fprintd answers fingerprint checks over D-Bus, but it covers fingerprint readers only, shows no
//   prompt of its own (the application would draw the "touch the sensor" screen and claim the
//   device itself), and is absent on most machines.
// - Unlocking the Secret Service collection proves the keyring password at most once per session;
//   once unlocked it verifies nothing.
//
// So the facility reports Unsupported: the lock offers the PIN only, and "biometric on connect"
// cannot be switched on.
class UnavailableUserVerification final : public UserVerification
{
public:
    QCoro::Task<Availability> availability() override { co_return Availability::Unsupported; }
    QCoro::Task<Outcome> verify(QString) override { co_return Outcome::Unavailable; }
};

} // namespace

std::unique_ptr<UserVerification> createUserVerification()
{
    return std::make_unique<UnavailableUserVerification>();
}

} // namespace quorvi::platform
