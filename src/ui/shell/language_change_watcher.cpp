/*
 * Filters the application object's events and emits languageChanged() when its language changes.
 */
#include "ui/shell/language_change_watcher.h"

#include <QCoreApplication>
#include <QEvent>

namespace quorvi {

LanguageChangeWatcher::LanguageChangeWatcher(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance()) {
        app->installEventFilter(this);
    }
}

bool LanguageChangeWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // Other objects can receive LanguageChange too; testing for the application avoids repeated
    // signals.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange) {
        Q_EMIT languageChanged();
    }
    // The event is only observed and continues to its receiver.
    return false;
}

} // namespace quorvi
