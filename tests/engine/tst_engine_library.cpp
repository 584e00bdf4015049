// EngineLibrary on Linux: the engine is opened by an absolute path only; whatever would depend on
// the working folder is refused, and a failure names the path and the system's reason.
#include "engine/engine_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvi;

namespace {
// The expected folder is asked of QCoreApplication, not of EngineLibrary, so the tests compare two
// separate answers.
std::filesystem::path binDir()
{
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}
} // namespace

class TestEngineLibrary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensByAbsolutePathOnly_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("errorPart");

        const QString bin = QCoreApplication::applicationDirPath();
        // Run from the folder above the executable's, so that the relative rows name a real file.
        QTest::newRow("beside the executable") << bin << u"libquorvi.so"_qs << true << QString();
        QTest::newRow("relative folder")
            << QDir(bin).dirName() << u"libquorvi.so"_qs << false << u"not an absolute path"_qs;
        QTest::newRow("empty folder")
            << QString() << u"libquorvi.so"_qs << false << u"not an absolute path"_qs;
        QTest::newRow("file name with a folder")
            << bin << u"../"_qs + QDir(bin).dirName() + u"/libquorvi.so"_qs << false
            << u"not an absolute path"_qs;
        QTest::newRow("absent file") << bin << u"libquorvi-absent.so"_qs << false
                                     << u"libquorvi-absent.so"_qs;
    }

    void opensByAbsolutePathOnly()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(bool, opens);
        QFETCH(QString, errorPart);
        // The working folder belongs to the whole process; building it from the executable's
        // folder gives each row the same start.
        QVERIFY(QDir::setCurrent(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(u".."_qs)));
        std::string error;
        const auto library = EngineLibrary::open(folder.toStdString(), file.toStdString(), &error);
        QCOMPARE(library.has_value(), opens);
        if (!opens) {
            QVERIFY2(QString::fromStdString(error).contains(errorPart), error.c_str());
            return;
        }
        QCOMPARE(library->path(), binDir() / "libquorvi.so");
        // An unknown export yields null from resolve, while the library stays open.
        QVERIFY(library->resolve("QuorviGetStats") != nullptr);
        QVERIFY(library->resolve("QuorviNoSuchExport") == nullptr);
    }

    void findsTheExecutableFolder()
    {
        QCOMPARE(EngineLibrary::executableFolder(), binDir());
        std::string error;
        const auto library = EngineLibrary::openBesideExecutable("libquorvi.so", &error);
        QVERIFY2(library.has_value(), error.c_str());
        // fileName() is expected to hold the full path, not the bare name passed in.
        QCOMPARE(library->fileName(), (binDir() / "libquorvi.so").string());
    }
};

// Creates the QCoreApplication that applicationDirPath() needs, without requiring a display.
QTEST_GUILESS_MAIN(TestEngineLibrary)
#include "tst_engine_library.moc"
