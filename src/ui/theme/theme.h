#pragma once

#include "theme/theme_palette.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace quorvi {
// A forward declaration is enough for the pointers here; theme.cpp includes the full type, which
// it needs to connect to the provider and ask for its mode.
class ThemeProvider;
}

namespace quorvi::qml {

// The look of the window as QML binds to it: whether it is dark, the colours of the palette for that
// look, and the font families. It follows ThemeProvider's effective look; when that is the system's
// and the system's setting is not known, it follows the platform's palette as Qt reads it.
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor onError READ onError NOTIFY changed)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY changed)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY changed)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY changed)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY changed)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY changed)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY changed)
    Q_PROPERTY(QColor surfaceTint READ surfaceTint NOTIFY changed)
    Q_PROPERTY(QColor windowBackground READ windowBackground NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor textFieldFill READ textFieldFill NOTIFY changed)
    Q_PROPERTY(QColor noticeBackground READ noticeBackground NOTIFY changed)
    Q_PROPERTY(QColor noticeText READ noticeText NOTIFY changed)
    Q_PROPERTY(QColor amber READ amber NOTIFY changed)
    Q_PROPERTY(QColor good READ good NOTIFY changed)
    Q_PROPERTY(QColor warning READ warning NOTIFY changed)
    Q_PROPERTY(QColor bad READ bad NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)

public:
    // How a rated value reads (see pingTone); QML colours it with good, warning and bad (neutral:
    // the muted text colour), reading the properties so that its bindings follow a change of look.
    enum class Tone { Neutral, Good, Warning, Bad };
    Q_ENUM(Tone)

    // `provider` may be null (no model registered): the look then follows the platform alone.
    explicit Theme(ThemeProvider *provider, QObject *parent = nullptr);

    // The QML engine obtains the singleton through this function, as the constructor needs a
    // provider and so cannot serve as a default one. Neither argument is used; the provider comes
    // from ModelRegistry.
    static Theme *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    bool dark() const { return m_dark; }
    // Chosen on each call and not cached, so a getter called from a changed() handler already sees
    // the new look.
    const ThemePalette &palette() const { return m_dark ? ThemePalette::dark() : ThemePalette::light(); }

    QColor primary() const { return palette().primary; }
    QColor onPrimary() const { return palette().onPrimary; }
    QColor secondary() const { return palette().secondary; }
    QColor onSecondary() const { return palette().onSecondary; }
    QColor error() const { return palette().error; }
    QColor onError() const { return palette().onError; }
    QColor errorContainer() const { return palette().errorContainer; }
    QColor onErrorContainer() const { return palette().onErrorContainer; }
    QColor surface() const { return palette().surface; }
    QColor onSurface() const { return palette().onSurface; }
    QColor primaryContainer() const { return palette().primaryContainer; }
    QColor onPrimaryContainer() const { return palette().onPrimaryContainer; }
    QColor secondaryContainer() const { return palette().secondaryContainer; }
    QColor onSecondaryContainer() const { return palette().onSecondaryContainer; }
    QColor tertiary() const { return palette().tertiary; }
    QColor onTertiary() const { return palette().onTertiary; }
    QColor onSurfaceVariant() const { return palette().onSurfaceVariant; }
    QColor outline() const { return palette().outline; }
    QColor outlineVariant() const { return palette().outlineVariant; }
    QColor shadow() const { return palette().shadow; }
    QColor inverseSurface() const { return palette().inverseSurface; }
    QColor onInverseSurface() const { return palette().onInverseSurface; }
    QColor surfaceTint() const { return palette().surfaceTint; }
    QColor windowBackground() const { return palette().windowBackground; }
    QColor card() const { return palette().card; }
    QColor textFieldFill() const { return palette().textFieldFill; }
    QColor noticeBackground() const { return palette().noticeBackground; }
    QColor noticeText() const { return palette().noticeText; }
    QColor amber() const { return palette().amber; }
    QColor good() const { return palette().good; }
    QColor warning() const { return palette().warning; }
    QColor bad() const { return palette().bad; }
    // The tone of a measured ping in milliseconds, -1 for a failed test (see pingTone).
    Q_INVOKABLE quorvi::qml::Theme::Tone pingTone(int latencyMs) const;
    QString fontFamily() const;
    QString iconFontFamily() const;

Q_SIGNALS:
    // Tells of a flip between light and dark, not of every mode change: going from System on a
    // dark platform to Dark emits nothing.
    void changed();

protected:
    // Installed on the application object, so events for other objects pass through as well; it
    // reacts only to the application's own palette change and returns false to let every event
    // continue.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Dark and Light decide directly. System, or no provider, goes by the lightness of the
    // platform's window colour: 127 counts as dark, 128 as light. Without a QGuiApplication the
    // answer is light.
    void update();

    // Not owned. If the provider is destroyed this becomes null, and the next update() treats the
    // mode as System.
    QPointer<ThemeProvider> m_provider;
    bool m_dark = false;
};

} // namespace quorvi::qml
