/*
 * Puts the tray icon and its menu on the session bus, where the desktop's tray host reads them.
 * setStatus() and setMenu() store the new state and then emit a D-Bus signal; the host answers by
 * calling the two adaptors, which hold no state and read it from the tray. Clicks come back the
 * same way, through the adaptors to activate() or trigger(), which emit the tray's own signals.
 * Menu entries are known on the bus by numbers that setMenu() must assign before a layout is
 * built.
 */
#include "platform/linux/status_notifier_tray.h"

#include "core/log.h"
#include "platform/tray_images.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QtEndian>

namespace quorvi::desktop {

namespace {
const Log log(lcDesktop, u"[tray] ");
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");

// The sizes trays ask for most; they scale the nearest one.
constexpr int kSizes[] = { 16, 22, 24, 32, 48, 64 };

// Renders the status icon once per size, as 32-bit ARGB pixels in network byte order, which
// StatusNotifierItem requires.
DBusIconPixmapList pixmapsOf(TrayStatus status)
{
    DBusIconPixmapList list;
    for (const int size : kSizes) {
        const QImage image = trayImage(status, size).convertToFormat(QImage::Format_ARGB32);
        DBusIconPixmap pixmap;
        pixmap.width = image.width();
        pixmap.height = image.height();
        // Four bytes a pixel, taken from the image's real size: 16 by 16 needs 1024. The loop
        // below writes exactly this many through `out`.
        pixmap.pixels.resize(qsizetype(image.width()) * image.height() * 4);
        auto *out = reinterpret_cast<quint32 *>(pixmap.pixels.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                *out++ = qToBigEndian(line[x]);
            }
        }
        list.append(pixmap);
    }
    return list;
}
} // namespace

std::unique_ptr<TrayIcon> createTrayIcon()
{
    return std::make_unique<StatusNotifierTray>();
}

// --- the item ---

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(QObject *object, StatusNotifierTray &tray)
    : QDBusAbstractAdaptor(object)
    , m_tray(tray)
{
}

DBusIconPixmapList StatusNotifierItemAdaptor::iconPixmap() const
{
    return m_tray.pixmaps();
}

DBusToolTip StatusNotifierItemAdaptor::toolTip() const
{
    // The fields are icon name, icon pixmaps, title and text. The name is empty, so the host uses
    // the pixmaps.
    return { QString(), m_tray.pixmaps(), QStringLiteral("Quorvi"), m_tray.toolTipText() };
}

void StatusNotifierItemAdaptor::Activate(int, int)
{
    m_tray.activate();
}

void StatusNotifierItemAdaptor::SecondaryActivate(int, int) { }

void StatusNotifierItemAdaptor::ContextMenu(int, int)
{
    // The host shows the menu it read from /MenuBar.
}

void StatusNotifierItemAdaptor::Scroll(int, const QString &) { }

// --- the menu ---

DBusMenuAdaptor::DBusMenuAdaptor(QObject *object, StatusNotifierTray &tray)
    : QDBusAbstractAdaptor(object)
    , m_tray(tray)
{
}

// The first entry with text decides for the whole menu; separators and other entries without text
// are passed over.
QString DBusMenuAdaptor::textDirection() const
{
    for (const TrayMenuItem &item : m_tray.items()) {
        if (!item.text.isEmpty()) {
            return item.text.isRightToLeft() ? QStringLiteral("rtl") : QStringLiteral("ltr");
        }
    }
    return QStringLiteral("ltr");
}

// The recursion depth is ignored because the menu has a single level, and the property filter
// because an entry has at most three properties. An unknown id gives an entry without properties
// rather than an error.
uint DBusMenuAdaptor::GetLayout(int parentId, int, const QStringList &, DBusMenuLayout &layout)
{
    const DBusMenuLayout root = m_tray.layout();
    if (parentId == 0) {
        layout = root;
    } else {
        layout = DBusMenuLayout { parentId, m_tray.propertiesOf(parentId), {} };
    }
    return m_tray.revision();
}

