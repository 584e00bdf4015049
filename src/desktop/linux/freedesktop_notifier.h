#pragma once

#include "desktop/notifier.h"

#include <QDBusConnection>

namespace quorvi::desktop {

// Notifications through org.freedesktop.Notifications on the session bus. Each one replaces the
// previous (its id is kept); a click on one ("default" action) is `activated`. Calls do not wait for
// their answer; a missing service is logged once and costs nothing more.
class FreedesktopNotifier final : public Notifier
{
    Q_OBJECT

public:
    explicit FreedesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus(),
                                 QObject *parent = nullptr);

    void notify(const QString &title, const QString &body) override;

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &action);

private:
    QDBusConnection m_bus;
    uint m_lastId = 0;
    bool m_failureLogged = false;
};

} // namespace quorvi::desktop
