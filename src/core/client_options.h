#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

// What the client's command line may say. Only one option exists, for development and testing:
//   --api-base-url URL   the account service to talk to in this run (https, or http on a loopback
//                        address), in place of the built-in one
// The rest of the command line is the desktop's (see desktop/command_line.h).
struct ClientOptions
{
    std::optional<QString> apiBaseUrl;
    // Why the command line was refused; empty when it was fine.
    QString error;

    static ClientOptions parse(const QStringList &arguments);
};

} // namespace quorvi
