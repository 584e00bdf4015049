/*
 * Defines the logging categories, the default rule for their debug lines and the one function
 * through which tagged lines are written.
 */
#include "core/log.h"

namespace quorvi {

Q_LOGGING_CATEGORY(lcCore, "quorvi.core", QtDebugMsg)
Q_LOGGING_CATEGORY(lcPlatform, "quorvi.platform", QtDebugMsg)
Q_LOGGING_CATEGORY(lcEngine, "quorvi.engine", QtDebugMsg)
Q_LOGGING_CATEGORY(lcTunnel, "quorvi.tunnel", QtDebugMsg)
Q_LOGGING_CATEGORY(lcAccount, "quorvi.account", QtDebugMsg)
Q_LOGGING_CATEGORY(lcLock, "quorvi.lock", QtDebugMsg)
Q_LOGGING_CATEGORY(lcL10n, "quorvi.l10n", QtDebugMsg)
Q_LOGGING_CATEGORY(lcTheme, "quorvi.theme", QtDebugMsg)
Q_LOGGING_CATEGORY(lcUi, "quorvi.ui", QtDebugMsg)
Q_LOGGING_CATEGORY(lcApp, "quorvi.app", QtDebugMsg)
Q_LOGGING_CATEGORY(lcUpdate, "quorvi.update", QtDebugMsg)
Q_LOGGING_CATEGORY(lcSupport, "quorvi.support", QtDebugMsg)
Q_LOGGING_CATEGORY(lcDesktop, "quorvi.desktop", QtDebugMsg)

void switchOffDebugUnlessAsked()
{
    // The wildcard covers the categories above through their shared prefix; one named differently
    // would keep its debug lines.
    if (!qEnvironmentVariableIsSet("QUORVI_DEBUG")) {
        QLoggingCategory::setFilterRules(QStringLiteral("quorvi.*.debug=false"));
    }
}

void Log::write(const QLoggingCategory &category, QtMsgType type, const QString &message) const
{
    // This logger does not ask whether the category is on: debug() and warning() have done so
    // before building the message. noquote() keeps QDebug from quoting and escaping the text.
    QMessageLogger logger(nullptr, 0, nullptr, category.categoryName());
    (type == QtWarningMsg ? logger.warning() : logger.debug()).noquote() << (m_tag.toString() + message);
}

} // namespace quorvi
