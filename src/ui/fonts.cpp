#include "ui/fonts.h"

#include "core/log.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

namespace quorvi {

namespace {
const Log log(lcUi, u"Fonts: ");
}

QStringList loadApplicationFonts()
{
    QStringList families;
    const QDir folder(QStringLiteral(":/fonts"));
    const QStringList files
        = folder.entryList({ QStringLiteral("*.otf"), QStringLiteral("*.ttf") }, QDir::Files);
    for (const QString &file : files) {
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
