#include "ui/theme/theme.h"

#include "theme/theme_provider.h"
#include "ui/fonts.h"
#include "ui/model_registry.h"
#include "ui/theme/ping_tone.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace quorvi::qml {

namespace {
// Qt 6.4 has no colour-scheme hint yet; a dark window colour in the platform's palette is the
// nearest reading of the platform's own preference.
bool platformLooksDark()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        return false;
    }
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}
} // namespace

Theme::Theme(ThemeProvider *provider, QObject *parent)
    : QObject(parent)
    , m_provider(provider)
{
    if (m_provider) {
        connect(m_provider, &ThemeProvider::effectiveModeChanged, this, &Theme::update);
    }
    if (QCoreApplication *app = QCoreApplication::instance()) {
        app->installEventFilter(this);
    }
    m_dark = false;
    update();
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    // One per engine; the engine owns it. The model itself stays with the application.
    return new Theme(ModelRegistry::instance().get<ThemeProvider>());
}

Theme::Tone Theme::pingTone(int latencyMs) const
{
    return qml::pingTone(latencyMs);
}

QString Theme::fontFamily() const
{
    return textFontFamily;
}

QString Theme::iconFontFamily() const
{
    return quorvi::iconFontFamily;
}

bool Theme::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance()) {
        update();
    }
    return false;
}

void Theme::update()
{
    bool dark = false;
    switch (m_provider ? m_provider->effectiveMode() : ThemeProvider::Mode::System) {
    case ThemeProvider::Mode::Dark:
        dark = true;
        break;
    case ThemeProvider::Mode::Light:
        dark = false;
        break;
    case ThemeProvider::Mode::System:
        dark = platformLooksDark();
        break;
    }
    if (dark != m_dark) {
        m_dark = dark;
        Q_EMIT changed();
    }
}

} // namespace quorvi::qml
