#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringView>

namespace quorvi {

// One logging category per subsystem ("quorvi.tunnel", ...), so that a subsystem's lines can be
// switched on or off with QT_LOGGING_RULES. All of them log at debug level.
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

// The client's own lines are debug output: off unless asked for, with QUORVI_DEBUG set (any
// value) or with QT_LOGGING_RULES (whose rules win over these). Called once at the start.
void switchOffDebugUnlessAsked();

// One tagged line in a subsystem's category, the tag first:
//   const Log log(lcEngine, u"[quorvi-ffi] ");  log(u"dylib loaded: " + name);
// The client prints only the message (see main()), so lines read as they are written: no level,
// no time stamp. Secrets (tokens, passwords, passphrases, PINs, pre-shared keys) are never passed
// to a Log.
class Log
{
public:
    using Category = const QLoggingCategory &(*)();

    constexpr Log(Category category, QStringView tag)
        : m_category(category)
        , m_tag(tag)
    {
    }

    void operator()(const QString &message) const;

    QStringView tag() const { return m_tag; }

private:
    Category m_category;
    QStringView m_tag;
};

} // namespace quorvi
