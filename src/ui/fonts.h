#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace quorvi {

// The family of the interface's text and of the icon glyphs (ligatures such as "settings"). The icon
// font is the bundled Material Icons under a family name of its own, so that a copy installed on
// the system (of another version, or one that must be unpacked first) never stands in for it.
inline const QString textFontFamily = QStringLiteral("Inter");
inline const QString iconFontFamily = QStringLiteral("Quorvi Icons");
inline const QString iconFontSourceFamily = QStringLiteral("Material Icons");

// `font` (a TrueType or OpenType file) with every name record that starts with the family `from`
// starting with `to` instead; `to` must not be longer than `from`. Empty when the file has no name
// table that can be read.
QByteArray renamedFontFamily(const QByteArray &font, const QString &from, const QString &to);

// Adds the fonts bundled with the module (:/fonts) to the application and makes Inter its default
// font. Call once, after the QGuiApplication exists and before the first window. A face the system
// has installed already is not added (the installed one serves). A font that is not bundled or
// cannot be read is logged; the platform's default font is used in its place. Returns the families
// the bundled fonts added. With `evenIfInstalled`, every bundled face is added (for tests).
QStringList loadApplicationFonts(bool evenIfInstalled = false);

// A font a view draws: the icon font or the text font, in a weight (QFont::Weight) and a pixel size.
struct FontUse
{
    bool icons = false;
    int weight = 400;
    int pixelSize = 14;
};

// Loads, on the calling thread, a font engine for each of `uses`, which the first text drawn in
// that font would otherwise load: the first use of a weight loads its face and fallback list too
// (shared by every size), each further size an engine of its own (engines are cached per thread
// and size). One step a use, in the order given, so that a caller can run them between other
// events. The start-up runs them on the UI thread while the window's QML compiles, so that the
// window's creation finds them ready. Needs loadApplicationFonts first.
QList<std::function<void()>> fontCacheWarmUps(const QList<FontUse> &uses);

} // namespace quorvi
