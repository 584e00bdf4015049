#include "ui/fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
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
        // Where the system has the faces installed, nothing is added, and both families are served.
        const QStringList skipped = loadApplicationFonts();
        for (const QString &family : { textFontFamily, iconFontFamily }) {
            QVERIFY2(skipped.contains(family) || QFontDatabase::hasFamily(family), qPrintable(family));
        }
        QCOMPARE(QGuiApplication::font().families().value(0), textFontFamily);

        const QStringList families = loadApplicationFonts(true);
        // At least one family from every bundled file: none was refused.
        QVERIFY2(families.size() >= bundled.size(), qPrintable(families.join(u", ")));
        QVERIFY2(families.contains(textFontFamily), qPrintable(families.join(u", ")));
        QVERIFY2(families.contains(iconFontFamily), qPrintable(families.join(u", ")));
        QCOMPARE(QGuiApplication::font().families().value(0), textFontFamily);
        // The icon font resolves to itself (its ligatures draw the icons), not to a fallback.
        QCOMPARE(QFontInfo(QFont(iconFontFamily)).family(), iconFontFamily);
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
