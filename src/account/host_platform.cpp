#include "account/host_platform.h"

#include "platform/machine_id.h"

namespace quorvi {

namespace {
class RealHostPlatform final : public HostPlatform
{
public:
    QString tag() const override { return m_tag; }

private:
    const QString m_tag = platform::hostPlatformTag();
};
} // namespace

bool HostPlatform::isDesktop() const
{
    const QString t = tag();
    return t == u"windows" || t == u"linux" || t == u"macos";
}

QString HostPlatform::deviceLabel() const
{
    return deviceLabelFor(tag());
}

QString deviceLabelFor(const QString &platformTag)
{
    if (platformTag == u"windows") {
        return QStringLiteral("Windows");
    }
    if (platformTag == u"linux") {
        return QStringLiteral("Linux");
    }
    if (platformTag == u"macos") {
        return QStringLiteral("macOS");
    }
    return platformTag;
}

const HostPlatform &HostPlatform::instance()
{
    static const RealHostPlatform platform;
    return platform;
}

} // namespace quorvi
