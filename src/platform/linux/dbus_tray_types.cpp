/*
 * Writes the tray icon and menu structs to D-Bus arguments, reads them back and registers them
 * with Qt. Each pair of operators streams the same fields in the same order between
 * beginStructure() and endStructure(); that order is the wire signature, so both sides have to
 * change together. Lists go through Qt's own QList streaming, which calls these operators per
 * element, and a menu layout nests by calling its own operator through variants. Registration must
 * come before values of these types are sent.
 */
#include "platform/linux/dbus_tray_types.h"

#include <QDBusMetaType>

namespace quorvi::desktop {

QDBusArgument &operator<<(QDBusArgument &argument, const DBusIconPixmap &pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.pixels;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DBusIconPixmap &pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.pixels;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const DBusToolTip &toolTip)
{
    argument.beginStructure();
    // The pixmaps are streamed as a nested array by the DBusIconPixmap operator above, so a change
    // to that struct alters the tooltip's signature too.
    argument << toolTip.iconName << toolTip.pixmaps << toolTip.title << toolTip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DBusToolTip &toolTip)
{
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.pixmaps >> toolTip.title >> toolTip.text;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const DBusMenuLayout &layout)
{
    argument.beginStructure();
    argument << layout.id << layout.properties;
    // A D-Bus signature cannot refer to itself, so children are declared as variants, not as
    // layouts. An item without children still writes an empty array, which keeps the signature
    // complete.
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const DBusMenuLayout &child : layout.children) {
        // Marshalling the variant calls this operator again for the child: a root with two leaves
        // writes two variants, each holding a structure with an empty child array.
        argument << QDBusVariant(QVariant::fromValue(child));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DBusMenuLayout &layout)
{
    argument.beginStructure();
    argument >> layout.id >> layout.properties;
    argument.beginArray();
    // The caller may pass a layout that already has children; without clearing, the ones read here
    // would be added to them.
    layout.children.clear();
    while (!argument.atEnd()) {
        QDBusVariant variant;
        argument >> variant;
        // Qt hands over a structure inside a variant still undecoded, as a QDBusArgument, so each
        // child is read by a recursive call to this operator.
        const QDBusArgument child = variant.variant().value<QDBusArgument>();
        DBusMenuLayout item;
        child >> item;
        layout.children.append(item);
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const DBusMenuItemProperties &item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DBusMenuItemProperties &item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const DBusMenuEvent &event)
{
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DBusMenuEvent &event)
{
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

void registerDBusTrayTypes()
{
    // The initialiser of a function-local static runs once, even with several threads calling, so
    // later calls skip the registrations.
    static const bool registered = [] {
        qDBusRegisterMetaType<DBusIconPixmap>();
        qDBusRegisterMetaType<DBusIconPixmapList>();
        qDBusRegisterMetaType<DBusToolTip>();
        qDBusRegisterMetaType<DBusMenuLayout>();
        qDBusRegisterMetaType<DBusMenuItemProperties>();
        qDBusRegisterMetaType<DBusMenuItemPropertiesList>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<DBusMenuEventList>();
        // The adaptor's methods and signals name the lists by these aliases; Qt D-Bus finds a
        // parameter's type by the name written there, so each alias is registered as well (without
        // them EventGroup and ItemsPropertiesUpdated were left off the bus).
        qRegisterMetaType<DBusIconPixmapList>("quorvi::desktop::DBusIconPixmapList");
        qRegisterMetaType<DBusMenuItemPropertiesList>("quorvi::desktop::DBusMenuItemPropertiesList");
        qRegisterMetaType<DBusMenuEventList>("quorvi::desktop::DBusMenuEventList");
        return true;
    }();
    (void)registered;
}

} // namespace quorvi::desktop
