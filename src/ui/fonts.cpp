#include "ui/fonts.h"

#include "core/log.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

#include <algorithm>

namespace quorvi {

namespace {
const Log log(lcUi, u"Fonts: ");

// The family and weight of each bundled file, by its name.
struct BundledFace
{
    QLatin1StringView file;
    QLatin1StringView family;
    int weight;
};
constexpr BundledFace bundledFaces[] = {
    { QLatin1StringView("Inter-Regular.otf"), QLatin1StringView("Inter"), QFont::Normal },
    { QLatin1StringView("Inter-Medium.otf"), QLatin1StringView("Inter"), QFont::Medium },
    { QLatin1StringView("Inter-SemiBold.otf"), QLatin1StringView("Inter"), QFont::DemiBold },
    { QLatin1StringView("Inter-Bold.otf"), QLatin1StringView("Inter"), QFont::Bold },
    { QLatin1StringView("MaterialIcons-Regular.ttf"), QLatin1StringView("Material Icons"), QFont::Normal },
};

// Whether the system's fonts already hold the face that `file` bundles. Such a copy is not loaded:
// the font database would keep serving the installed one, and reading the copy costs start-up time
// and memory for nothing.
bool installedOnSystem(const QString &file)
{
    for (const BundledFace &face : bundledFaces) {
        if (file == face.file) {
            const QString family(face.family);
            if (!QFontDatabase::hasFamily(family)) {
                return false;
            }
            const QStringList styles = QFontDatabase::styles(family);
            return std::any_of(styles.cbegin(), styles.cend(), [&](const QString &style) {
                return QFontDatabase::weight(family, style) == face.weight && !QFontDatabase::italic(family, style);
            });
        }
    }
    return false;
}
} // namespace

QStringList loadApplicationFonts(bool evenIfInstalled)
{
    QStringList families;
    const QDir folder(QStringLiteral(":/fonts"));
    const QStringList files
        = folder.entryList({ QStringLiteral("*.otf"), QStringLiteral("*.ttf") }, QDir::Files);
    for (const QString &file : files) {
        if (!evenIfInstalled && installedOnSystem(file)) {
            continue;
        }
        // Stored uncompressed (fonts.cmake): the font database reads each font where the executable
        // is mapped, instead of a copy on the heap.
        const QResource resource(folder.filePath(file));
        const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
            : resource.uncompressedData();
        const int id = QFontDatabase::addApplicationFontFromData(data);
        if (id < 0) {
            log(QStringLiteral("cannot load ") + file);
            continue;
        }
        families += QFontDatabase::applicationFontFamilies(id);
    }
    if (!families.contains(textFontFamily) && !QFontDatabase::hasFamily(textFontFamily)) {
        log(textFontFamily + QStringLiteral(" is not available; using the default font"));
        return families;
    }
    QFont font = QGuiApplication::font();
    font.setFamilies({ textFontFamily });
    QGuiApplication::setFont(font);
    return families;
}

} // namespace quorvi
