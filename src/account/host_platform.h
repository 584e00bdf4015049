#pragma once

#include <QString>

namespace quorvi {

// Which platform the client runs on. Code that chooses between desktop and mobile behaviour asks
// it instead of testing the build; every platform this client is built for is a desktop.
class HostPlatform
{
public:
    virtual ~HostPlatform() = default;

    // "windows" on Windows, "linux" on Linux.
    virtual QString tag() const = 0;
    bool isDesktop() const;
    // How the account service lists a device of this platform: "Windows", "Linux", "macOS".
    QString deviceLabel() const;

    // The platform this process runs on.
    static const HostPlatform &instance();
};

// The device label of a platform tag: "Windows", "Linux", "macOS"; another tag as it is.
QString deviceLabelFor(const QString &platformTag);

} // namespace quorvi
