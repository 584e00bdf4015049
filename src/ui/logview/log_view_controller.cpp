/*
 * Shows the end of a log file, reading and emptying it on a worker. Each load and clear takes a
 * ticket from m_load, and a result reaches the page only if its ticket is still the latest, so a
 * slow older read can't replace newer text. The coroutines are free functions working on copies,
 * and they call back into the controller only after a check that it still wants the answer.
 * clear() uses the path remembered by load(), so it does nothing before the first load.
 */
#include "log_view_controller.h"

#include "core/errors.h"
#include "core/log.h"
#include "core/worker_pool.h"
#include "platform/log_location.h"

#include <QClipboard>
#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>

namespace quorvi {

namespace {
const Log log(lcUi, u"LogScreen: ");

// The step of the backward read; with the default limit of 512 KiB a load takes at most 8 steps.
constexpr qint64 kChunk = 64 * 1024;

// Line breaks in `data`, not counting one at its very end.
qsizetype innerBreaks(const QByteArray &data)
{
    // "a\nb\n" holds two breaks but one inner break, which matches its two lines.
    return data.count('\n') - (data.endsWith('\n') ? 1 : 0);
}

bool isContinuationByte(char c)
{
    // UTF-8 continuation bytes have the top bits 10, so 0xA9 matches and the lead byte 0xC3 does
    // not.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

QCoro::Task<> runLoad(LatestLoad::Ticket ticket, QString path, int maxLines, qint64 maxBytes,
                      std::function<void(std::optional<LogTail>, QString)> done)
{
    auto read = [path, maxLines, maxBytes] { return LogViewController::readTail(path, maxLines, maxBytes); };
    std::optional<LogTail> tail;
    QString failure;
    try {
        tail = co_await onWorker(read);
    } catch (...) {
        failure = describeException(std::current_exception());
        // The callback takes an empty failure as success, so an exception without a description
        // needs some text.
        if (failure.isEmpty()) {
            failure = QStringLiteral("unknown error");
        }
    }
    if (ticket.finish()) { // else a newer load or a clear came after this one, or the page is gone
        done(std::move(tail), failure);
    }
}

QCoro::Task<> runClear(QPointer<LogViewController> self, QString path, std::function<void(bool)> done)
{
    auto empty = [path] { LogViewController::emptyFile(path); };
    bool ok = true;
    try {
        co_await onWorker(empty);
    } catch (...) {
        logWarning(log,
                   QStringLiteral("could not empty the log: ") + describeException(std::current_exception()));
        ok = false;
    }
    // The callback holds a bare pointer to the controller, so it may run only while this guard is
    // set.
    if (self) {
        done(ok);
    }
}
} // namespace

LogViewController::LogViewController(QObject *parent)
    : LogViewController(
        &platform::engineLogPath,
        [](const QString &text) {
            if (QClipboard *clipboard = QGuiApplication::clipboard()) {
                clipboard->setText(text);
            }
        },
        defaultMaxLines, defaultMaxBytes, parent)
{
}

LogViewController::LogViewController(PathSource path, ClipboardSink clipboard, int maxLines, qint64 maxBytes,
                                     QObject *parent)
    : QObject(parent)
    , m_pathSource(std::move(path))
    , m_clipboard(std::move(clipboard))
    , m_maxLines(maxLines)
    , m_maxBytes(maxBytes)
{
    connect(&m_load, &LatestLoad::loadingChanged, this, &LogViewController::loadingChanged);
    // Loading until the first load has read the file.
    m_load.start();
}

LogViewController::~LogViewController() = default;

void LogViewController::load()
{
    LatestLoad::Ticket ticket = m_load.start();
    const QString path = m_pathSource();
    // Before the first load m_path holds no value, which differs even from an empty path, so the
    // first load always emits pathChanged.
    if (m_path != path) {
        m_path = path;
        Q_EMIT pathChanged();
    }
    runLoad(std::move(ticket), path, m_maxLines, m_maxBytes,
            [this](std::optional<LogTail> tail, QString failure) {
                if (!failure.isEmpty()) {
                    logWarning(log, QStringLiteral("could not read the log: ") + failure);
                    //: %1: the reason the file could not be read
                    setText(qtTrId("logReadError").arg(failure), ReadError::Unreadable);
                } else {
                    // A missing file gives no tail and is shown as empty text, not as an error.
                    setText(tail ? tail->text : QString(), ReadError::None);
                }
                Q_EMIT loaded();
            });
}

void LogViewController::copy()
{
    if (m_text.isEmpty()) {
        return;
    }
    m_clipboard(m_text);
    Q_EMIT notice(qtTrId("logsCopySuccess"));
}

void LogViewController::clear()
{
    if (!m_path) {
        return;
    }
    // A load still running would bring back what is cleared: it is no longer the latest.
    const LatestLoad::Ticket ticket = m_load.start(LatestLoad::Shows::Nothing);
    runClear(this, *m_path, [this, ticket](bool ok) {
        if (ok) {
            // If a load started after this clear, its text is left alone, but the notice and
            // cleared() still follow.
            if (ticket.finish()) {
                setText({}, ReadError::None);
            }
            Q_EMIT notice(qtTrId("logsClearSuccess"));
        } else {
            Q_EMIT notice(qtTrId("logClearFailed"));
        }
        Q_EMIT cleared();
    });
}

std::optional<LogTail> LogViewController::readTail(const QString &path, int maxLines, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        return std::nullopt;
    }
    if (!info.isFile()) {
        throw Error(QStringLiteral("%1 is not a file").arg(path));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(file.errorString());
    }
    qint64 position = file.size();
    QByteArray data;
    // Stops at the start of the file, at the byte limit or at maxLines inner breaks. That many
    // breaks make one line more than needed, and the surplus first one may be partial. With
    // maxLines 2, "x\na\nb\n" has two inner breaks and gives "a" and "b".
    while (position > 0 && data.size() < maxBytes && innerBreaks(data) < maxLines) {
        // Keeps the step inside both the file and the byte limit: 100000 bytes are read as the
        // last 65536, then the first 34464.
        const qint64 chunk = std::min({ kChunk, position, maxBytes - qint64(data.size()) });
        position -= chunk;
        if (!file.seek(position)) {
            throw Error(file.errorString());
        }
        const QByteArray piece = file.read(chunk);
        // A file that shrinks during the read gives fewer bytes, and joining them would leave a
        // gap in the text.
        if (piece.size() != chunk) {
            throw Error(file.errorString().isEmpty() ? QStringLiteral("short read") : file.errorString());
        }
        data.prepend(piece);
    }
    LogTail tail;
    tail.bytesRead = data.size();
    if (data.endsWith('\n')) {
        // Otherwise the split would add an empty last line.
        data.chop(1);
    }
    QList<QByteArray> lines = data.split('\n');
    // Cutting to maxLines also removes a partial first line, so the byte limit matters only in the
    // other branch.
    if (lines.size() > maxLines) {
        lines = lines.mid(lines.size() - maxLines);
    } else if (position > 0) {
        // The byte limit cut into the first line: drop it, or, when it is the only one, start at
        // a whole character.
        if (lines.size() > 1) {
            lines.removeFirst();
        } else {
            QByteArray &only = lines.first();
            qsizetype skip = 0;
            while (skip < only.size() && isContinuationByte(only.at(skip))) {
                ++skip;
            }
            only.remove(0, skip);
        }
    }
    QStringList texts;
    texts.reserve(lines.size());
    for (QByteArray &line : lines) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        // Decoded after the split, which is harmless to characters because the byte of "\n" never
        // occurs inside a longer UTF-8 sequence.
        texts.append(QString::fromUtf8(line));
    }
    tail.text = texts.join(u'\n');
    return tail;
}

void LogViewController::emptyFile(const QString &path)
{
    // Opening for writing would create a missing file.
    if (!QFileInfo::exists(path)) {
        return;
    }
    QFile file(path);
    // The truncation happens in open() itself; nothing needs to be written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw Error(file.errorString());
    }
}

void LogViewController::setText(const QString &text, ReadError error)
{
    // The text and the error share one signal, so a change of either one emits it.
    if (m_text != text || m_error != error) {
        m_text = text;
        m_error = error;
        Q_EMIT textChanged();
    }
}

} // namespace quorvi
