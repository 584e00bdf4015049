/*
 * Declares a tray icon offered over D-Bus and the two adaptors that give it its bus interfaces.
 * The tray holds all state: status, pixmaps, tooltip, entries and their numbers. The adaptors
 * translate between bus calls and the tray's public methods, and the tray emits their signals when
 * its state changes. Slot names, parameter types and Q_PROPERTY names make up the interface seen
 * on the bus, so renaming one changes the protocol.
 */
#pragma once

#include "platform/linux/dbus_tray_types.h"
#include "platform/tray_icon.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QHash>

class QDBusServiceWatcher;

namespace quorvi::desktop {

class StatusNotifierTray;

// org.kde.StatusNotifierItem at /StatusNotifierItem.
class StatusNotifierItemAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(qint32 WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ emptyText)
    Q_PROPERTY(QString IconName READ emptyText)
    Q_PROPERTY(quorvi::desktop::DBusIconPixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyText)
    Q_PROPERTY(quorvi::desktop::DBusIconPixmapList OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ emptyText)
    Q_PROPERTY(quorvi::desktop::DBusIconPixmapList AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ emptyText)
    Q_PROPERTY(quorvi::desktop::DBusToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

public:
    // `object` becomes the adaptor's parent and deletes it; the tray is only referred to.
    StatusNotifierItemAdaptor(QObject *object, StatusNotifierTray &tray);

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QStringLiteral("quorvi"); }
    QString title() const { return QStringLiteral("Quorvi"); }
    QString status() const { return QStringLiteral("Active"); }
    qint32 windowId() const { return 0; }
    // Shared by the icon name and theme properties: empty names make the host fall back on the
    // pixmaps.
    QString emptyText() const { return {}; }
    DBusIconPixmapList iconPixmap() const;
    DBusIconPixmapList noPixmaps() const { return {}; }
    DBusToolTip toolTip() const;
    // False asks the host to call Activate() on a plain click instead of opening the menu.
    bool itemIsMenu() const { return false; }
    // Must be the path at which the tray registers its menu object, or the host finds no menu.
    QDBusObjectPath menu() const { return QDBusObjectPath(QStringLiteral("/MenuBar")); }

public Q_SLOTS:
    // The coordinates are a screen position hint from the host; the tray does not use them.
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString &orientation);

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString &status);

private:
    // Valid for the adaptor's whole life, because the tray owns the object the adaptor belongs to.
    StatusNotifierTray &m_tray;
};

// com.canonical.dbusmenu at /MenuBar: a root with the tray's entries as its children.
class DBusMenuAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    DBusMenuAdaptor(QObject *object, StatusNotifierTray &tray);

    uint version() const { return 3; }
    QString textDirection() const;
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public Q_SLOTS:
    // Qt sends the return value as the first reply argument and a non-const reference as the next,
    // so this signature answers with revision, then layout.
    uint GetLayout(int parentId, int recursionDepth, const QStringList &propertyNames,
                   quorvi::desktop::DBusMenuLayout &layout);
    quorvi::desktop::DBusMenuItemPropertiesList GetGroupProperties(const QList<int> &ids,
                                                                   const QStringList &propertyNames);
    QDBusVariant GetProperty(int id, const QString &name);
    void Event(int id, const QString &eventId, const QDBusVariant &data, uint timestamp);
    QList<int> EventGroup(const quorvi::desktop::DBusMenuEventList &events);
    bool AboutToShow(int id);
    // Replies with two lists: the ids that need an update, then the ids that were not found.
    QList<int> AboutToShowGroup(const QList<int> &ids, QList<int> &idErrors);

Q_SIGNALS:
    void ItemsPropertiesUpdated(const quorvi::desktop::DBusMenuItemPropertiesList &updated,
                                const quorvi::desktop::DBusMenuItemPropertiesList &removed);
    // `revision` is the number GetLayout() returns, which lets a host tell whether the layout it
    // holds is older.
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    StatusNotifierTray &m_tray;
};

// The tray icon as a StatusNotifierItem, registered with the desktop's
// org.kde.StatusNotifierWatcher. Without a watcher there is no tray (`isAvailable` false); when
// one appears later the item registers with it then.
class StatusNotifierTray final : public TrayIcon
{
    Q_OBJECT

public:
    // Publishes at once. Availability is known only when the watcher replies, so it starts false
    // and availableChanged() reports the result.
    explicit StatusNotifierTray(QDBusConnection bus = QDBusConnection::sessionBus(),
                                QObject *parent = nullptr);
    ~StatusNotifierTray() override;

    bool isAvailable() const override { return m_available; }
    void setStatus(TrayStatus status, const QString &toolTip) override;
    void setMenu(const QList<TrayMenuItem> &items) override;

    // The bus name the item is reached at.
    QString serviceName() const { return m_serviceName; }

    // For the adaptors.
    const DBusIconPixmapList &pixmaps() const { return m_pixmaps; }
    // Read by the item adaptor for each tooltip request, so it must already be new when NewToolTip
    // is emitted.
    QString toolTipText() const { return m_toolTip; }
    const QList<TrayMenuItem> &items() const { return m_items; }
    uint revision() const { return m_revision; }
    DBusMenuLayout layout() const;
    // Empty for a number that is not in the present menu; callers use this to recognise unknown
    // ids.
    QVariantMap propertiesOf(int id) const;
    void trigger(int id);
    void activate() { Q_EMIT activated(); }

private:
    void registerWithWatcher();
    // Assigns a number on first use, unlike the const lookups, which only read the hash.
    int numberOf(const QString &itemId);
    // The pointer leads into m_items and does not survive the next setMenu().
    const TrayMenuItem *itemOf(int number) const;
    void setAvailable(bool available);

    QDBusConnection m_bus;
    QString m_serviceName;
    // These two own the adaptors below as their QObject children, which is why the adaptor
    // pointers are plain and never deleted here.
    std::unique_ptr<QObject> m_itemObject;
    std::unique_ptr<QObject> m_menuObject;
    StatusNotifierItemAdaptor *m_itemAdaptor = nullptr;
    DBusMenuAdaptor *m_menuAdaptor = nullptr;
    // Stays null when publishing on the bus failed; the tray then never becomes available.
    QDBusServiceWatcher *m_watcher = nullptr;
    bool m_available = false;
    TrayStatus m_status = TrayStatus::Disconnected;
    // False until the first setStatus(), since m_status alone cannot tell "not set yet" from
    // Disconnected.
    bool m_hasStatus = false;
    // Kept between status changes, so repeated requests from the host do not render the icon
    // again. Empty before the first setStatus().
    DBusIconPixmapList m_pixmaps;
    QString m_toolTip;
    QList<TrayMenuItem> m_items;
    // The menu entries' numbers on the bus, by their ids (0 is the root).
    QHash<QString, int> m_numbers;
    uint m_revision = 1;
};

} // namespace quorvi::desktop
