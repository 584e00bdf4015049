#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringView>

#include <concepts>
#include <utility>

namespace quorvi {

// One logging category per subsystem ("quorvi.tunnel", ...), so that a subsystem's lines can be
// switched on or off with QT_LOGGING_RULES. A line is a warning when something failed (a refused
// request, a failed write or engine call, an unexpected reply, dropped input) and debug otherwise
// (progress, decisions, state changes).
Q_DECLARE_LOGGING_CATEGORY(lcCore)
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
Q_DECLARE_LOGGING_CATEGORY(lcTunnel)
Q_DECLARE_LOGGING_CATEGORY(lcAccount)
Q_DECLARE_LOGGING_CATEGORY(lcLock)
Q_DECLARE_LOGGING_CATEGORY(lcL10n)
Q_DECLARE_LOGGING_CATEGORY(lcTheme)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
Q_DECLARE_LOGGING_CATEGORY(lcApp)
Q_DECLARE_LOGGING_CATEGORY(lcUpdate)
Q_DECLARE_LOGGING_CATEGORY(lcSupport)
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)

// The client's debug lines are off unless asked for, with QUORVI_DEBUG set (any value) or with
// QT_LOGGING_RULES (whose rules win over these); its warnings are always written. Called once at
// the start.
void switchOffDebugUnlessAsked();

// One tagged line in a subsystem's category, the tag first, written through logDebug() or
// logWarning():
//   const Log log(lcEngine, u"[quorvi-ffi] ");
//   logDebug(log, u"dylib loaded: "_qs + name);
//   logWarning(log, u"dylib load FAILED: "_qs + reason);
// The message is built only when the category is on for the line's level, so a line may call
// whatever it needs to describe its values. The client prints only the message (see main()), so
// lines read as they are written: no level, no time stamp. Secrets (tokens, passwords, passphrases,
// PINs, pre-shared keys) are never passed to a Log.
class Log
{
public:
    using Category = const QLoggingCategory &(*)();

    constexpr Log(Category category, QStringView tag)
        : m_category(category)
        , m_tag(tag)
    {
    }

    // Writes the line that `message()` returns, calling it only when the category is on for the
    // level.
    template <std::invocable Message> void debug(Message &&message) const
    {
        const QLoggingCategory &category = m_category();
        if (category.isDebugEnabled()) {
            write(category, QtDebugMsg, std::forward<Message>(message)());
        }
    }
    template <std::invocable Message> void warning(Message &&message) const
    {
        const QLoggingCategory &category = m_category();
        if (category.isWarningEnabled()) {
            write(category, QtWarningMsg, std::forward<Message>(message)());
        }
    }

    QStringView tag() const { return m_tag; }

private:
    void write(const QLoggingCategory &category, QtMsgType type, const QString &message) const;

    Category m_category;
    QStringView m_tag;
};

} // namespace quorvi

// logDebug(log, message), logWarning(log, message): the message expression is evaluated only when
// the line is written.
#define logDebug(log, ...) (log).debug([&]() -> QString { return __VA_ARGS__; })
#define logWarning(log, ...) (log).warning([&]() -> QString { return __VA_ARGS__; })
