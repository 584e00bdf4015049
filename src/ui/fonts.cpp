#include "ui/fonts.h"

#include "core/log.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QResource>
#include <QtEndian>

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
};
constexpr QLatin1StringView iconFontFile("MaterialIcons-Regular.ttf");

quint32 readBig32(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

quint16 readBig16(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint16>(data.constData() + at);
}

// The weights in which the system has `family` installed upright. A bundled face the system has
// already is not loaded: the font database would keep serving the installed one, and reading the
// copy costs start-up time and memory for nothing. Every question to the font database resolves the
// family's name anew, so it is asked once per style.
QList<int> installedUprightWeights(const QString &family)
{
    QList<int> weights;
    if (!QFontDatabase::hasFamily(family)) {
        return weights;
    }
    for (const QString &style : QFontDatabase::styles(family)) {
        const int weight = QFontDatabase::weight(family, style);
        if (!weights.contains(weight) && !QFontDatabase::italic(family, style)) {
            weights.append(weight);
        }
    }
    return weights;
}
} // namespace

QStringList loadApplicationFonts(bool evenIfInstalled)
{
    QStringList families;
    bool iconFontAdded = false;
    // A file the build did not find is not in the resources; the build said so.
    const auto add = [&](QLatin1StringView file) {
        const QResource resource(QStringLiteral(":/fonts/") + file);
        if (!resource.isValid()) {
            return;
        }
        // Bundled uncompressed and read in place; a compressed copy (a build that packs them) is
        // unpacked.
        QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
            : resource.uncompressedData();
        const bool iconFont = file == iconFontFile;
        if (iconFont) {
            data = renamedFontFamily(data, iconFontSourceFamily, iconFontFamily);
        }
        const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
        if (id < 0) {
            logWarning(log, QStringLiteral("cannot load ") + file);
            return;
        }
        iconFontAdded = iconFontAdded || iconFont;
        families += QFontDatabase::applicationFontFamilies(id);
    };
    // Adding a font makes the font database read the system's fonts again the next time it is
    // asked: first the font added in any case, then the question of which faces the system has,
    // then (on a system without them) the text faces.
    add(iconFontFile);
    const QList<int> installed = evenIfInstalled ? QList<int>() : installedUprightWeights(textFontFamily);
    for (const BundledFace &face : bundledFaces) {
        if (!installed.contains(face.weight)) {
            add(face.file);
        }
    }
    if (!iconFontAdded) {
        // Without the bundled copy, an installed Material Icons is the next best thing.
        QFont::insertSubstitution(iconFontFamily, iconFontSourceFamily);
    }
    if (!families.contains(textFontFamily) && !QFontDatabase::hasFamily(textFontFamily)) {
        logWarning(log, textFontFamily + QStringLiteral(" is not available; using the default font"));
        return families;
    }
    QFont font = QGuiApplication::font();
    font.setFamilies({ textFontFamily });
    QGuiApplication::setFont(font);
    return families;
}

QList<std::function<void()>> fontCacheWarmUps(const QList<FontUse> &uses)
{
    // Shaping a short text loads the engine of that size, and with the first size of a weight its
    // face and fallback list. The icons are ligatures: shaping one loads the substitution tables too.
    QList<std::function<void()>> steps;
    steps.reserve(uses.size());
    for (const FontUse &use : uses) {
        steps.append([use] {
            QFont font(use.icons ? iconFontFamily : textFontFamily);
            font.setPixelSize(use.pixelSize);
            font.setWeight(QFont::Weight(use.weight));
            QFontMetricsF(font).horizontalAdvance(use.icons ? QStringLiteral("qr_code")
                                                            : QStringLiteral("Quorvi"));
        });
    }
    return steps;
}

QByteArray renamedFontFamily(const QByteArray &font, const QString &from, const QString &to)
{
    if (to.size() > from.size() || font.size() < 12) {
        return {};
    }
    // The table directory: a 12-byte header, then 16 bytes per table (tag, checksum, offset, length).
    const quint16 tableCount = readBig16(font, 4);
    if (12 + qsizetype(tableCount) * 16 > font.size()) {
        return {};
    }
    qsizetype directoryEntry = -1;
    for (quint16 i = 0; i < tableCount; ++i) {
        if (font.mid(12 + i * 16, 4) == "name") {
            directoryEntry = 12 + i * 16;
            break;
        }
    }
    if (directoryEntry < 0) {
        return {};
    }
    const qsizetype tableAt = readBig32(font, directoryEntry + 8);
    const qsizetype tableSize = readBig32(font, directoryEntry + 12);
    if (tableAt + tableSize > font.size() || tableSize < 6) {
        return {};
    }
    QByteArray renamed = font;
    renamed.detach();
    char *table = renamed.data() + tableAt;
    const quint16 recordCount = readBig16(renamed, tableAt + 2);
    const qsizetype stringsAt = tableAt + readBig16(renamed, tableAt + 4);
    if (6 + qsizetype(recordCount) * 12 > tableSize) {
        return {};
    }
    for (quint16 i = 0; i < recordCount; ++i) {
        uchar *record = reinterpret_cast<uchar *>(table + 6 + i * 12);
        const quint16 platform = qFromBigEndian<quint16>(record);
        const quint16 length = qFromBigEndian<quint16>(record + 8);
        const qsizetype at = stringsAt + qFromBigEndian<quint16>(record + 10);
        if (at + length > tableAt + tableSize) {
            continue;
        }
        // Windows and Unicode records hold UTF-16BE; Macintosh records one byte per character.
        const bool wide = platform == 0 || platform == 3;
        QString text;
        if (wide) {
            for (qsizetype c = 0; c + 1 < length; c += 2) {
                text.append(QChar(readBig16(renamed, at + c)));
            }
        } else {
            text = QString::fromLatin1(renamed.constData() + at, length);
        }
        if (!text.startsWith(from)) {
            continue;
        }
        const QString replaced = to + text.mid(from.size());
        QByteArray bytes;
        if (wide) {
            for (const QChar c : replaced) {
                bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
            }
        } else {
            bytes = replaced.toLatin1();
        }
        std::copy(bytes.cbegin(), bytes.cend(), renamed.begin() + at);
        qToBigEndian<quint16>(quint16(bytes.size()), record + 8);
    }
    // The table's checksum: the sum of its 32-bit big-endian words, the last one padded with zeros.
    quint32 sum = 0;
    for (qsizetype at = 0; at < tableSize; at += 4) {
        quint32 word = 0;
        for (int b = 0; b < 4; ++b) {
            word = (word << 8) | (at + b < tableSize ? uchar(table[at + b]) : 0);
        }
        sum += word;
    }
    qToBigEndian<quint32>(sum, renamed.data() + directoryEntry + 4);
    return renamed;
}

} // namespace quorvi
