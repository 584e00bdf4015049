#include "core/errors.h"
#include "core/preferences.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/resource.h>

using namespace quorvi;

// The preferences are the file the client writes most (a setting, the speed-test history, the
// window's state); a crash or a full disk in the middle of a write must leave the previous content
// or the new one, never a torn file that loses every setting at the next start.

namespace {

constexpr qsizetype kValueSize = 8 * 1024 * 1024;
const QString kKey = QStringLiteral("speed_test_history_v1");

QString valueOf(char fill)
{
    return QString(kValueSize, QLatin1Char(fill));
}

// The child: writes a large value again and again, alternating two contents, until it is killed.
int writeForever(const QString &file)
{
    SettingsPreferences preferences(file);
    const QString first = valueOf('a');
    const QString second = valueOf('b');
    std::fputs("writing\n", stdout);
    std::fflush(stdout);
    for (bool flip = false;; flip = !flip) {
        preferences.setString(kKey, flip ? second : first);
    }
}

// Files of `pid` open under `folder` other than the settings file and its lock: the new content
// being written (a named temporary file, or an unnamed one that shows as "(deleted)").
bool writingInto(qint64 pid, const QString &folder, const QString &file)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        if (target.startsWith(folder + u'/') && target != file && target != file + u".lock"_qs) {
            return true;
        }
    }
    return false;
}

QByteArray contents(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// What a start would read: the file parses, and the value is one of the whole contents.
void checkWhole(const QString &file, const QStringList &allowed, bool absentAllowed)
{
    if (!QFileInfo::exists(file)) {
        QVERIFY2(absentAllowed, "the stored file disappeared");
        return;
    }
    QSettings settings(file, QSettings::IniFormat);
    QCOMPARE(settings.status(), QSettings::NoError);
    const QVariant value = settings.value(kKey);
    if (!value.isValid()) {
        QVERIFY2(absentAllowed, "the stored value disappeared");
        return;
    }
    const QString text = value.toString();
    QCOMPARE(text.size(), kValueSize);
    QVERIFY2(allowed.contains(text), "the stored value is a mixture of two writes");
}

} // namespace

class TestAtomicWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The writer is killed (SIGKILL, no clean-up of any kind) while it is writing the new content.
    void killedInTheMiddleOfAWrite_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("replacing a stored file") << true;
        QTest::newRow("the first write") << false;
    }

    void killedInTheMiddleOfAWrite()
    {
        QFETCH(bool, existing);
        if (!QFileInfo::exists(u"/proc/self/fd"_qs)) {
            QSKIP("needs /proc to see the writer's open files");
        }
        QTemporaryDir dir;
        const QString folder = QFileInfo(dir.path()).canonicalFilePath();
        const QString file = folder + u"/Quorvi.conf"_qs;
        const QString old = valueOf('o');
        if (existing) {
            SettingsPreferences(file).setString(kKey, old);
        }

        bool interrupted = false;
        for (int attempt = 0; attempt < 10 && !interrupted; ++attempt) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), { u"--write-forever"_qs, file });
            QVERIFY(child.waitForReadyRead(60'000));
            QCOMPARE(child.readLine(), QByteArray("writing\n"));
            // Killed as soon as a write is seen under way.
            const QDeadlineTimer deadline(60'000);
            while (!deadline.hasExpired() && !writingInto(child.processId(), folder, file)) {
                QThread::usleep(200);
            }
            interrupted = writingInto(child.processId(), folder, file);
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(60'000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);

            QStringList allowed { valueOf('a'), valueOf('b') };
            if (existing) {
                allowed.append(old);
            }
            checkWhole(file, allowed, !existing);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        QVERIFY2(interrupted, "no write was caught in the middle");

        // The next start writes as usual.
        SettingsPreferences after(file);
        after.setString(kKey, old);
        QCOMPARE(SettingsPreferences(file).getString(kKey), old);
    }

    // The disk fills up after part of the new content: the write fails, the file keeps what it had
    // (or, for the first write, there is none), and no partial file is left beside it.
    void diskFullPartWay_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("replacing a stored file") << true;
        QTest::newRow("the first write") << false;
    }

    void diskFullPartWay()
    {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"Quorvi.conf"_qs);
        SettingsPreferences preferences(file);
        if (existing) {
            preferences.setString(kKey, u"old history"_qs);
            preferences.setBool(u"kill_switch"_qs, true);
        }
        const QByteArray before = contents(file);

        // The process may not grow a file past 64 KB: what a full disk does to the write.
        rlimit saved {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = 64 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        bool refused = false;
        try {
            preferences.setString(kKey, QString(1024 * 1024, u'n'));
        } catch (const StoreError &) {
            refused = true;
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY2(refused, "a write cut short was reported as done");
        QCOMPARE(contents(file), before);
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, existing ? QStringList { u"Quorvi.conf"_qs } : QStringList {});
        const std::optional<QString> expected
            = existing ? std::optional<QString>(u"old history"_qs) : std::nullopt;
        QCOMPARE(preferences.getString(kKey), expected);
        const SettingsPreferences reread(file);
        QCOMPARE(reread.getString(kKey), expected);
        QCOMPARE(reread.getBool(u"kill_switch"_qs), existing ? std::optional<bool>(true) : std::nullopt);

        // Room again: the same store writes.
        preferences.setString(kKey, u"new history"_qs);
        QCOMPARE(SettingsPreferences(file).getString(kKey), u"new history"_qs);
    }

    // The store's own settings also show the system-wide file they fall back on: a key there is
    // not missing from the user's file, and writing goes on (read-back check of the file alone).
    void systemWideDefaultsDoNotFailWrites()
    {
        const QString systemFolder = qEnvironmentVariable("XDG_CONFIG_DIRS");
        QVERIFY(QDir().mkpath(systemFolder + u"/Quorvi"_qs));
        {
            QFile defaults(systemFolder + u"/Quorvi/Quorvi.conf"_qs);
            QVERIFY(defaults.open(QIODevice::WriteOnly));
            defaults.write("[General]\nadmin_default=1\n");
        }
        SettingsPreferences preferences;
        QCOMPARE(preferences.getInt(u"admin_default"_qs), 1);
        preferences.setBool(u"kill_switch"_qs, true);
        QCOMPARE(SettingsPreferences().getBool(u"kill_switch"_qs), true);
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--write-forever") == 0) {
        QCoreApplication app(argc, argv);
        return writeForever(QString::fromLocal8Bit(argv[2]));
    }
    // The user's and the system's settings folders of this run, set before Qt first reads them.
    QTemporaryDir folders;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folders.filePath(u"user"_qs)));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(folders.filePath(u"system"_qs)));
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(u"Quorvi"_qs);
    QCoreApplication::setApplicationName(u"Quorvi"_qs);
    TestAtomicWrites test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_atomic_writes.moc"
