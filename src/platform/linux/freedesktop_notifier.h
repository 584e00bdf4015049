#pragma once

#include "platform/notifier.h"

#include <QDBusConnection>
#include <QList>

#include <utility>

namespace quorvi::desktop {

// Notifications through org.freedesktop.Notifications on the session bus. Each one replaces the
// previous (its id is kept); a click on one ("default" action) is `activated`. Calls do not wait for
// their answer; a missing service is logged once and costs nothing more. The body is escaped for a
// service that reads markup in it (capability "body-markup"), so that a server's name or an
// engine's message is shown as written; the service's capabilities are asked once, before the first
// notification goes out.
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
    void send(const QString &title, const QString &body);

    QDBusConnection m_bus;
    enum class Markup { unknown, asking, read, ignored } m_markup = Markup::unknown;
    // The notifications waiting for the capabilities, in order.
    QList<std::pair<QString, QString>> m_waiting;
    uint m_lastId = 0;
    bool m_failureLogged = false;
};

} // namespace quorvi::desktop
