#include "theme/theme_provider.h"

#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"

#include <QPointer>

namespace quorvi {

namespace {
const Log log(lcTheme, u"ThemeProvider: ");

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
    QObject::connect(&m_watcher, &QTimer::timeout, this, [this] { _readSystemTheme(); });
    QObject::connect(m_source.get(), &platform::SystemThemeSource::changeAnnounced, this, [this] {
        if (!m_disposed) {
            _readSystemTheme();
        }
    });
    _load();
    _initWatcher();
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
        case Brightness::Unknown:
            break;
        }
    }
    return m_mode;
}

void ThemeProvider::setMode(Mode mode)
{
    if (mode != Mode::System && mode != Mode::Light && mode != Mode::Dark) {
        log(QStringLiteral("ignoring an unknown mode %1").arg(int(mode)));
        return;
    }
    if (mode != m_mode) {
        m_mode = mode;
        Q_EMIT changed();
    }
    _syncWindowTitleBar();
    try {
        if (mode == Mode::System) {
            m_preferences.remove(themekeys::mode);
        } else {
            m_preferences.setString(themekeys::mode, mode == Mode::Dark ? darkText : lightText);
        }
    } catch (...) {
        log(QStringLiteral("storing theme_mode failed: ") + describeException(std::current_exception()));
    }
}

void ThemeProvider::dispose()
{
    m_disposed = true;
    m_watcher.stop();
}

void ThemeProvider::_load()
{
    const QString stored = m_preferences.getString(themekeys::mode).value_or(QString());
    // Only the two exact texts count; anything else ("Dark", "system", a damaged value) is System.
    if (stored == lightText) {
        m_mode = Mode::Light;
    } else if (stored == darkText) {
        m_mode = Mode::Dark;
    } else {
        m_mode = Mode::System;
    }
    Q_EMIT changed();
    _syncWindowTitleBar();
}

QCoro::Task<> ThemeProvider::_initWatcher()
{
    QPointer<ThemeProvider> self(this);
    co_await _readSystemTheme();
    if (!self || m_disposed) {
        co_return;
    }
    m_watcher.start();
}

QCoro::Task<> ThemeProvider::_readSystemTheme()
{
    QPointer<ThemeProvider> self(this);
    const QString description = m_source->description();
    const quint64 serial = ++m_readingsStarted;
    std::optional<Brightness> reading;
    try {
        reading = co_await m_source->read();
    } catch (...) {
        log(description + QStringLiteral(" failed: ") + describeException(std::current_exception()));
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
    if (*reading != m_brightness) {
        m_brightness = *reading;
        Q_EMIT changed();
    }
    _syncWindowTitleBar();
}

void ThemeProvider::_syncWindowTitleBar()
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
