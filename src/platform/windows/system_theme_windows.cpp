#include "core/errors.h"
#include "platform/system_theme.h"

#include <QCoroProcess>
#include <QDir>
#include <QProcess>
#include <QStringList>

#include <windows.h>

namespace quorvi::platform {

namespace {
// A reading that takes longer than this is abandoned (the next poll tries again).
constexpr int queryTimeoutMs = 15'000;

// reg.exe from the system folder, never one found in the working folder or on PATH.
QString systemRegProgram()
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        throw Error(QStringLiteral("the system folder is unknown"));
    }
    return QDir(QString::fromWCharArray(folder, int(length))).filePath(QStringLiteral("reg.exe"));
}

class RegistryThemeSource final : public SystemThemeSource
{
public:
    QCoro::Task<std::optional<Brightness>> read() override
    {
        const QString program = systemRegProgram();
        const QStringList arguments {
            QStringLiteral("query"),
            QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
            QStringLiteral("/v"),
            QStringLiteral("AppsUseLightTheme"),
        };
        QProcess process;
        // A console program started from a GUI process would flash a console window.
        process.setCreateProcessArgumentsModifier(
            [](QProcess::CreateProcessArguments *args) { args->flags |= CREATE_NO_WINDOW; });
        auto awaitable = qCoro(process);
        const bool started = co_await awaitable.start(program, arguments, QIODevice::ReadOnly);
        if (!started) {
            throw Error(process.errorString());
        }
        co_await awaitable.waitForFinished(queryTimeoutMs);
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(1000);
            throw Error(QStringLiteral("no answer within %1 ms").arg(queryTimeoutMs));
        }
        // A missing value (or any other refusal) is a non-zero exit: nothing is learnt.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            co_return std::nullopt;
        }
        co_return parseAppsUseLightTheme(QString::fromLocal8Bit(process.readAllStandardOutput()));
    }

    QString description() const override { return QStringLiteral("reg query AppsUseLightTheme"); }
};
} // namespace

std::unique_ptr<SystemThemeSource> createSystemThemeSource()
{
    return std::make_unique<RegistryThemeSource>();
}

} // namespace quorvi::platform
