#pragma once

// What assistive technology sees of another process's windows, and how it operates them: the
// AT-SPI tree on the session's accessibility bus (org.a11y.Bus), walked over D-Bus. A node is found
// by the name it is read out with and clicked where it is on screen, through the registry's device
// event controller (a pointer click on the X display, as on-screen keyboards and switch access do).
// Its actions are not used for that: Qt Quick Controls 6.4 list "Press" on a button, but running it
// does not click the button.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace atspi {

// A node: the bus name of the process that serves it and its object path.
struct Ref
{
    QString service;
    QDBusObjectPath path;
};

inline QDBusArgument &operator<<(QDBusArgument &argument, const Ref &ref)
{
    argument.beginStructure();
    argument << ref.service << ref.path;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument &operator>>(const QDBusArgument &argument, Ref &ref)
{
    argument.beginStructure();
    argument >> ref.service >> ref.path;
    argument.endStructure();
    return argument;
}

} // namespace atspi

Q_DECLARE_METATYPE(atspi::Ref)
Q_DECLARE_METATYPE(QList<atspi::Ref>)

namespace atspi {

inline constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
inline constexpr char kAction[] = "org.a11y.atspi.Action";
inline constexpr char kComponent[] = "org.a11y.atspi.Component";
inline constexpr char kRootPath[] = "/org/a11y/atspi/accessible/root";
inline constexpr char kRegistry[] = "org.a11y.atspi.Registry";

// The states a node is in (AT-SPI's state numbers).
enum class State { Showing = 25 };

class Client
{
public:
    // Connects to the accessibility bus of the current session; connected() tells whether it could.
    Client()
        : m_bus(QStringLiteral("atspi-client"))
    {
        qDBusRegisterMetaType<Ref>();
        qDBusRegisterMetaType<QList<Ref>>();
        // A plain message: QDBusInterface's introspected meta-objects are never freed (Qt 6.4).
        const QDBusReply<QString> address = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        if (address.isValid()) {
            m_bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("atspi-client"));
        }
    }
    ~Client() { QDBusConnection::disconnectFromBus(QStringLiteral("atspi-client")); }

    bool connected() const { return m_bus.isConnected(); }

    // The root of the application whose name is `name` (what the registry lists), if it is there.
    std::optional<Ref> application(const QString &name) const
    {
        const Ref registry { QLatin1String(kRegistry), QDBusObjectPath(kRootPath) };
        for (const Ref &app : children(registry)) {
            if (this->name(app) == name) {
                return app;
            }
        }
        return std::nullopt;
    }

    QList<Ref> children(const Ref &node) const
    {
        const QDBusReply<QList<Ref>> reply = call(node, kAccessible, QStringLiteral("GetChildren"));
        return reply.isValid() ? reply.value() : QList<Ref> {};
    }

    QString name(const Ref &node) const { return property(node, kAccessible, "Name").toString(); }

    bool has(const Ref &node, State state) const
    {
        const QDBusReply<QList<uint>> reply = call(node, kAccessible, QStringLiteral("GetState"));
        if (!reply.isValid()) {
            return false;
        }
        const int bit = int(state);
        const QList<uint> words = reply.value();
        return bit / 32 < words.size() && (words.at(bit / 32) >> (bit % 32)) & 1u;
    }

    // Where the node is on the screen: x, y, width, height.
    QRect extents(const Ref &node) const
    {
        const QDBusMessage reply = call(node, kComponent, QStringLiteral("GetExtents"), 0u); // screen
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return {};
        }
        int x = 0, y = 0, width = 0, height = 0;
        const QDBusArgument box = reply.arguments().constFirst().value<QDBusArgument>();
        box.beginStructure();
        box >> x >> y >> width >> height;
        box.endStructure();
        return { x, y, width, height };
    }

    // Clicks the middle of the node with the pointer's first button; false when the node has no
    // place on screen or the registry refused.
    bool click(const Ref &node) const
    {
        const QRect box = extents(node);
        if (box.isEmpty()) {
            return false;
        }
        const QPoint at = box.center();
        QDBusMessage message = QDBusMessage::createMethodCall(
            QLatin1String(kRegistry), QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
            QStringLiteral("org.a11y.atspi.DeviceEventController"), QStringLiteral("GenerateMouseEvent"));
        for (const char *event : { "abs", "b1c" }) {
            message.setArguments({ at.x(), at.y(), QLatin1String(event) });
            if (m_bus.call(message, QDBus::Block, 5000).type() != QDBusMessage::ReplyMessage) {
                return false;
            }
        }
        return true;
    }

    // The first node below `root` (depth first, in the children's order) that is shown on screen
    // and named `name`.
    std::optional<Ref> findShown(const Ref &root, const QString &name) const
    {
        for (const Ref &child : children(root)) {
            if (!has(child, State::Showing)) {
                continue; // nothing of a hidden part can be seen or operated
            }
            if (this->name(child) == name) {
                return child;
            }
            if (auto found = findShown(child, name)) {
                return found;
            }
        }
        return std::nullopt;
    }

    // Every name shown below `root`, indented by depth: what a test prints when it cannot find one.
    QStringList outline(const Ref &root, int depth = 0) const
    {
        QStringList lines;
        for (const Ref &child : children(root)) {
            if (!has(child, State::Showing)) {
                continue;
            }
            const QString name = this->name(child);
            if (!name.isEmpty()) {
                lines.append(QString(depth * 2, u' ') + name);
            }
            lines += outline(child, depth + 1);
        }
        return lines;
    }

private:
    template <typename... Args>
    QDBusMessage call(const Ref &node, const char *interface, const QString &method, Args &&...args) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path.path(),
                                                              QLatin1String(interface), method);
        if constexpr (sizeof...(Args) > 0) {
            message.setArguments({ QVariant::fromValue(std::forward<Args>(args))... });
        }
        return m_bus.call(message, QDBus::Block, 5000);
    }

    QVariant property(const Ref &node, const char *interface, const char *name) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            node.service, node.path.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        message.setArguments({ QLatin1String(interface), QLatin1String(name) });
        const QDBusReply<QDBusVariant> reply = m_bus.call(message, QDBus::Block, 5000);
        return reply.isValid() ? reply.value().variant() : QVariant();
    }

    QDBusConnection m_bus;
};

} // namespace atspi