// An empty id list means all entries, as the dbusmenu interface defines it.
DBusMenuItemPropertiesList DBusMenuAdaptor::GetGroupProperties(const QList<int> &ids, const QStringList &)
{
    DBusMenuItemPropertiesList list;
    const DBusMenuLayout root = m_tray.layout();
    for (const DBusMenuLayout &child : root.children) {
        if (ids.isEmpty() || ids.contains(child.id)) {
            list.append({ child.id, child.properties });
        }
    }
    return list;
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString &name)
{
    return QDBusVariant(m_tray.propertiesOf(id).value(name));
}

void DBusMenuAdaptor::Event(int id, const QString &eventId, const QDBusVariant &, uint)
{
    // Hosts also report events such as "hovered", "opened" and "closed"; they have no effect here.
    if (eventId == u"clicked") {
        m_tray.trigger(id);
    }
}

QList<int> DBusMenuAdaptor::EventGroup(const DBusMenuEventList &events)
{
    QList<int> unknown;
    for (const DBusMenuEvent &event : events) {
        // Each known entry has at least one property, so an empty map means the id is not in the
        // present menu. Such ids are returned as errors while the rest of the group is still
        // handled.
        if (m_tray.propertiesOf(event.id).isEmpty()) {
            unknown.append(event.id);
        } else if (event.eventId == u"clicked") {
            m_tray.trigger(event.id);
        }
    }
    return unknown;
}

bool DBusMenuAdaptor::AboutToShow(int)
{
    // False tells the host that its layout needs no refresh: setMenu() has already announced each
    // change by LayoutUpdated.
    return false;
}

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int> &, QList<int> &idErrors)
{
    // No id is reported as unknown and none as needing an update, for the same reason as in
    // AboutToShow().
    idErrors.clear();
    return {};
}

// --- the tray ---

StatusNotifierTray::StatusNotifierTray(QDBusConnection bus, QObject *parent)
    : TrayIcon(parent)
    , m_bus(std::move(bus))
{
    registerDBusTrayTypes();
    static int counter = 0;
    // Process id and counter keep the name unique on the bus: process 4242 gets ...-4242-1 for its
    // first tray and ...-4242-2 for a second.
    m_serviceName = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(++counter);
    // ExportAdaptors publishes all adaptors of an object at its path, so the item and the menu
    // need an object each to keep their interfaces apart.
    m_itemObject = std::make_unique<QObject>();
    m_menuObject = std::make_unique<QObject>();
    m_itemAdaptor = new StatusNotifierItemAdaptor(m_itemObject.get(), *this);
    m_menuAdaptor = new DBusMenuAdaptor(m_menuObject.get(), *this);
    // The objects go first and the name last, so a peer that sees the name already finds both
    // paths. The first failure skips the remaining steps and leaves the tray unavailable.
    if (!m_bus.registerObject(kItemPath, m_itemObject.get(), QDBusConnection::ExportAdaptors)
        || !m_bus.registerObject(kMenuPath, m_menuObject.get(), QDBusConnection::ExportAdaptors)
        || !m_bus.registerService(m_serviceName)) {
        logWarning(log, QStringLiteral("cannot publish the tray icon on the session bus"));
        return;
    }
    m_watcher = new QDBusServiceWatcher(
        kWatcherService, m_bus,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
    // Connected before the first attempt below, so a watcher that starts later, or restarts, is
    // registered with again.
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this,
            &StatusNotifierTray::registerWithWatcher);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { setAvailable(false); });
    registerWithWatcher();
}

StatusNotifierTray::~StatusNotifierTray()
{
    // The name goes before the objects, the reverse of the constructor. The objects themselves are
    // destroyed after this body, when they are already off the bus.
    m_bus.unregisterService(m_serviceName);
    m_bus.unregisterObject(kMenuPath);
    m_bus.unregisterObject(kItemPath);
}

// Asynchronous, so a slow desktop does not hold up the application. Availability follows from the
// reply: with no watcher running the bus answers with an error and the tray stays unavailable.
void StatusNotifierTray::registerWithWatcher()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, kWatcherService,
                                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        const QDBusPendingReply<> reply = *finished;
        if (reply.isError()) {
            logWarning(log, QStringLiteral("no tray on this desktop: ") + reply.error().name());
        }
        setAvailable(!reply.isError());
    });
}

