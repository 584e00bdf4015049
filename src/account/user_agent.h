#pragma once

#include <QString>

namespace quorvi {

// The three process-wide texts that every request to the account service carries: the platform
// tag, the version (the build version up to its "+", or "0.0.0" when that part is empty) and the
// User-Agent text "quorvi-<platform>/<version>". Fixed once at start by init(); read before init()
// they are filled from this build the same way.
class UserAgent
{
public:
    // From this build: quorvi::buildVersion() and HostPlatform::instance().tag().
    static void init();
    // From the given texts (tests, tools).
    static void init(const QString &buildVersion, const QString &platform);

    static QString platform();
    static QString version();
    static QString value();

    // The version part of a build version text: up to the first "+", "0.0.0" when that is empty.
    static QString versionOf(const QString &buildVersion);
};

} // namespace quorvi
