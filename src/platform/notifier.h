#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace quorvi::desktop {

// The system's notifications: org.freedesktop.Notifications over D-Bus on Linux; on Windows balloons
// of the notification-area icon, which Windows 10 and 11 show as toasts.
class Notifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Shows a notification, replacing the one shown before (the client has one at a time).
    virtual void notify(const QString &title, const QString &body) = 0;

Q_SIGNALS:
    // The user clicked the notification.
    void activated();
};

// The platform's notifier; null where there is none.
std::unique_ptr<Notifier> createNotifier();

} // namespace quorvi::desktop
