/*
 * Checks the tray icon from the far side of the bus: a small host class reads properties, fetches
 * the menu and sends clicks over its own connection, while the tray under test runs in the same
 * process. The tests put up a fake watcher, wait until the tray reports itself available, and only
 * then build a host from the service name. One of them drives a whole shell and tunnel, following
 * a click through to the tunnel state and back to the picture and the menu. The D-Bus types have
 * to be registered before a reply with icons or a menu can be decoded.
 */
#include "desktop/desktop_shell.h"
#include "desktop_fixture.h"
#include "fake_dbus_services.h"
#include "l10n/locale_provider.h"
#include "platform/linux/dbus_tray_types.h"
#include "platform/linux/status_notifier_tray.h"
#include "support/memory_preferences.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace quorvi;
using namespace quorvi::desktop;
using State = TunnelProvider::State;

namespace {

// The desktop's side: what a tray host reads and sends over the bus.
class TrayHost
{
public:
    // The separate connection name makes this object a bus peer of its own, so its calls travel
    // over the bus as those of a real host would.
    explicit TrayHost(QString service)
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("tray-host")))
        , m_service(std::move(service))
    {
    }
    // Giving the name up lets the next test open a fresh connection under the same "tray-host";
    // the old one closes once m_bus, the last reference here, is destroyed.
    ~TrayHost() { QDBusConnection::disconnectFromBus(m_bus.name()); }

    // Get wraps its result in a variant, hence the two steps of unpacking. A reply that carries no
    // such variant, an error for instance, gives an invalid QVariant instead of stopping the test,
    // and the callers then see an empty value.
    QVariant property(const QString &path, const QString &interface, const QString &name)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            m_service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        call << interface << name;
        // The tray that must answer lives in this same thread. BlockWithGui keeps the event loop
        // running during the wait; a plain blocking call would hold up the very object it waits
        // for until it timed out.
        const QDBusMessage reply = m_bus.call(call, QDBus::BlockWithGui);
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    DBusIconPixmapList icon()
    {
        return qdbus_cast<DBusIconPixmapList>(property(QStringLiteral("/StatusNotifierItem"),
                                                       QStringLiteral("org.kde.StatusNotifierItem"),
                                                       QStringLiteral("IconPixmap")));
    }

    // The colour at the middle of the 64 px picture (the mark's dot), as #rrggbb.
    QString dotColour()
    {
        // The size check keeps the pixel offset in range: (32 * 64 + 32) * 4 is byte 8320 of
        // 16384. Byte 0 of a pixel is alpha, so red, green and blue are bytes 1 to 3. Without a 64
        // px picture the result is an empty string.
        for (const DBusIconPixmap &pixmap : icon()) {
            if (pixmap.width == 64 && pixmap.pixels.size() == 64 * 64 * 4) {
                const auto *pixel
                    = reinterpret_cast<const uchar *>(pixmap.pixels.constData()) + (32 * 64 + 32) * 4;
                return QColor(pixel[1], pixel[2], pixel[3]).name();
            }
        }
        return {};
    }

    // The menu's entries as the host shows them: label, or "--" for a separator, "(off)" when disabled.
    QStringList menu(QHash<QString, int> *numbers = nullptr)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(m_service, QStringLiteral("/MenuBar"),
                                                           QStringLiteral("com.canonical.dbusmenu"),
                                                           QStringLiteral("GetLayout"));
        // Asks for the children of the root entry 0, to any depth (-1), with all their properties
        // (empty list). The reply holds a revision number first and the layout second, which is
        // why argument 1 is decoded.
        call << 0 << -1 << QStringList();
        const QDBusMessage reply = m_bus.call(call, QDBus::BlockWithGui);
        const DBusMenuLayout layout = qdbus_cast<DBusMenuLayout>(reply.arguments().value(1));
        QStringList entries;
        for (const DBusMenuLayout &child : layout.children) {
            // Separators are left before the label is read, so they do not get into the numbers
            // either.
            if (child.properties.value(QStringLiteral("type")).toString() == u"separator") {
                entries.append(QStringLiteral("--"));
                continue;
            }
            const QString label = child.properties.value(QStringLiteral("label")).toString();
            // An entry without an "enabled" property counts as disabled here, since a missing
            // value converts to false.
            entries.append(label
                           + (child.properties.value(QStringLiteral("enabled")).toBool()
                                  ? QString()
                                  : QStringLiteral("(off)")));
            // The key is the plain label without "(off)"; of two entries with the same label the
            // later one would win.
            if (numbers) {
                numbers->insert(label, child.id);
            }
        }
        return entries;
    }

    void click(int id)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(m_service, QStringLiteral("/MenuBar"),
                                                           QStringLiteral("com.canonical.dbusmenu"),
                                                           QStringLiteral("Event"));
        // The arguments are the entry's id, the event name, a variant of event data and a
        // timestamp. The call waits for the reply, not for what the click sets off, so callers
        // poll the tunnel's state afterwards.
        call << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << uint(0);
        m_bus.call(call, QDBus::BlockWithGui);
    }

    // The interface description a host reads before it calls anything.
    QString introspect(const QString &path)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            m_service, path, QStringLiteral("org.freedesktop.DBus.Introspectable"),
            QStringLiteral("Introspect"));
        return m_bus.call(call, QDBus::BlockWithGui).arguments().value(0).toString();
    }

    void activate()
    {
        QDBusMessage call = QDBusMessage::createMethodCall(m_service, QStringLiteral("/StatusNotifierItem"),
                                                           QStringLiteral("org.kde.StatusNotifierItem"),
                                                           QStringLiteral("Activate"));
        call << 10 << 10;
        m_bus.call(call, QDBus::BlockWithGui);
    }

