#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

using namespace quorvi::platform;

class TestEarlyLoading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The font configuration the early loading read is released as Qt's font database releases it
    // when a GUI application ends (this test has none); the sanitizer build would see it left.
    void cleanupTestCase() { FcFini(); }

    // The plugin files a qmldir names: with or without "optional", in the module's folder or in a
    // folder of its own; other lines and malformed ones name none.
    void pluginFilesOfAQmldir_data()
    {
        QTest::addColumn<QString>("qmldir");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("plugin") << u"module Some.Module\nplugin someplugin\ntypeinfo plugins.qmltypes\n"_qs
                                << QStringList { u"libsomeplugin.so"_qs };
        QTest::newRow("optional plugin") << u"module Some.Module\nlinktarget Qt6::x\noptional plugin x\n"_qs
                                         << QStringList { u"libx.so"_qs };
        QTest::newRow("plugin in a folder")
            << u"plugin y sub/dir\n"_qs << QStringList { u"sub/dir/liby.so"_qs };
        QTest::newRow("two plugins, spaced")
            << u"  plugin   a \r\nplugin b\n"_qs << QStringList { u"liba.so"_qs, u"libb.so"_qs };
        QTest::newRow("none") << u"module Some.Module\nclassname Foo\nFoo 1.0 Foo.qml\n"_qs << QStringList {};
        QTest::newRow("malformed") << u"plugin\nplugin a b c\noptional\n"_qs << QStringList {};
    }

    void pluginFilesOfAQmldir()
    {
        QFETCH(QString, qmldir);
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        QFile file(dir.filePath(u"qmldir"_qs));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(qmldir.toUtf8());
        file.close();
        QStringList expected;
        for (const QString &name : files) {
            expected.append(QDir::cleanPath(dir.filePath(name)));
        }
        QCOMPARE(qmlPluginFiles(dir.path()), expected);
        QCOMPARE(qmlPluginFiles(dir.filePath(u"missing"_qs)), QStringList {});
    }

    // Against the installed Qt: a module's plugin is loaded in the background, and a module that
    // is not installed is passed over.
    void loadsAnInstalledModulesPlugin()
    {
        const QString folder = QLibraryInfo::path(QLibraryInfo::QmlImportsPath) + u"/QtQuick/Layouts"_qs;
        const QStringList plugins = qmlPluginFiles(folder);
        QCOMPARE(plugins.size(), 1);
        const QByteArray path = QFile::encodeName(plugins.first());
        QVERIFY2(!dlopen(path.constData(), RTLD_LAZY | RTLD_NOLOAD), "loaded before the test");

        const EarlyLoading loading = startEarlyLoading({ u"No.Such.Module"_qs, u"QtQuick.Layouts"_qs });

        QTRY_VERIFY(dlopen(path.constData(), RTLD_LAZY | RTLD_NOLOAD) != nullptr);
    }

    // Ended at once (a second start that hands over and leaves), the work stops and its thread is
    // waited for: nothing is left loading while the process ends.
    void endsWhenItsOwnerEnds()
    {
        {
            const EarlyLoading loading = startEarlyLoading({ u"QtQuick.Shapes"_qs, u"QtQuick.Layouts"_qs });
        }
        const EarlyLoading none;
    }
};

QTEST_GUILESS_MAIN(TestEarlyLoading)
#include "tst_early_loading.moc"
