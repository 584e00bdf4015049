/*
 * Tests the log page's controller on real files in a temporary folder. Tail reads are compared
 * with text built from line numbers; the page tests drive a controller through load, copy and
 * clear, and wait on its signals before looking at the result. The tests share one path and a
 * recorded clipboard, which init() resets before each run. The controller reaches both through
 * callbacks, so no GUI is needed.
 */
#include "core/errors.h"
#include "ui/logview/log_view_controller.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvi;

namespace {
QByteArray numberedLines(int from, int to, const QByteArray &ending = "\n")
{
    QByteArray data;
    for (int i = from; i <= to; ++i) {
        data += "line " + QByteArray::number(i) + ending;
    }
    return data;
}

QString numberedText(int from, int to)
{
    QStringList lines;
    for (int i = from; i <= to; ++i) {
        lines.append(u"line %1"_qs.arg(i));
    }
    return lines.join(u'\n');
}

// A failed check returns from this helper alone; the calling test is marked failed but runs on.
void write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(data), data.size());
}
} // namespace

// The log viewer's reading of the end of the engine's log, and its page logic: load, copy, empty.
class TestLogView : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;
    QStringList m_clipboard;

    // The callbacks read this object's members when called, so the controller must not outlive it.
    std::unique_ptr<LogViewController> controller()
    {
        return std::make_unique<LogViewController>([this] { return m_path; },
                                                   [this](const QString &text) { m_clipboard.append(text); });
    }

    void loadNow(LogViewController &view)
    {
        // The spy has to exist before load(), or a signal sent early would go uncounted.
        QSignalSpy loaded(&view, &LogViewController::loaded);
        view.load();
        QTRY_COMPARE(loaded.count(), 1);
        QVERIFY(!view.loading());
    }

