#pragma once

#include "core/latest_load.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <optional>

namespace quorvi {

// The end of a text file, read from its end so that memory stays bounded however large the file is.
struct LogTail
{
    // The last lines (without their line breaks, "\r\n" counting as one) joined with "\n"; invalid
    // UTF-8 becomes replacement characters.
    QString text;
    // How many bytes were read from the file: never more than the byte limit.
    qint64 bytesRead = 0;
};

// The log viewer's page: the end of the tunnel engine's log file (its last 200 lines), read on a
// worker; refreshed, copied and emptied on request. While a read runs `loading` is true; a read
// that failed shows "Error reading logs: …" as its text (which can then be copied too).
class LogViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // What the page shows: the lines, or the read error's text; "" when there is no file or it is empty.
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool hasText READ hasText NOTIFY textChanged)
    Q_PROPERTY(ReadError error READ error NOTIFY textChanged)
    // The file of the last load ("" before the first).
    Q_PROPERTY(QString path READ path NOTIFY pathChanged)

public:
    enum class ReadError { None, Unreadable };
    Q_ENUM(ReadError)

    static constexpr int defaultMaxLines = 200;
    static constexpr qint64 defaultMaxBytes = 512 * 1024;

    using PathSource = std::function<QString()>;
    using ClipboardSink = std::function<void(const QString &)>;

    // The engine's log file (platform::engineLogPath) and the system clipboard.
    explicit LogViewController(QObject *parent = nullptr);
    LogViewController(PathSource path, ClipboardSink clipboard, int maxLines = defaultMaxLines,
                      qint64 maxBytes = defaultMaxBytes, QObject *parent = nullptr);
    ~LogViewController() override;

    bool loading() const { return m_load.loading(); }
    QString text() const { return m_text; }
    bool hasText() const { return !m_text.isEmpty(); }
    ReadError error() const { return m_error; }
    QString path() const { return m_path.value_or(QString()); }

    // Reads the file again (the page does so when it opens).
    Q_INVOKABLE void load();
    // Puts the shown text on the clipboard and says so.
    Q_INVOKABLE void copy();
    // Empties the file of the last load (it is not deleted, and not created when absent) and the
    // page; says so. A file that cannot be emptied stays shown and a notice says so.
    Q_INVOKABLE void clear();

    // The last `maxLines` lines of the file at `path`, reading at most `maxBytes` from its end (a
    // longer last line is cut at its start). None when there is no file at `path`; throws Error
    // when it cannot be read.
    static std::optional<LogTail> readTail(const QString &path, int maxLines, qint64 maxBytes);
    // Truncates the file at `path` to nothing if it exists; throws Error when that fails.
    static void emptyFile(const QString &path);

Q_SIGNALS:
    void loadingChanged();
    void textChanged();
    void pathChanged();
    void notice(const QString &text);
    // A load or a clear has finished (for tests and the page's scrolling).
    void loaded();
    void cleared();

private:
    void setText(const QString &text, ReadError error);

    PathSource m_pathSource;
    ClipboardSink m_clipboard;
    int m_maxLines;
    qint64 m_maxBytes;
    QString m_text;
    ReadError m_error = ReadError::None;
    std::optional<QString> m_path;
    // Every load and clear takes a ticket; a load that ends after a newer one started is stale.
    LatestLoad m_load;
};

} // namespace quorvi
