#include "ui/fonts.h"

#include "core/log.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace quorvi {

namespace {
const Log log(lcUi, u"Fonts: ");
}

void loadApplicationFonts()
{
    QStringList families;
    const QDir folder(QStringLiteral(":/fonts"));
    const QStringList files
        = folder.entryList({ QStringLiteral("*.otf"), QStringLiteral("*.ttf") }, QDir::Files);
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(folder.filePath(file));
        if (id < 0) {
            log(QStringLiteral("cannot load ") + file);
            continue;
        }
        families += QFontDatabase::applicationFontFamilies(id);
    }
    if (!families.contains(textFontFamily) && !QFontDatabase::hasFamily(textFontFamily)) {
        log(textFontFamily + QStringLiteral(" is not available; using the default font"));
        return;
    }
    QFont font = QGuiApplication::font();
    font.setFamilies({ textFontFamily });
    QGuiApplication::setFont(font);
}

} // namespace quorvi
