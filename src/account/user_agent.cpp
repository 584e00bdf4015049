/*
 * Builds the User-Agent text and its two parts into one shared record, from which the getters
 * copy. The first access through any path fills it from this build; an explicit init() then
 * overwrites all three texts together.
 */
#include "account/user_agent.h"

#include "account/host_platform.h"
#include "core/build_version.h"

namespace quorvi {

namespace {
struct Texts
{
    bool set = false;
    QString platform;
    QString version;
    QString value;
};

Texts &texts()
{
    static Texts t;
    if (!t.set) {
        // Set before init(), which comes back through texts(): with the flag still false the two
        // would recurse without end.
        t.set = true;
        UserAgent::init();
    }
    return t;
}
} // namespace

void UserAgent::init()
{
    init(buildVersion(), HostPlatform::instance().tag());
}

void UserAgent::init(const QString &buildVersion, const QString &platform)
{
    Texts &t = texts();
    t.platform = platform;
    t.version = versionOf(buildVersion);
    t.value = QStringLiteral("quorvi-") + t.platform + u'/' + t.version;
}

QString UserAgent::versionOf(const QString &buildVersion)
{
    // "1.4.0+77" gives "1.4.0"; "+77" gives an empty piece and so "0.0.0".
    const QString piece = buildVersion.section(u'+', 0, 0);
    return piece.isEmpty() ? QStringLiteral("0.0.0") : piece;
}

QString UserAgent::platform()
{
    return texts().platform;
}

QString UserAgent::version()
{
    return texts().version;
}

QString UserAgent::value()
{
    return texts().value;
}

} // namespace quorvi
