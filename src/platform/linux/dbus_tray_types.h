#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace quorvi::desktop {

// The D-Bus shapes of a StatusNotifierItem and of a com.canonical.dbusmenu menu.

// (iiay): width, height, ARGB32 pixels in network byte order.
struct DBusIconPixmap
{
    qint32 width = 0;
    qint32 height = 0;
    QByteArray pixels;
};
using DBusIconPixmapList = QList<DBusIconPixmap>;

// (sa(iiay)ss): icon name, icon pixmaps, title, text.
struct DBusToolTip
{
    QString iconName;
    DBusIconPixmapList pixmaps;
    QString title;
    QString text;
};

// (ia{sv}av): an item, its properties, its children (each a variant holding one of these).
struct DBusMenuLayout
{
    qint32 id = 0;
    QVariantMap properties;
    QList<DBusMenuLayout> children;
};

// (ia{sv}): an item's properties.
struct DBusMenuItemProperties
{
    qint32 id = 0;
    QVariantMap properties;
};
using DBusMenuItemPropertiesList = QList<DBusMenuItemProperties>;

// (isvu): one event of EventGroup.
struct DBusMenuEvent
{
    qint32 id = 0;
    QString eventId;
    QDBusVariant data;
    quint32 timestamp = 0;
};
using DBusMenuEventList = QList<DBusMenuEvent>;

QDBusArgument &operator<<(QDBusArgument &argument, const DBusIconPixmap &pixmap);
const QDBusArgument &operator>>(const QDBusArgument &argument, DBusIconPixmap &pixmap);
QDBusArgument &operator<<(QDBusArgument &argument, const DBusToolTip &toolTip);
const QDBusArgument &operator>>(const QDBusArgument &argument, DBusToolTip &toolTip);
QDBusArgument &operator<<(QDBusArgument &argument, const DBusMenuLayout &layout);
const QDBusArgument &operator>>(const QDBusArgument &argument, DBusMenuLayout &layout);
QDBusArgument &operator<<(QDBusArgument &argument, const DBusMenuItemProperties &item);
const QDBusArgument &operator>>(const QDBusArgument &argument, DBusMenuItemProperties &item);
QDBusArgument &operator<<(QDBusArgument &argument, const DBusMenuEvent &event);
const QDBusArgument &operator>>(const QDBusArgument &argument, DBusMenuEvent &event);

// Registers the shapes with Qt D-Bus (once per process; repeated calls are harmless).
void registerDBusTrayTypes();

} // namespace quorvi::desktop

Q_DECLARE_METATYPE(quorvi::desktop::DBusIconPixmap)
Q_DECLARE_METATYPE(quorvi::desktop::DBusToolTip)
Q_DECLARE_METATYPE(quorvi::desktop::DBusMenuLayout)
Q_DECLARE_METATYPE(quorvi::desktop::DBusMenuItemProperties)
Q_DECLARE_METATYPE(quorvi::desktop::DBusMenuEvent)
