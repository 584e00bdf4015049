#pragma once

#include "platform/system_theme.h"
#include "platform/window_title_bar.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>

namespace quorvi {

class Preferences;

using platform::Brightness;
using platform::parseAppsUseLightTheme;

// Storage key of the chosen look (preferences store): "light" or "dark"; absent for the system's.
namespace themekeys {
inline const QString mode = QStringLiteral("theme_mode");
} // namespace themekeys

// The app-wide theme model: the user's choice of look (the system's, light or dark), the system's
// own setting as last read, and the look that follows from both. It re-reads the system setting
// periodically (and at once when the system announces a change) and keeps the windows' title bars
// matching the effective look.
class ThemeProvider final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(Mode effectiveMode READ effectiveMode NOTIFY effectiveModeChanged)

public:
    enum class Mode { System, Light, Dark };
    Q_ENUM(Mode)

    static constexpr std::chrono::milliseconds defaultWatchPeriod { 4000 };

    // With the platform's reader and title bar.
    explicit ThemeProvider(Preferences &preferences, QObject *parent = nullptr);
    ThemeProvider(Preferences &preferences, std::unique_ptr<platform::SystemThemeSource> source,
                  std::unique_ptr<platform::WindowTitleBar> titleBar,
                  std::chrono::milliseconds watchPeriod = defaultWatchPeriod, QObject *parent = nullptr);
    ~ThemeProvider() override;

    // The user's choice.
    Mode mode() const { return m_mode; }
    // The system's setting as last read; Unknown until a reading gave one.
    Brightness systemBrightness() const { return m_brightness; }
    // The look to show: with the system's look chosen and the system's setting known, that setting;
    // otherwise the choice itself (System then means: as the UI toolkit reads the platform).
    Mode effectiveMode() const;
    // Whether the periodic reading runs (from the first reading until `dispose`).
    bool isWatching() const { return m_watcher.isActive(); }

    // Applies the choice at once, tells the title bar and stores it ("theme_mode" = "light" or
    // "dark"; removed for System). A failed write is logged; the choice stays for this run.
    Q_INVOKABLE void setMode(quorvi::ThemeProvider::Mode mode);

    // Stops reading the system setting.
    Q_INVOKABLE void dispose();

Q_SIGNALS:
    void modeChanged();
    // The look to show changed (by a new choice or a new reading of the system's setting).
    void effectiveModeChanged();

private:
    void load();
    QCoro::Task<> initWatcher();
    QCoro::Task<> readSystemTheme();
    void syncWindowTitleBar();
    // Runs `change` and announces what it changed.
    template <typename Change> void announce(Change change);

    Preferences &m_preferences;
    std::unique_ptr<platform::SystemThemeSource> m_source;
    std::unique_ptr<platform::WindowTitleBar> m_titleBar;
    Mode m_mode = Mode::System;
    Brightness m_brightness = Brightness::Unknown;
    QTimer m_watcher;
    bool m_disposed = false;
    // Readings are numbered as they start; one that ends after a newer one was applied is stale.
    quint64 m_readingsStarted = 0;
    quint64 m_newestApplied = 0;
};

} // namespace quorvi
