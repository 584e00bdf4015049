#pragma once

#include <QString>
#include <QtGlobal>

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

} // namespace quorvi::desktop
