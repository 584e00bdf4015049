#include "theme/theme_palette.h"

namespace quorvi {

namespace {
// fromRgb ignores the top byte and gives an opaque colour, so six hex digits are enough.
QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

// `value` at the given opacity (0 to 1).
QColor withOpacity(QRgb value, double opacity)
{
    // The alpha is set last because fromRgb makes the colour opaque. An opacity of 0.15 shows 15%
    // of the colour and 85% of what lies beneath.
    QColor color = QColor::fromRgb(value);
    color.setAlphaF(float(opacity));
    return color;
}

ThemePalette makeLight()
{
    ThemePalette p;
    p.primary = rgb(0x00E676);
    p.onPrimary = rgb(0xFFFFFF);
    p.secondary = rgb(0xFF8F00);
    p.onSecondary = rgb(0xFFFFFF);
    p.error = rgb(0xD32F2F);
    p.onError = rgb(0xFFFFFF);
    p.errorContainer = rgb(0xFDECEC);
    p.onErrorContainer = rgb(0xB71C1C);
    p.surface = rgb(0xFFFFFF);
    p.onSurface = rgb(0x1A1A2E);
    p.primaryContainer = withOpacity(0x00E676, 0.10);
    p.onPrimaryContainer = rgb(0x00C853);
    p.secondaryContainer = withOpacity(0xFFC107, 0.12);
    p.onSecondaryContainer = rgb(0xFF8F00);
    p.tertiary = rgb(0x448AFF);
    p.onTertiary = rgb(0xFFFFFF);
    p.onSurfaceVariant = rgb(0x555568);
    p.outline = rgb(0x8E8E9E);
    p.outlineVariant = rgb(0xCCCCD0);
    p.shadow = withOpacity(0x000000, 0.12);
    p.inverseSurface = rgb(0x1A1A2E);
    p.onInverseSurface = rgb(0xE8E8EB);
    p.surfaceTint = rgb(0x00C853);
    p.windowBackground = rgb(0xF5F5F7);
    p.card = rgb(0xFFFFFF);
    p.textFieldFill = rgb(0xF5F5F7);
    p.noticeBackground = rgb(0x1A1A2E);
    p.noticeText = rgb(0xFFFFFF);
    p.amber = rgb(0xFFC107);
    p.good = rgb(0x00E676);
    p.warning = p.amber;
    p.bad = p.error;
    return p;
}

ThemePalette makeDark()
{
    ThemePalette p;
    p.primary = rgb(0x00E676);
    p.onPrimary = rgb(0x12121F);
    p.secondary = rgb(0xFFC107);
    p.onSecondary = rgb(0x12121F);
    p.error = rgb(0xFF5252);
    p.onError = rgb(0xFFFFFF);
    p.errorContainer = rgb(0x3A1F2A);
    p.onErrorContainer = rgb(0xFFB4AB);
    p.surface = rgb(0x1A1A2E);
    p.onSurface = rgb(0xE8E8EB);
    p.primaryContainer = rgb(0x0D2818);
    p.onPrimaryContainer = rgb(0x69F0AE);
    p.secondaryContainer = withOpacity(0xFF8F00, 0.15);
    p.onSecondaryContainer = rgb(0xFFE082);
    p.tertiary = rgb(0x448AFF);
    p.onTertiary = rgb(0xFFFFFF);
    p.onSurfaceVariant = rgb(0x8E8E9E);
    p.outline = rgb(0x3A3A50);
    p.outlineVariant = rgb(0x2A2A3E);
    p.shadow = rgb(0x000000);
    p.inverseSurface = rgb(0xF5F5F7);
    p.onInverseSurface = rgb(0x1A1A2E);
    p.surfaceTint = rgb(0x00E676);
    p.windowBackground = rgb(0x12121F);
    p.card = rgb(0x222236);
    p.textFieldFill = rgb(0x222236);
    p.noticeBackground = rgb(0x2A2A3E);
    p.noticeText = rgb(0xE8E8EB);
    p.amber = rgb(0xFFC107);
    p.good = rgb(0x00E676);
    p.warning = p.amber;
    p.bad = p.error;
    return p;
}
} // namespace

const ThemePalette &ThemePalette::light()
{
    // A function-local static is initialised once even with several threads, and the reference
    // stays valid until the program's static objects are destroyed.
    static const ThemePalette palette = makeLight();
    return palette;
}

const ThemePalette &ThemePalette::dark()
{
    static const ThemePalette palette = makeDark();
    return palette;
}

} // namespace quorvi
