#include "core/errors.h"
#include "support/memory_preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quorvi;

class TestPreferences : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What each typed reader makes of each stored form: QSettings' INI files keep no types, so
    // "true" and "5" must read as a boolean and an integer, and other types must fall back.
    void typedReads_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("asString");
        QTest::addColumn<QVariant>("asBool");
        QTest::addColumn<QVariant>("asInt");
        QTest::addColumn<QVariant>("asList");
        const QVariant none;
        QTest::newRow("text") << QVariant(u"abc"_qs) << QVariant(u"abc"_qs) << none << none
                              << QVariant(QStringList { u"abc"_qs });
        QTest::newRow("bool") << QVariant(true) << none << QVariant(true) << none << none;
        QTest::newRow("bool as ini text") << QVariant(u"false"_qs) << QVariant(u"false"_qs) << QVariant(false)
                                          << none << QVariant(QStringList { u"false"_qs });
        QTest::newRow("int") << QVariant(7) << none << none << QVariant(qint64(7)) << none;
        QTest::newRow("int as ini text") << QVariant(u"-3"_qs) << QVariant(u"-3"_qs) << none
                                         << QVariant(qint64(-3)) << QVariant(QStringList { u"-3"_qs });
        QTest::newRow("list") << QVariant(QStringList { u"a"_qs, u"b"_qs }) << none << none << none
                              << QVariant(QStringList { u"a"_qs, u"b"_qs });
        QTest::newRow("double") << QVariant(1.5) << none << none << none << none;
        QTest::newRow("list of ints") << QVariant(QVariantList { 1, 2 }) << none << none << none << none;
    }

    void typedReads()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, asString);
        QFETCH(QVariant, asBool);
        QFETCH(QVariant, asInt);
        QFETCH(QVariant, asList);
        MemoryPreferences prefs;
        prefs.setRaw(u"k"_qs, stored);
        const auto toVariant = [](const auto &opt) { return opt ? QVariant::fromValue(*opt) : QVariant(); };
        QCOMPARE(toVariant(prefs.getString(u"k"_qs)), asString);
        QCOMPARE(toVariant(prefs.getBool(u"k"_qs)), asBool);
        QCOMPARE(toVariant(prefs.getInt(u"k"_qs)), asInt);
        QCOMPARE(toVariant(prefs.getStringList(u"k"_qs)), asList);
        QVERIFY(!prefs.getString(u"absent"_qs));
    }

    // The real back end, through a file: every type written reads back as itself.
    void settingsRoundTrip()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"prefs.ini"_qs);
        {
            SettingsPreferences prefs(file);
            prefs.setString(u"text"_qs, u"h\u00e9llo, world"_qs);
            prefs.setBool(u"flag"_qs, false);
            prefs.setInt(u"index"_qs, 3);
            prefs.setStringList(u"one"_qs, { u"a.example:443"_qs });
            prefs.setStringList(u"two"_qs, { u"a"_qs, u"b, c"_qs });
            prefs.setString(u"gone"_qs, u"x"_qs);
            prefs.remove(u"gone"_qs);
        }
        SettingsPreferences prefs(file);
        QCOMPARE(prefs.getString(u"text"_qs), u"h\u00e9llo, world"_qs);
        QCOMPARE(prefs.getBool(u"flag"_qs), false);
        QCOMPARE(prefs.getInt(u"index"_qs), 3);
        QCOMPARE(prefs.getStringList(u"one"_qs), QStringList { u"a.example:443"_qs });
        QCOMPARE(prefs.getStringList(u"two"_qs), (QStringList { u"a"_qs, u"b, c"_qs }));
        QVERIFY(!prefs.contains(u"gone"_qs));
    }

    // The file (e-mail, account id, history) is its owner's alone from its first byte, also in a
    // folder that does not exist yet; a file that an older version left readable is narrowed.
    void fileIsTheOwnersAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << u"prefs.ini"_qs << false;
        QTest::newRow("new file in a new folder") << u"Quorvi/Quorvi.conf"_qs << false;
        QTest::newRow("file readable by others") << u"prefs.ini"_qs << true;
    }

    void fileIsTheOwnersAlone()
    {
        QFETCH(QString, name);
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString file = dir.filePath(name);
        const mode_t umaskBefore = ::umask(022);
        if (existing) {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("[General]\nemail=a@example.com\n");
            old.close();
            QVERIFY(QFile::setPermissions(file,
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        }
        SettingsPreferences(file).setString(u"email"_qs, u"b@example.com"_qs);
        ::umask(umaskBefore);
        struct stat info
        {
        };
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
        QCOMPARE(SettingsPreferences(file).getString(u"email"_qs), u"b@example.com"_qs);
    }

    // Each write is judged by its own outcome: QSettings keeps the first error it met for good, so
    // one unreadable line in the file, or one refused write, must not fail every later write.
    void oneFailureDoesNotFailLaterWrites()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"prefs.ini"_qs);
        {
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write("[General]\nkept=1\n\x01\xff broken line without a value\n");
        }
        SettingsPreferences prefs(file);
        prefs.setBool(u"killSwitch"_qs, true);
        QCOMPARE(prefs.getBool(u"killSwitch"_qs), true);
        QCOMPARE(SettingsPreferences(file).getBool(u"killSwitch"_qs), true);
    }

    void refusedWriteDoesNotFailTheNext()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"prefs.ini"_qs);
        SettingsPreferences prefs(file);
        prefs.setBool(u"killSwitch"_qs, false);
        // A folder where the file should be: nobody, not even an administrator, can write it.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir(dir.path()).mkdir(u"prefs.ini"_qs));
        QVERIFY_THROWS_EXCEPTION(StoreError, prefs.setString(u"dns"_qs, u"9.9.9.9"_qs));
        QVERIFY(QDir(file).removeRecursively());
        prefs.setString(u"dns"_qs, u"1.1.1.1"_qs);
        QCOMPARE(SettingsPreferences(file).getString(u"dns"_qs), u"1.1.1.1"_qs);
    }

    void failedWriteThrows()
    {
        MemoryPreferences prefs;
        prefs.setFailWrites(true);
        QVERIFY_THROWS_EXCEPTION(StoreError, prefs.setBool(u"k"_qs, true));
        QVERIFY(!prefs.contains(u"k"_qs));
    }
};

QTEST_GUILESS_MAIN(TestPreferences)
#include "tst_preferences.moc"