void StatusNotifierTray::setAvailable(bool available)
{
    if (m_available != available) {
        m_available = available;
        Q_EMIT availableChanged();
    }
}

void StatusNotifierTray::setStatus(TrayStatus status, const QString &toolTip)
{
    // m_hasStatus makes the first call draw the icon even when its status equals the initial value
    // of m_status.
    const bool newIcon = !m_hasStatus || status != m_status;
    const bool newToolTip = toolTip != m_toolTip;
    m_hasStatus = true;
    m_status = status;
    m_toolTip = toolTip;
    if (newIcon) {
        m_pixmaps = pixmapsOf(status);
        Q_EMIT m_itemAdaptor->NewIcon();
    }
    // The tooltip contains the icon's pixmaps too, so a new icon also makes the host's copy of the
    // tooltip outdated.
    if (newIcon || newToolTip) {
        Q_EMIT m_itemAdaptor->NewToolTip();
    }
}

void StatusNotifierTray::setMenu(const QList<TrayMenuItem> &items)
{
    if (items == m_items) {
        return;
    }
    m_items = items;
    // Numbers must exist before the signal goes out: layout() looks them up without inserting, and
    // a missing one would read as 0, the root.
    for (const TrayMenuItem &item : m_items) {
        numberOf(item.id);
    }
    ++m_revision;
    // Parent 0 declares the whole menu changed. The revision starts at 1, so the first menu is
    // announced as 2.
    Q_EMIT m_menuAdaptor->LayoutUpdated(m_revision, 0);
}

int StatusNotifierTray::numberOf(const QString &itemId)
{
    // Menu entries keep their number for the whole run: a click on an entry the host showed before
    // the menu changed reaches that entry or nothing, never the one now in its place.
    auto it = m_numbers.constFind(itemId);
    if (it == m_numbers.cend()) {
        // Entries are never removed from the hash, so its size plus one is always unused: the
        // third distinct id gets 3, and 0 stays free for the root.
        it = m_numbers.insert(itemId, int(m_numbers.size()) + 1);
    }
    return *it;
}

// Searches only the present menu, so a number whose entry has gone gives null even though the hash
// still knows it.
const TrayMenuItem *StatusNotifierTray::itemOf(int number) const
{
    for (const TrayMenuItem &item : m_items) {
        if (m_numbers.value(item.id) == number) {
            return &item;
        }
    }
    return nullptr;
}

QVariantMap StatusNotifierTray::propertiesOf(int id) const
{
    if (id == 0) {
        return { { QStringLiteral("children-display"), QStringLiteral("submenu") } };
    }
    const TrayMenuItem *item = itemOf(id);
    if (!item) {
        return {};
    }
    if (item->kind == TrayMenuItem::Kind::Separator) {
        return { { QStringLiteral("type"), QStringLiteral("separator") } };
    }
    // Labels are plain text: a "_" would mark an access key.
    QString label = item->text;
    // The host shows a doubled underscore as one, so "my_server" is sent as "my__server".
    label.replace(u'_', QStringLiteral("__"));
    return { { QStringLiteral("label"), label },
             { QStringLiteral("enabled"), item->kind == TrayMenuItem::Kind::Action && item->enabled },
             { QStringLiteral("visible"), true } };
}

DBusMenuLayout StatusNotifierTray::layout() const
{
    DBusMenuLayout root { 0, propertiesOf(0), {} };
    for (const TrayMenuItem &item : m_items) {
        const int number = m_numbers.value(item.id);
        root.children.append(DBusMenuLayout { number, propertiesOf(number), {} });
    }
    return root;
}

void StatusNotifierTray::trigger(int id)
{
    // The host may send a click for an entry that has since been removed or disabled, so the state
    // is checked again here and such a click is dropped.
    const TrayMenuItem *item = itemOf(id);
    if (item && item->kind == TrayMenuItem::Kind::Action && item->enabled) {
        Q_EMIT menuTriggered(item->id);
    }
}

} // namespace quorvi::desktop
