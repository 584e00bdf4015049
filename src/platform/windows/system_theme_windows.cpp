#include "platform/system_theme.h"
#include "platform/win32/win32.h"

namespace quorvi::platform {

namespace {

// The apps' light-theme value, read from the registry directly: one call, no child process every
// few seconds. An absent value teaches nothing (the caller keeps what it knew), as a failed
// "reg query" would.
class RegistryThemeSource final : public SystemThemeSource
{
public:
    QCoro::Task<std::optional<Brightness>> read() override
    {
        const std::optional<win32::AppsTheme> theme = win32::readAppsTheme();
        if (!theme) {
            co_return std::nullopt;
        }
        switch (*theme) {
        case win32::AppsTheme::Dark:
            co_return Brightness::Dark;
        case win32::AppsTheme::Light:
            co_return Brightness::Light;
        case win32::AppsTheme::Unknown:
            break;
        }
        co_return Brightness::Unknown;
    }

    QString description() const override { return QStringLiteral("reg query AppsUseLightTheme"); }
};

} // namespace

std::unique_ptr<SystemThemeSource> createSystemThemeSource()
{
    return std::make_unique<RegistryThemeSource>();
}

} // namespace quorvi::platform
