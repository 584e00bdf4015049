#include "ui/fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

using namespace quorvi;

// The fonts bundled into the module are registered from the resources as they are stored there
// (skipped where the system has the same faces installed), and the interface's text font becomes
// the application's default.
class TestFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bundledFontsAreRegistered()
    {
        const QStringList bundled = QDir(u":/fonts"_qs).entryList(QDir::Files);
        if (bundled.isEmpty()) {
            QSKIP("this build bundles no fonts (the font packages were missing at configure time)");
        }
        // Where the system has the text faces installed they are not added; the icon font always is,
        // under its own family name.
        const QStringList first = loadApplicationFonts();
        QVERIFY2(first.contains(textFontFamily) || QFontDatabase::hasFamily(textFontFamily),
                 qPrintable(first.join(u", ")));
        QVERIFY2(first.contains(iconFontFamily), qPrintable(first.join(u", ")));
        QVERIFY2(!first.contains(iconFontSourceFamily), qPrintable(first.join(u", ")));
        QCOMPARE(QGuiApplication::font().families().value(0), textFontFamily);
        // The renamed icon font still draws a ligature as one icon-wide glyph.
        QFont icons(iconFontFamily);
        icons.setPixelSize(24);
        QCOMPARE(QFontInfo(icons).family(), iconFontFamily);
        QCOMPARE(qRound(QFontMetricsF(icons).horizontalAdvance(u"qr_code"_qs)), 24);

        const QStringList families = loadApplicationFonts(true);
        // At least one family from every bundled file: none was refused.
        QVERIFY2(families.size() >= bundled.size(), qPrintable(families.join(u", ")));
        QVERIFY2(families.contains(textFontFamily), qPrintable(families.join(u", ")));
        QVERIFY2(families.contains(iconFontFamily), qPrintable(families.join(u", ")));
        QCOMPARE(QGuiApplication::font().families().value(0), textFontFamily);
        // The icon font resolves to itself (its ligatures draw the icons), not to a fallback.
        QCOMPARE(QFontInfo(QFont(iconFontFamily)).family(), iconFontFamily);
    }

    // What cannot be renamed is refused, never half done.
    void renamingRefusesWhatItCannotDo()
    {
        QCOMPARE(renamedFontFamily(QByteArray(), u"A"_qs, u"B"_qs), QByteArray());
        QCOMPARE(renamedFontFamily(QByteArray(64, '\xff'), u"A"_qs, u"B"_qs), QByteArray());
        QFile file(u":/fonts/MaterialIcons-Regular.ttf"_qs);
        if (!file.open(QIODevice::ReadOnly)) {
            QSKIP("this build bundles no icon font");
        }
        const QByteArray font = file.readAll();
        QCOMPARE(renamedFontFamily(font, u"Material Icons"_qs, u"A longer family name"_qs), QByteArray());
        // Cut inside its name table.
        QCOMPARE(renamedFontFamily(font.left(font.indexOf("name") + 16), u"Material Icons"_qs, u"Q"_qs),
                 QByteArray());
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
