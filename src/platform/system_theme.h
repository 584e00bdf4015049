#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace quorvi::platform {

// What the operating system says about the colour of applications: a light or a dark look, or
// nothing known (not read yet, no such setting, or a value this client does not understand).
enum class Brightness { Unknown, Light, Dark };

// The brightness in the output of
//   reg query HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize /v AppsUseLightTheme
// The first "AppsUseLightTheme  REG_DWORD  0x<hex>" decides: 0 is dark, 1 is light; no such line or
// any other value gives Unknown.
Brightness parseAppsUseLightTheme(const QString &output);

// Reads the system's light or dark setting for applications. The reader is polled; where the system
// also announces a change, `changeAnnounced` asks for a reading now.
class SystemThemeSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // One reading. nullopt when the setting could not be read this time, so that the caller keeps
    // what it knew; Unknown when the system has no usable setting. Throws quorvi::Error when the
    // reading could not be attempted at all (the reader program cannot be started, for example).
    virtual QCoro::Task<std::optional<Brightness>> read() = 0;

    // What a failed reading is called in the log ("reg query AppsUseLightTheme").
    virtual QString description() const = 0;

Q_SIGNALS:
    void changeAnnounced();
};

// The reader of the platform the program runs on: the registry value through "reg query" on
// Windows, the desktop portal's colour scheme on Linux. Call it on the UI thread once a
// QCoreApplication exists.
std::unique_ptr<SystemThemeSource> createSystemThemeSource();

} // namespace quorvi::platform
