/*
 * Each fake opens its own named session-bus connection, exports its scriptable slots at a fixed
 * path and claims the well-known service name; the destructor undoes this. Incoming D-Bus calls
 * land in the slots, which append to public lists that a test reads afterwards. Connection names
 * must differ between live fakes, because connectToBus returns the existing connection for a name
 * already in use.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// Stand-ins for what a desktop provides on the session bus, each on a connection of its own (as
// another process would be): the status-notifier watcher of a tray, and a notification server
// that records every call.

class FakeStatusNotifierWatcher : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")

public:
    explicit FakeStatusNotifierWatcher(const QString &connectionName)
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
    {
        // The object is exported before the name is claimed, so a client that reacts to the name
        // appearing already finds something to call.
        m_bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                             QDBusConnection::ExportScriptableSlots);
        m_bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }
    ~FakeStatusNotifierWatcher() override
    {
        m_bus.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
        m_bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
        // This only frees the connection name for reuse; the link itself closes once the last
        // copy, m_bus included, is destroyed.
        QDBusConnection::disconnectFromBus(m_bus.name());
    }

    QStringList registered;

public Q_SLOTS:
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString &service) { registered.append(service); }

private:
    QDBusConnection m_bus;
};

class FakeNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Notify fills this by position, so the field order must match its initializer; swapping two
    // strings would still compile.
    struct Call
    {
        QString appName;
        uint replacesId = 0;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    explicit FakeNotificationServer(const QString &connectionName)
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
    {
        m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                             QDBusConnection::ExportScriptableSlots);
        m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    ~FakeNotificationServer() override
    {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        QDBusConnection::disconnectFromBus(m_bus.name());
    }

    QList<Call> calls;
    // What GetCapabilities answers; "body-markup" makes the body read as markup.
    QStringList capabilities { QStringLiteral("body"), QStringLiteral("actions") };

    // The user clicks notification `id`.
    void click(uint id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        // The id goes out unchecked, whether or not Notify ever returned it.
        signal << id << QStringLiteral("default");
        m_bus.send(signal);
    }

public Q_SLOTS:
    // The unnamed icon and timeout parameters must stay, since D-Bus matches a call by its full
    // signature.
    Q_SCRIPTABLE uint Notify(const QString &appName, uint replacesId, const QString &, const QString &summary,
                             const QString &body, const QStringList &actions, const QVariantMap &hints, int)
    {
        calls.append({ appName, replacesId, summary, body, actions, hints });
        // The call is already appended, so the first new notification gets 101. Replacements keep
        // their id but still lengthen the list: new, replace, new gives 101, 101, 103.
        return replacesId ? replacesId : uint(calls.size() + 100);
    }
    Q_SCRIPTABLE QStringList GetCapabilities() { return capabilities; }

private:
    QDBusConnection m_bus;
};