private:
    QDBusConnection m_bus;
    QString m_service;
};

} // namespace

// The tray icon as the desktop sees it over D-Bus (inside the test's private session bus).
class TestTrayDBus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Static, because the locale provider is built on these preferences and both must outlast
        // this slot. English is fixed since the menu test compares labels word for word.
        static MemoryPreferences preferences(
            QVariantMap { { QStringLiteral("locale"), QStringLiteral("en") } });
        static LocaleProvider locale(preferences);
        registerDBusTrayTypes();
    }

    // The menu offers every method and signal of its interface: the ones with list arguments
    // (EventGroup, ItemsPropertiesUpdated) were left out as of types Qt D-Bus did not know.
    void menuInterfaceIsComplete()
    {
        FakeStatusNotifierWatcher watcher(QStringLiteral("watcher"));
        // Set before the tray exists, so that a warning printed while its objects are being
        // exported already fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Unregistered")));
        StatusNotifierTray tray;
        QVERIFY(QTest::qWaitFor([&] { return tray.isAvailable(); }, 3000));
        TrayHost host(tray.serviceName());
        const QString xml = host.introspect(QStringLiteral("/MenuBar"));
        // The closing quote belongs to each pattern: without it "Event" would also be found in
        // "EventGroup", and a missing Event method would go unnoticed.
        for (const char *member :
             { "<method name=\"GetLayout\"", "<method name=\"GetGroupProperties\"",
               "<method name=\"GetProperty\"", "<method name=\"Event\"", "<method name=\"EventGroup\"",
               "<method name=\"AboutToShow\"", "<method name=\"AboutToShowGroup\"",
               "<signal name=\"ItemsPropertiesUpdated\"", "<signal name=\"LayoutUpdated\"",
               "<signal name=\"ItemActivationRequested\"" }) {
            QVERIFY2(xml.contains(QLatin1String(member)), member);
        }
    }

    // Without a watcher there is no tray; when one appears the icon registers with it.
    void registersWhenAWatcherAppears()
    {
        StatusNotifierTray tray;
        QSignalSpy changed(&tray, &TrayIcon::availableChanged);
        // Gives a wrong registration time to show itself before the tray is found unavailable.
        QTest::qWait(100);
        QVERIFY(!tray.isAvailable());
        {
            // The watcher lives just as long as this block; its destruction is what takes the
            // desktop's tray away.
            FakeStatusNotifierWatcher watcher(QStringLiteral("watcher"));
            QVERIFY(QTest::qWaitFor([&] { return tray.isAvailable(); }, 3000));
            QCOMPARE(watcher.registered, QStringList { tray.serviceName() });
        }
        // The desktop's tray went away.
        QVERIFY(QTest::qWaitFor([&] { return !tray.isAvailable(); }, 3000));
        // One change for becoming available and one for losing the watcher; a repeated signal
        // without a change would raise the count.
        QCOMPARE(changed.size(), 2);
    }

    // Clicking the menu over the bus reaches the tunnel (the engine starts and stops), and the
    // picture and the menu follow its state.
    void menuDrivesTheTunnel()
    {
        FakeStatusNotifierWatcher watcher(QStringLiteral("watcher"));
        TunnelFixture fixture;
        DesktopShell::Parts parts;
        StatusNotifierTray *tray = nullptr;
        // The shell receives ownership of the tray, while the raw pointer lets the test look at
        // it. The pointer is null until the shell calls this factory and is valid only as long as
        // the shell keeps the tray.
        parts.tray = [&tray] {
            auto made = std::make_unique<StatusNotifierTray>();
            tray = made.get();
            return std::unique_ptr<TrayIcon>(std::move(made));
        };
        parts.quit = [] {};
        DesktopShell shell(fixture.preferences, *fixture.tunnel, parts);
        waitBlocking(shell.followTunnelLoad(fixture.tunnel->loadConfig()));
        shell.startIntegration();
        QVERIFY(QTest::qWaitFor([&] { return tray->isAvailable(); }, 3000));

        // Uses the name the watcher was given, so the registration itself is tested as the way a
        // host finds the tray.
        TrayHost host(watcher.registered.value(0));
        QHash<QString, int> numbers;
        QCOMPARE(host.menu(&numbers),
                 (QStringList { QStringLiteral("Location: 127.0.0.1(off)"), QStringLiteral("Connect"),
                                QStringLiteral("--"), QStringLiteral("Show Quorvi"),
                                QStringLiteral("Quit Quorvi") }));
        QCOMPARE(host.dotColour(), QStringLiteral("#9e9eae"));

        host.click(numbers.value(QStringLiteral("Connect")));
        QVERIFY(QTest::qWaitFor([&] { return fixture.tunnel->state() == State::Connected; }, 10000));
        QVERIFY(devkitControl().value(QStringLiteral("running")).toBool());
        QCOMPARE(host.dotColour(), QStringLiteral("#00e676"));
        QHash<QString, int> connectedNumbers;
        QCOMPARE(host.menu(&connectedNumbers).value(1), QStringLiteral("Disconnect"));

        // A click on the entry the host showed before the menu changed does not reach the entry
        // now in its place.
        host.click(numbers.value(QStringLiteral("Connect")));
        QTest::qWait(100);
        QCOMPARE(fixture.tunnel->state(), State::Connected);

        host.click(connectedNumbers.value(QStringLiteral("Disconnect")));
        QVERIFY(QTest::qWaitFor([&] { return fixture.tunnel->state() == State::Disconnected; }, 10000));
        QVERIFY(!devkitControl().value(QStringLiteral("running")).toBool());
        QCOMPARE(host.dotColour(), QStringLiteral("#9e9eae"));

        devkitControl({ { QStringLiteral("start_error"), QStringLiteral("handshake refused") } });
        // The id read at the very start works again after the disconnect, though the same id did
        // nothing while the entry read Disconnect. Ids therefore belong to an entry, not to its
        // position in the menu.
        host.click(numbers.value(QStringLiteral("Connect")));
        QVERIFY(QTest::qWaitFor([&] { return fixture.tunnel->state() == State::Error; }, 10000));
        QCOMPARE(host.dotColour(), QStringLiteral("#ff5252"));
    }

    // The icon's pixmaps come at the sizes trays use, in ARGB with its alpha first.
    void pictureSizes()
    {
        FakeStatusNotifierWatcher watcher(QStringLiteral("watcher"));
        StatusNotifierTray tray;
        // The status is set before the tray is available, so the first picture a host fetches must
        // already show it.
        tray.setStatus(TrayStatus::Connecting, QStringLiteral("Connecting..."));
        QVERIFY(QTest::qWaitFor([&] { return tray.isAvailable(); }, 3000));
        TrayHost host(tray.serviceName());
        QList<int> sizes;
        for (const DBusIconPixmap &pixmap : host.icon()) {
            QCOMPARE(pixmap.width, pixmap.height);
            QCOMPARE(pixmap.pixels.size(), pixmap.width * pixmap.height * 4);
            sizes.append(pixmap.width);
        }
        QCOMPARE(sizes, (QList<int> { 16, 22, 24, 32, 48, 64 }));
        QCOMPARE(host.dotColour(), QStringLiteral("#ffc107"));
        // A corner is transparent (the mark's rounded square).
        const DBusIconPixmap first = host.icon().first();
        // The first byte of the first pixel is its alpha, so 0 means fully transparent whatever
        // colour follows.
        QCOMPARE(uchar(first.pixels.at(0)), uchar(0));
    }
};

QTEST_MAIN(TestTrayDBus)
#include "tst_tray_dbus.moc"
