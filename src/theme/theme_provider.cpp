#include "theme/theme_provider.h"

#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"

#include <QPointer>

namespace quorvi {

namespace {
const Log log(lcTheme, u"ThemeProvider: ");

// Written by setMode and compared exactly by load, so a changed spelling would turn stored choices
// into System.
const QString lightText = QStringLiteral("light");
const QString darkText = QStringLiteral("dark");
} // namespace

ThemeProvider::ThemeProvider(Preferences &preferences, QObject *parent)
    : ThemeProvider(preferences, platform::createSystemThemeSource(), platform::createWindowTitleBar(),
                    defaultWatchPeriod, parent)
{
}

ThemeProvider::ThemeProvider(Preferences &preferences, std::unique_ptr<platform::SystemThemeSource> source,
                             std::unique_ptr<platform::WindowTitleBar> titleBar,
                             std::chrono::milliseconds watchPeriod, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_source(std::move(source))
    , m_titleBar(std::move(titleBar))
{
    m_watcher.setInterval(watchPeriod);
    // Each tick starts a reading of its own; a slow one may overlap the next.
    QObject::connect(&m_watcher, &QTimer::timeout, this, [this] { readSystemTheme(); });
    // dispose stops the timer but leaves this connection in place, hence the test of the flag.
    QObject::connect(m_source.get(), &platform::SystemThemeSource::changeAnnounced, this, [this] {
        if (!m_disposed) {
            readSystemTheme();
        }
    });
    // The stored choice is applied first, so the first reading already meets the user's mode. The
    // title bar must exist by now, as load updates it.
    load();
    initWatcher();
}

ThemeProvider::~ThemeProvider()
{
    dispose();
}

ThemeProvider::Mode ThemeProvider::effectiveMode() const
{
    if (m_mode == Mode::System) {
        switch (m_brightness) {
        case Brightness::Dark:
            return Mode::Dark;
        case Brightness::Light:
            return Mode::Light;
        // With no reading yet, the result is System itself, which callers must be ready to handle.
        case Brightness::Unknown:
            break;
        }
    }
    return m_mode;
}

template <typename Change> void ThemeProvider::announce(Change change)
{
    // Both values are noted before the change because either field can alter the effective look.
    // With System chosen and a dark system, switching to Dark emits modeChanged only: the
    // effective look was Dark already.
    const Mode mode = m_mode;
    const Mode effective = effectiveMode();
    change();
    if (m_mode != mode) {
        Q_EMIT modeChanged();
    }
    if (effectiveMode() != effective) {
        Q_EMIT effectiveModeChanged();
    }
}

void ThemeProvider::setMode(Mode mode)
{
    if (mode != Mode::System && mode != Mode::Light && mode != Mode::Dark) {
        logWarning(log, QStringLiteral("ignoring an unknown mode %1").arg(int(mode)));
        return;
    }
    announce([&] { m_mode = mode; });
    syncWindowTitleBar();
    try {
        if (mode == Mode::System) {
            m_preferences.remove(themekeys::mode);
        } else {
            m_preferences.setString(themekeys::mode, mode == Mode::Dark ? darkText : lightText);
        }
    } catch (...) {
        logWarning(
            log, QStringLiteral("storing theme_mode failed: ") + describeException(std::current_exception()));
    }
}

void ThemeProvider::dispose()
{
    // The flag also keeps initWatcher from starting the timer when the first reading ends after
    // this call.
    m_disposed = true;
    m_watcher.stop();
}

void ThemeProvider::load()
{
    const QString stored = m_preferences.getString(themekeys::mode).value_or(QString());
    // Only the two exact texts count; anything else ("Dark", "system", a damaged value) is System.
    const Mode mode = stored == lightText ? Mode::Light : stored == darkText ? Mode::Dark : Mode::System;
    announce([&] { m_mode = mode; });
    syncWindowTitleBar();
}

QCoro::Task<> ThemeProvider::initWatcher()
{
    // The object may be destroyed while the reading is awaited; self tells, and must be tested
    // before any member is used.
    QPointer<ThemeProvider> self(this);
    // A failed reading is caught inside, so the periodic reading starts all the same and can
    // succeed later.
    co_await readSystemTheme();
    if (!self || m_disposed) {
        co_return;
    }
    m_watcher.start();
}

QCoro::Task<> ThemeProvider::readSystemTheme()
{
    QPointer<ThemeProvider> self(this);
    const QString description = m_source->description();
    const quint64 serial = ++m_readingsStarted;
    std::optional<Brightness> reading;
    try {
        reading = co_await m_source->read();
    } catch (...) {
        logWarning(log,
                   description + QStringLiteral(" failed: ") + describeException(std::current_exception()));
        co_return;
    }
    // No reading this time (the reader refused): what was known stays.
    if (!self || !reading) {
        co_return;
    }
    // Slow readings may overlap; the system's setting is the one read last, not the one that
    // happened to finish last.
    if (serial < m_newestApplied) {
        co_return;
    }
    m_newestApplied = serial;
    announce([&] { m_brightness = *reading; });
    syncWindowTitleBar();
}

void ThemeProvider::syncWindowTitleBar()
{
    switch (effectiveMode()) {
    case Mode::Dark:
        m_titleBar->setDark(true);
        break;
    case Mode::Light:
        m_titleBar->setDark(false);
        break;
    case Mode::System:
        // The system's setting is not known: the title bar is left as the system draws it.
        break;
    }
}

} // namespace quorvi
