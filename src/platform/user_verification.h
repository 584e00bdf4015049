#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace quorvi::platform {

// The operating system's own prompt that checks the person at the keyboard is the signed-in user
// (Windows Hello: face, fingerprint or the Windows PIN), and whether it can be used here.
//
// Both operations complete later on the calling (UI) thread. They may throw quorvi::Error when the
// system facility itself failed; callers treat that as "not available" or "not verified".
class UserVerification
{
public:
    // What the system says about its prompt, first negative answer first.
    enum class Availability {
        Available, // supported, usable, and the user has enrolled a way to verify
        Unsupported, // no verification device or facility on this machine
        NotEnrolled, // supported, but the user has not set up a way to verify
        Disabled, // switched off by policy
        Busy, // the device is in use elsewhere
    };

    // How one prompt ended.
    enum class Outcome {
        Verified, // the user proved who they are
        Canceled, // the user closed the prompt
        Failed, // the user did not pass (wrong finger or face, too many tries)
        Unavailable, // the prompt could not be shown (see Availability)
    };

    virtual ~UserVerification() = default;

    virtual QCoro::Task<Availability> availability() = 0;

    // Shows the prompt with `reason` as its message and waits for the user.
    virtual QCoro::Task<Outcome> verify(QString reason) = 0;
};

// The facility of the platform the program runs on: Windows Hello on Windows; on Linux, where no
// facility an unprivileged application may use verifies the user, one that reports Unsupported.
// Call it on the UI thread once a QGuiApplication exists.
std::unique_ptr<UserVerification> createUserVerification();

} // namespace quorvi::platform
