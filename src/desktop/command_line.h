#pragma once

#include "desktop/instance_channel.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace quorvi::desktop {

// The client's command line:
//   Quorvi [quorvi://…]             the window; a second start raises the running one (and hands it
//                                   the configuration link) and exits 0
//   Quorvi --status                 prints the running client's tunnel state
//   Quorvi --connect                connects the running client's tunnel, prints the state
//   Quorvi --disconnect             disconnects it, prints the state
//   Quorvi --help, -h               prints the usage
//   --api-base-url URL (or =URL)    the account service (see ClientOptions); allowed beside the
//                                   window and beside each command
// Qt's own options (one dash: -platform, -style, …) are left to Qt for the window; any other
// option, and anything beside a command, is wrong usage. All of it is read before any window
// toolkit starts, so that help and wrong usage need no display.
// The three commands print the state word on the first line of the standard output
// (disconnected, connecting, connected, disconnecting, error) and the server's host on the second
// when there is one; reasons go to the standard error, in the interface language.
// Exit codes of the commands:
enum ExitCode {
    ExitOk = 0, // done: the state was read, the tunnel is connected / disconnected
    ExitFailed = 1, // the command failed (the tunnel did not connect, the client is locked, …)
    ExitUsage = 2, // the command line is wrong
    ExitNotRunning = 3, // no client is running for this user
};

struct CommandLine
{
    enum class Mode { Window, Status, Connect, Disconnect, Help, Usage };
    Mode mode = Mode::Window;
    // The first "quorvi:" link of a window start.
    std::optional<QString> link;
    // With Usage: what is wrong, when there is more to say than the usage (a refused value).
    QString problem;
};

// Reads the program's arguments (the program's name first).
CommandLine parseCommandLine(const QStringList &arguments);

// Whether the arguments ask for something other than the window (a command, the help, or wrong
// usage): no display is needed for those.
bool isCommandRun(int argc, char **argv);
// Runs a command with a core application only (no window, no display) and gives the exit code.
int runCommand(int argc, char **argv);
// The same against a given channel, printing to the given streams (for tests).
int runCommand(const CommandLine &commandLine, const QString &channelName, QTextStream &out,
               QTextStream &err);

// The start of a window: either this process becomes the user's one client (it then serves the
// channel) or it has handed its request to the running one and ends with `exitCode`.
struct InstanceClaim
{
    int exitCode = -1;
    std::unique_ptr<InstanceServer> server;
    std::optional<QString> link;

    bool isPrimary() const { return exitCode < 0; }
};

InstanceClaim claimInstance(const QStringList &arguments, const QString &channelName);
// The same on this user's channel.
InstanceClaim claimInstance(const QStringList &arguments);

} // namespace quorvi::desktop
