#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

namespace quorvi::desktop {

// Who may use the local channel: the same user only, on both ends. These are the operating system's
// answers, one implementation per platform (linux/, windows/).

// The user at the far end of a connected local socket (the uid as text on Linux, the SID text on
// Windows); empty when the system cannot tell, which counts as another user.
QString peerUserOf(qintptr socketDescriptor);
// The user running this process, in the same form.
QString currentUser();

// The channel's name for this user: a socket in the user's runtime folder on Linux (a private
// folder in the temporary folder when there is none), a pipe named after the user on Windows.
// Empty when no safe place exists (the folder is someone else's or open to others).
QString instanceChannelName();

// The claim to be this user's one client on a channel: an exclusive lock that the system takes
// atomically and drops when the process ends, however it ends (a lock on a file beside the socket
// on Linux, a named mutex on Windows). Held until the object is destroyed.
class InstanceLock
{
public:
    // The lock, or nothing when another process (or another claim in this one) holds it or it
    // cannot be made.
    static std::unique_ptr<InstanceLock> tryAcquire(const QString &channelName);
    ~InstanceLock();

    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

private:
    explicit InstanceLock(qintptr handle)
        : m_handle(handle)
    {
    }
    qintptr m_handle;
};

// A hold on the channel's name (see claimInstanceChannel); released when destroyed.
class ChannelClaim
{
public:
    virtual ~ChannelClaim() = default;
};

// Claims the channel's name for this user just before the server listens on it, held until the
// server's own listening has taken the name over. On Windows a pipe's first instance fixes its
// owner and access list for every later one, and any account could make it first: the claim makes
// it, for this user alone and only as the first of its name. On Linux the socket lives in the
// user's own folder and the claim holds nothing. Null when the name is taken.
std::unique_ptr<ChannelClaim> claimInstanceChannel(const QString &name);

} // namespace quorvi::desktop
