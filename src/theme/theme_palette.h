#pragma once

#include <QColor>

namespace quorvi {

// The colours of one look. Translucent roles carry their opacity in the colour's alpha.
struct ThemePalette
{
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor error;
    QColor onError;
    QColor errorContainer;
    QColor onErrorContainer;
    QColor surface;
    QColor onSurface;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor tertiary;
    QColor onTertiary;
    // Muted text.
    QColor onSurfaceVariant;
    QColor outline;
    QColor outlineVariant;
    QColor shadow;
    QColor inverseSurface;
    QColor onInverseSurface;
    QColor surfaceTint;
    // Behind every page; also the title bar and the bottom navigation.
    QColor windowBackground;
    QColor card;
    QColor textFieldFill;
    // Short notices at the bottom of the window.
    QColor noticeBackground;
    QColor noticeText;
    // Warnings and transitional states (connecting, disconnecting), the same in both looks.
    QColor amber;
    // The three tones of a rating (a ping, a server's quality, an action): good, warning, bad.
    QColor good;
    QColor warning;
    QColor bad;

    static const ThemePalette &light();
    static const ThemePalette &dark();
};

} // namespace quorvi