private Q_SLOTS:
    void init()
    {
        m_path = m_dir.filePath(u"quorvi/quorvi.log"_qs);
        QDir(m_dir.path()).mkpath(u"quorvi"_qs);
        // This deletes a file but not a folder, so a test that puts a folder here must remove it
        // itself.
        QFile::remove(m_path);
        m_clipboard.clear();
    }

    void readTail_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty file") << QByteArray() << QString();
        QTest::newRow("one line, no break") << QByteArray("only") << u"only"_qs;
        QTest::newRow("250 lines keep 51-250") << numberedLines(1, 250) << numberedText(51, 250);
        QTest::newRow("exactly 200") << numberedLines(1, 200) << numberedText(1, 200);
        // The unfinished last line counts as a line, so the tail still starts at 51.
        QTest::newRow("no break after the last") << numberedLines(1, 250).chopped(1) << numberedText(51, 250);
        QTest::newRow("windows line ends") << numberedLines(1, 250, "\r\n") << numberedText(51, 250);
        QTest::newRow("blank lines count") << QByteArray("a\n\nb\n") << u"a\n\nb"_qs;
        QTest::newRow("UTF-8") << QByteArray("подключено ✓\n") << u"подключено ✓"_qs;
        // The byte 0xFF cannot occur in UTF-8; it becomes one replacement character and the rest
        // of the line survives.
        QTest::newRow("invalid UTF-8 replaced") << QByteArray("bad \xff byte\n") << u"bad \uFFFD byte"_qs;
    }
    void readTail()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        write(m_path, content);
        const auto tail = LogViewController::readTail(m_path, 200, LogViewController::defaultMaxBytes);
        QVERIFY(tail);
        QCOMPARE(tail->text, expected);
    }

    void missingFileIsNoTail()
    {
        QVERIFY(!LogViewController::readTail(m_path, 200, 1024));
        // A folder where the file should be is a read error, not a missing file.
        QDir(m_dir.path()).mkpath(u"quorvi/quorvi.log"_qs);
        QVERIFY_THROWS_EXCEPTION(Error, LogViewController::readTail(m_path, 200, 1024));
        QDir(m_dir.filePath(u"quorvi/quorvi.log"_qs)).removeRecursively();
    }

    // However large the file, at most the byte limit is read; the lines shown are whole.
    void largeFileStaysBounded()
    {
        {
            QFile file(m_path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Each block is 1001 bytes with its break. The enclosing scope closes the file, which
            // flushes it before the read.
            const QByteArray block = QByteArray(1000, 'x') + '\n';
            for (int i = 0; i < 20'000; ++i) { // 20 MB
                file.write(block);
            }
            file.write(numberedLines(1, 3));
        }
        // The last three lines take 21 bytes. The other 65,515 hold 65 whole blocks and part of
        // another, so the byte limit ends the tail long before 200 lines do.
        const qint64 limit = 64 * 1024;
        const auto tail = LogViewController::readTail(m_path, 200, limit);
        QVERIFY(tail);
        QVERIFY(tail->bytesRead <= limit);
        const QStringList lines = tail->text.split(u'\n');
        QCOMPARE(lines.mid(lines.size() - 3), numberedText(1, 3).split(u'\n'));
        QCOMPARE(lines.first(), QString(1000, u'x')); // the cut first line was dropped
        QVERIFY(lines.size() < 200);

        // One endless line: its end, starting at a whole character.
        QByteArray line;
        for (int i = 0; i < 200'000; ++i) {
            line += "ж";
        }
        write(m_path, line + "end");
        const auto single = LogViewController::readTail(m_path, 200, 1001);
        QVERIFY(single);
        QVERIFY(single->bytesRead <= 1001);
        QVERIFY(single->text.endsWith(u"жжend"_qs));
        QVERIFY(!single->text.contains(QChar::ReplacementCharacter));
    }

    void pageLoadsCopiesAndEmpties()
    {
        auto view = controller();
        QVERIFY(view->loading()); // a spinner until the first load
        loadNow(*view);
        QCOMPARE(view->path(), m_path);
        QVERIFY(!view->hasText()); // no file yet: the page says where it looked

        write(m_path, numberedLines(1, 250));
        loadNow(*view);
        QCOMPARE(view->text(), numberedText(51, 250));
        // Created after both loads, so its counts cover just the copy and the clear.
        QSignalSpy notices(view.get(), &LogViewController::notice);
        view->copy();
        QCOMPARE(m_clipboard, QStringList { numberedText(51, 250) });
        QCOMPARE(notices.count(), 1);

        QSignalSpy cleared(view.get(), &LogViewController::cleared);
        view->clear();
        QTRY_COMPARE(cleared.count(), 1);
        QVERIFY(!view->hasText());
        QVERIFY(QFile::exists(m_path)); // emptied, not deleted
        QCOMPARE(QFileInfo(m_path).size(), 0);
        QCOMPARE(notices.count(), 2);
    }

    // A clear with nothing to empty still reports cleared, so a waiting page is not left hanging.
    void clearingAMissingFileCreatesNothing()
    {
        auto view = controller();
        loadNow(*view);
        QSignalSpy cleared(view.get(), &LogViewController::cleared);
        view->clear();
        QTRY_COMPARE(cleared.count(), 1);
        QVERIFY(!QFile::exists(m_path));
    }

    void failuresKeepTheTextAndSaySo()
    {
        if (QFileInfo(QDir::rootPath()).isWritable()) {
            QSKIP("file permissions are not enforced for this user");
        }
        write(m_path, "secret-free line\n");
        auto view = controller();
        loadNow(*view);
        // Reading stays allowed while writing is refused, so the clear fails. It must still send
        // cleared, with one notice.
        QFile::setPermissions(m_path, QFileDevice::ReadOwner);
        QSignalSpy notices(view.get(), &LogViewController::notice);
        QSignalSpy cleared(view.get(), &LogViewController::cleared);
        view->clear();
        QTRY_COMPARE(cleared.count(), 1);
        QCOMPARE(view->text(), u"secret-free line"_qs);
        QCOMPARE(notices.count(), 1);

        // Unreadable: the error is the text, which can be copied.
        QFile::setPermissions(m_path, QFileDevice::WriteOwner);
        loadNow(*view);
        QCOMPARE(view->error(), LogViewController::ReadError::Unreadable);
        QVERIFY(view->text().startsWith(u"Error reading logs: "_qs));
        view->copy();
        QCOMPARE(m_clipboard.size(), 1);
        // Gives the owner full access back, so later tests can replace the file.
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A load that was overtaken by a clear does not bring the old lines back.
    void clearOvertakesARunningLoad()
    {
        write(m_path, numberedLines(1, 10));
        auto view = controller();
        QSignalSpy loaded(view.get(), &LogViewController::loaded);
        QSignalSpy cleared(view.get(), &LogViewController::cleared);
        loadNow(*view);
        view->load();
        // No event loop runs between the two calls, so the load's result cannot have been
        // delivered yet.
        view->clear();
        QTRY_COMPARE(cleared.count(), 1);
        // Leaves time for a late load result to arrive; without the wait, the check could pass too
        // early.
        QTest::qWait(100);
        QVERIFY(!view->hasText());
    }
};

QTEST_GUILESS_MAIN(TestLogView)
#include "tst_log_view.moc"
