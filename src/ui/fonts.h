#pragma once

#include <QString>
#include <QStringList>

namespace quorvi {

// The family of the interface's text and of the icon glyphs (ligatures such as "settings").
inline const QString textFontFamily = QStringLiteral("Inter");
inline const QString iconFontFamily = QStringLiteral("Material Icons");

// Adds the fonts bundled with the module (:/fonts) to the application and makes Inter its default
// font. Call once, after the QGuiApplication exists and before the first window. A face the system
// has installed already is not added (the installed one serves). A font that is not bundled or
// cannot be read is logged; the platform's default font is used in its place. Returns the families
// the bundled fonts added. With `evenIfInstalled`, every bundled face is added (for tests).
QStringList loadApplicationFonts(bool evenIfInstalled = false);

} // namespace quorvi
