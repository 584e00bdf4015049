#include "account/account_api.h"
#include "account/location_catalogue.h"
#include "account/provider_harness.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "core/clock.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "support/fake_engine_bridge.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui_harness.h"

#include <QAccessible>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace quorvi;

using State = TunnelProvider::State;

namespace {

// The roles of controls a person operates. A list item counts when it can be pressed.
bool isInteractive(QAccessibleInterface *node)
{
    switch (node->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
        return true;
    case QAccessible::ListItem: {
        // A row that does something when pressed: a delegate that is a button, or one with a press
        // action.
        if (node->object() && node->object()->inherits("QQuickAbstractButton")) {
            return true;
        }
        // A node without actions returns a null interface here, and such a row counts as plain
        // content.
        QAccessibleActionInterface *actions = node->actionInterface();
        return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
    }
    default:
        return false;
    }
}

// "FilledButton#login-submit" for an object of the QML type FilledButton named login-submit.
QString describe(const QObject *object)
{
    if (!object) {
        return u"?"_qs;
    }
    // The QML engine appends a numbered suffix to the class names it makes:
    // "FilledButton_QMLTYPE_12" is cut to "FilledButton", so the messages show the type as it is
    // written in QML.
    static const QRegularExpression generated(u"_QML(TYPE)?_\\d+$"_qs);
    QString type = QString::fromLatin1(object->metaObject()->className()).remove(generated);
    if (!object->objectName().isEmpty()) {
        type += u'#' + object->objectName();
    }
    return type;
}

// Turns the enum value into its key through Qt's meta-object system, "Button" for
// QAccessible::Button. A value without a key, such as a custom role, gives an empty text.
QString roleName(QAccessible::Role role)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// What a walk of the accessibility tree found.
struct Walk
{
    // Any entry here fails everyControlIsNamed(), which prints the paths as they are.
    QStringList nameless; // paths of interactive nodes without a name
    QStringList passwords; // paths of the password fields
    // Bare pointers, compared by identity with the items from tabStops(). They hold only as long
    // as the window that was walked, and are not meant to be dereferenced later.
    QSet<const QObject *> exposed; // objects shown with an interactive role (or as a tab list)
    // Two controls with the same objectName share one entry, and the one met later replaces the
    // earlier. Controls that have an accessible name but no objectName appear nowhere here.
    QHash<QString, QString> names; // objectName → accessible name, for the named objects exposed
};

// Goes depth first and judges the children of `node`, not `node` itself, so the window at the root
// is not recorded. The path grows with each level and serves the failure messages.
void walk(QAccessibleInterface *node, const QString &path, Walk &found)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface *child = node->child(i);
        // An invisible node is left out with everything below it, so the controls of a hidden page
        // neither count as nameless nor satisfy an expected name.
        if (!child || !child->isValid() || child->state().invisible) {
            continue;
        }
        const QString childPath
            = path + u" / "_qs + describe(child->object()) + u'[' + roleName(child->role()) + u']';
        // The tab list is not among the roles of isInteractive(), but the sign-in form's
        // "loginTabs" is a Tab stop. Counting it here means it has to carry a name, and lets the
        // Tab stop check find it among the exposed objects.
        if (isInteractive(child) || child->role() == QAccessible::PageTabList) {
            found.exposed.insert(child->object());
            // Trimmed, so a name made of blanks counts as no name.
            const QString name = child->text(QAccessible::Name).trimmed();
            if (child->state().passwordEdit) {
                found.passwords.append(childPath);
            }
            if (name.isEmpty()) {
                found.nameless.append(childPath);
            } else if (child->object() && !child->object()->objectName().isEmpty()) {
                found.names.insert(child->object()->objectName(), name);
            }
        }
        // Goes on below interactive nodes as well as containers, because a control can hold
        // another one: a text field with a reveal button inside, for example.
        walk(child, childPath, found);
    }
}

// Turns accessibility on as an assistive technology's arrival does: every control made so far sets
// up its accessible side (role, name from its text). Called again before each look at the tree, for
// the controls made since (a sheet's rows, a pushed page).
void activateAccessibility()
{
    QAccessible::setActive(true);
}

// Without a root interface the result is empty, which also means an empty list of nameless
// controls. A caller must therefore check for something the walk has to find, as the expected
// names and the password count do.
Walk walkWindow(QQuickWindow *window)
{
    activateAccessibility();
    Walk found;
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    if (root) {
        walk(root, describe(window), found);
    }
    return found;
}

// Every item that Tab stops at (shown and enabled) below `item`, with its path.
void tabStops(QQuickItem *item, const QString &path, QList<std::pair<QQuickItem *, QString>> &out)
{
    // Follows the visual tree rather than QObject ownership. Visibility and enabled state in Qt
    // Quick include those of the ancestors, so a skipped item takes its whole subtree with it. The
    // result is in tree order, not in the order in which Tab moves.
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible() || !child->isEnabled()) {
            continue;
        }
        const QString childPath = path + u" / "_qs + describe(child);
        if (child->activeFocusOnTab()) {
            out.append({ child, childPath });
        }
        tabStops(child, childPath, out);
    }
}

// Starts at the parent, so an item that is itself a Flickable gets the one around it. List views
// count too, as they derive from QQuickFlickable. Null means that no scrolling view holds the
// item.
QQuickItem *nearestFlickable(QQuickItem *item)
{
    for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable")) {
            return up;
        }
    }
    return nullptr;
}

} // namespace

// Keyboard and screen-reader access through the real screens, offscreen: the accessibility tree Qt
// serves to assistive technologies (the one AT-SPI exposes on Linux) names every control a person
// operates, Tab reaches them in order with a visible mark, Return, Enter and Space press the focused
// button, and Escape closes sheets and dialogs.
class TestAccessibilityWalk : public QObject
{
    Q_OBJECT

private:
    // The fixture's objects are made anew by init() for each data row and released by cleanup() in
    // an order written out there, not in the order of these members.
    std::unique_ptr<UiHarness> m_ui;
    std::unique_ptr<harness::ScriptedService> m_service;
    std::unique_ptr<harness::Surroundings> m_env;
    std::unique_ptr<AccountProvider> m_account;
    std::unique_ptr<AccountApi> m_api;
    std::unique_ptr<LocationCatalogue> m_catalogue;
    std::unique_ptr<MemorySecureStore> m_secure;
    std::unique_ptr<LocaleProvider> m_locale;
    std::unique_ptr<FakeEngineBridge> m_engine;
    std::unique_ptr<TunnelProvider> m_tunnel;
    std::unique_ptr<LockProvider> m_lock;
    // Borrowed: the window belongs to m_ui, or in returnKeyEdges() to a local object. It is set
    // back to null before the owner goes.
    QQuickWindow *m_window = nullptr;

    // Looks through the items below the content item and gives null when there is none of that
    // name. Tests ask again inside their waiting checks, because pages come and go.
    QQuickItem *item(const QString &name) { return findItem(m_window->contentItem(), name); }
    // Searches from the window by QObject, which also reaches popups and dialogs: these are not
    // items, so item() is no way to get at them.
    QObject *object(const char *name) { return find<QObject>(m_window, name); }

    // Presses the named item as a mouse user's click would (its clicked signal).
    void click(const QString &name)
    {
        // The signal is emitted directly, without a mouse event, so the target may lie outside the
        // visible part of a scrolling page. A missing target fails the test and ends this helper,
        // but not its caller.
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        QMetaObject::invokeMethod(target, "clicked");
    }

    // Gives the tunnel one complete server entry and waits until it is stored. It is called before
    // a window is loaded, so the screens start with a server present.
    void addConfig()
    {
        TunnelConfig config;
        config.server = u"10.1.1.1:443"_qs;
        config.sni = u"cdn.example"_qs;
        config.userId = u"user-1"_qs;
        config.psk = u"psk-1"_qs;
        waitBlocking(m_tunnel->addConfig(config));
    }

    // The sign-in screen behind the window's gate.
    void showLogin()
    {
        m_window = m_ui->load(u"qrc:/harness/LoginHarness.qml"_qs);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QTRY_VERIFY(object("loginScreen"));
        // Key events and the active focus item depend on an active window. Waiting for the e-mail
        // field to hold the focus also fixes the point from which the tests of the sign-in form
        // start to press Tab.
        m_window->requestActivate();
        QTRY_VERIFY(item(u"login-email"_qs)->hasActiveFocus());
    }

    // The main window, signed in with one server, on a tab, wide (rail) or narrow (bottom bar).
    void showMain(int tab, QSize size = QSize(1000, 650))
    {
        // The session and the server come first, so that the window is loaded in the signed-in
        // state with a server, instead of changing to it while a test already looks.
        QVERIFY(waitBlocking(m_account->adoptSession(m_env->session(u"a1"_qs, u"r1"_qs))));
        addConfig();
        m_window = m_ui->load(u"qrc:/harness/MainScreenHarness.qml"_qs);
        QVERIFY(m_window);
        m_window->resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->requestActivate();
        object("mainNav")->setProperty("currentTab", tab);
        // Tab 0 waits for the connect screen and any other index for the settings screen, so the
        // index 3 that show() passes is the only other one this check fits.
        QTRY_VERIFY(item(tab == 0 ? u"connectScreen"_qs : u"appSettingsScreen"_qs));
    }

    // Brings the screen of a table row up, opening what the row names on top of it.
    void show(const QString &screen)
    {
        // The text is matched by its start: "sign..." leads to the sign-in window, "connect..." to
        // tab 0, and anything else to the settings tab. Words further in, such as "narrow" or
        // "kill switch", set the variant. A new data row has to fit this scheme.
        if (screen.startsWith(u"sign")) {
            showLogin();
            // A failed QVERIFY in showLogin() returns from that method only. Without this check
            // the lines below would go on with a window or an item that may be null.
            if (QTest::currentTestFailed()) {
                return;
            }
            if (screen.startsWith(u"sign up")) {
                // A function written in QML without typed parameters takes QVariant arguments,
                // hence the Q_ARG type. Index 1 is the sign-up form; the e-mail field becoming
                // visible shows that the switch took place.
                QMetaObject::invokeMethod(object("loginTabs"), "select", Q_ARG(QVariant, 1));
                QTRY_VERIFY(item(u"signup-email"_qs)->isVisible());
            }
            const QHash<QString, QString> pages { { u"sign in: QR page"_qs, u"method-qr"_qs },
                                                  { u"sign in: passphrase page"_qs, u"method-passphrase"_qs },
                                                  { u"sign up: passphrase page"_qs,
                                                    u"method-passphrase-signup"_qs } };
            // Plain "sign in" and "sign up" are not in the table and stay on the form itself.
            if (pages.contains(screen)) {
                click(pages.value(screen));
                // Waits for the form to be hidden, because during a page change both pages can be
                // visible and a walk would then collect the controls of the two.
                QTRY_VERIFY(!item(u"loginScreen"_qs)->isVisible());
            }
            return;
        }
        if (screen.startsWith(u"connect")) {
            // Set before the window is loaded, so the warning banner is due from the start. The
            // text is looked at again after showMain(), since only then is there a banner to wait
            // for.
            if (screen.contains(u"kill switch")) {
                waitBlocking(m_tunnel->setKillSwitch(true));
            }
            showMain(0, screen.contains(u"narrow") ? QSize(400, 720) : QSize(1000, 650));
            if (screen.contains(u"kill switch")) {
                QTRY_VERIFY(item(u"killSwitchBanner"_qs)->isVisible());
            }
            return;
        }
        showMain(3, screen.contains(u"narrow") ? QSize(400, 720) : QSize(1000, 650));
        if (QTest::currentTestFailed()) {
            return;
        }
        const QHash<QString, QString> sheets { { u"settings: theme picker"_qs, u"themeSheet"_qs },
                                               { u"settings: language picker"_qs, u"languageSheet"_qs },
                                               { u"settings: fingerprint picker"_qs, u"fingerprintSheet"_qs },
                                               { u"settings: DNS picker"_qs, u"dnsSheet"_qs } };
        if (sheets.contains(screen)) {
            // The sheet is opened by its own method here; the way through its row and the keyboard
            // is covered by escapeCloses(). A popup's "opened" turns true only after its enter
            // transition, so the walk meets the finished sheet.
            QMetaObject::invokeMethod(object(qPrintable(sheets.value(screen))), "open");
            QTRY_VERIFY(object(qPrintable(sheets.value(screen)))->property("opened").toBool());
        } else if (screen == u"settings: help sheet") {
            click(u"helpButton"_qs);
            QTRY_VERIFY(item(u"helpCloseButton"_qs) && item(u"helpCloseButton"_qs)->isVisible());
        } else if (screen == u"settings: dialog") {
            QMetaObject::invokeMethod(object("sessionNotRememberedDialog"), "open");
            QTRY_VERIFY(object("sessionNotRememberedDialog")->property("opened").toBool());
        } else if (screen.startsWith(u"settings: ")) {
            // Maps the screen text to the row to press and the page that has to appear: "settings:
            // log page" clicks "logsRow" and waits for "logScreen".
            const QHash<QString, std::pair<QString, QString>> pages {
                { u"settings: security page"_qs, { u"appLockRow"_qs, u"securitySettingsScreen"_qs } },
                { u"settings: licences page"_qs, { u"licensesRow"_qs, u"licensesScreen"_qs } },
                { u"settings: log page"_qs, { u"logsRow"_qs, u"logScreen"_qs } },
            };
            // A mistyped "settings: ..." row fails here. Without this it would look up an empty
            // name. The plain "settings" and "settings narrow" do not reach this branch, as they
            // lack the colon.
            QVERIFY2(pages.contains(screen), qPrintable(screen));
            click(pages.value(screen).first);
            QTRY_VERIFY(item(pages.value(screen).second) && item(pages.value(screen).second)->isVisible());
            QTRY_VERIFY(!item(u"appSettingsScreen"_qs)->isVisible());
        }
    }

    // Whether keyboard focus on `target` shows: the picture around it differs from the one
    // without the focus, and the control lies inside the window and inside the view that holds it.
    bool focusMarkShows(QQuickItem *target, QString *why)
    {
        const QRectF scene = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
        QRectF viewport(QPointF(0, 0), m_window->size());
        // Inside a scrolling view the visible area is the part of that view that lies in the
        // window. A control scrolled out of the view fails even if its coordinates are still
        // within the window.
        if (QQuickItem *view = nearestFlickable(target)) {
            viewport &= view->mapRectToScene(view->boundingRect());
        }
        // One pixel of slack on each side absorbs fractional positions: in a window 650 high a
        // control may end at 651, but not at 652.
        if (!viewport.adjusted(-1, -1, 1, 1).contains(scene)) {
            QDebug(why).nospace() << "off screen: " << scene << " outside " << viewport;
            return false;
        }
        // Six pixels more on each side take in a ring drawn outside the control, cut off at the
        // window's edge. A control of 40 by 20 at (10, 3) gives 52 by 32 at (4, -3), and after the
        // cut 52 by 29 at (4, 0).
        const QRect around
            = scene.toAlignedRect().adjusted(-6, -6, 6, 6) & QRect(QPoint(0, 0), m_window->size());
        const QImage focused = m_window->grabWindow().copy(around);
        target->setFocus(false);
        const QImage plain = m_window->grabWindow().copy(around);
        // Puts the focus back before the pictures are compared, so it is restored on failure too.
        // The Tab reason matters: controls draw their keyboard mark for it, and the next step()
        // has to go on from this item.
        target->forceActiveFocus(Qt::TabFocusReason);
        if (focused == plain) {
            *why = u"no visible focus mark"_qs;
            return false;
        }
        return true;
    }

    // Tab (or Shift+Tab) once, then the name of what has the focus and whether its focus shows.
    QString step(Qt::Key key = Qt::Key_Tab)
    {
        // Shift+Tab reaches an application as Key_Backtab with Shift held, and the event is built
        // the same way here.
        QTest::keyClick(m_window, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QQuickItem *focused = m_window->activeFocusItem();
        if (!focused) {
            return u"(nothing)"_qs;
        }
        QString why;
        if (!focusMarkShows(focused, &why)) {
            // A stop that fails carries its reason after ": ". Such a text equals no plain object
            // name in an expected order, and tabReachesEveryControl() filters for that separator.
            return describe(focused) + u": "_qs + why;
        }
        return focused->objectName().isEmpty() ? describe(focused) : focused->objectName();
    }

private Q_SLOTS:
    void initTestCase() { UserAgent::init(); }

    void init()
    {
        // Comes before the locale, tunnel and lock models, since each of them is built on its
        // preferences. The scripted service and the surroundings likewise precede the account,
        // which needs the base URL and the stores.
        m_ui = std::make_unique<UiHarness>();
        m_service = std::make_unique<harness::ScriptedService>();
        m_env = std::make_unique<harness::Surroundings>();
        m_account = std::make_unique<AccountProvider>(m_env->preferences, m_env->secure,
                                                      m_env->options(m_service->baseUrl()));
        m_api = std::make_unique<AccountApi>(*m_account);
        m_catalogue = std::make_unique<LocationCatalogue>(*m_account);
        m_secure = std::make_unique<MemorySecureStore>();
        // The system languages are fixed to en-US, so that the English names expected from the
        // power button do not depend on the machine that runs the test.
        m_locale
            = std::make_unique<LocaleProvider>(m_ui->preferences, [] { return QStringList { u"en-US"_qs }; });
        m_engine = std::make_unique<FakeEngineBridge>();
        TunnelProvider::Timing timing;
        // An hour puts the first ping far beyond the length of a test, so no ping comes in between
        // the state changes that are checked.
        timing.firstPingDelay = std::chrono::hours(1);
        // The tunnel gets the fake engine as a bare pointer, so m_engine has to live longer than
        // m_tunnel. The resolver answers true at once, without looking anything up.
        m_tunnel = std::make_unique<TunnelProvider>(
            m_ui->preferences, *m_secure,
            TunnelProvider::Options { .engine = m_engine.get(),
                                      .timing = timing,
                                      .resolver = []() -> QCoro::Task<bool> { co_return true; } });
        waitBlocking(m_tunnel->loadConfig());
        m_lock = std::make_unique<LockProvider>(m_ui->preferences, *m_secure, nullptr);
        waitBlocking(m_lock->load());
        // The registry receives plain pointers to this run's models and does not take them over;
        // they remain owned by the fixture. This happens before a test loads its window.
        ModelRegistry &registry = ModelRegistry::instance();
        registry.provide(m_locale.get());
        registry.provide(m_tunnel.get());
        registry.provide(m_account.get());
        registry.provide(m_api.get());
        registry.provide(m_catalogue.get());
        registry.provide(m_lock.get());
        waitBlocking(m_account->load());
    }

    void cleanup()
    {
        // The holds are lifted first, so that a later start or stop during the teardown does not
        // wait for a release that no test will give any more.
        m_engine->holdStart = false;
        m_engine->holdStop = false;
        m_window = nullptr;
        // The window goes before the models, so its bindings do not look at objects that are
        // already destroyed.
        m_ui.reset();
        // The "connecting" row of the power button test ends with a start still held. It is let go
        // here, while both the tunnel and the engine exist.
        if (m_tunnel->state() == State::Connecting) {
            m_engine->releaseStart();
        }
        // Users go before what they use: the tunnel before the engine, the API and the catalogue
        // before the account, the tunnel and the lock before the secure store, and the account
        // before its surroundings and the service.
        m_tunnel.reset();
        m_lock.reset();
        m_engine.reset();
        m_locale.reset();
        m_catalogue.reset();
        m_api.reset();
        m_account.reset();
        m_secure.reset();
        m_env.reset();
        m_service.reset();
    }

    // Every control of a screen is named in the accessibility tree, with a role that says what it
    // is; every item Tab stops at is exposed with such a role. `expected` are controls the walk
    // must meet (a name ending in * stands for any name that starts so).
    void everyControlIsNamed_data()
    {
        // The screen text is what show() takes apart. The expected names are object names, and the
        // list is a minimum: further controls on the screen are fine as long as they are named
        // too.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("sign in") << u"sign in"_qs
                                 << QStringList { u"login-email"_qs, u"revealButton"_qs, u"login-submit"_qs,
                                                  u"method-qr"_qs, u"method-passphrase"_qs };
        QTest::newRow("sign up") << u"sign up"_qs
                                 << QStringList { u"signup-email"_qs, u"signup-submit"_qs,
                                                  u"method-passphrase-signup"_qs };
        QTest::newRow("QR sign-in page") << u"sign in: QR page"_qs << QStringList { u"backButton"_qs };
        QTest::newRow("passphrase sign-in page")
            << u"sign in: passphrase page"_qs << QStringList { u"backButton"_qs };
        QTest::newRow("passphrase sign-up page")
            << u"sign up: passphrase page"_qs << QStringList { u"backButton"_qs };
        QTest::newRow("connect, wide")
            << u"connect"_qs
            << QStringList { u"railTab0"_qs,    u"railTab3"_qs,   u"scanQrButton"_qs, u"setupWizardButton"_qs,
                             u"powerButton"_qs, u"inviteChip"_qs, u"locationChip"_qs };
        QTest::newRow("connect, narrow")
            << u"connect narrow"_qs << QStringList { u"bottomTab0"_qs, u"bottomTab3"_qs, u"powerButton"_qs };
        QTest::newRow("connect, kill switch warning")
            << u"connect kill switch"_qs << QStringList { u"whatDoesItMean"_qs, u"disableTemporarily"_qs };
        QTest::newRow("settings") << u"settings"_qs
                                  << QStringList {
                                         u"vpnModeRow"_qs,    u"autoConnectRow"_qs,      u"autostartRow"_qs,
                                         u"killSwitchRow"_qs, u"systemKillSwitchRow"_qs, u"appLockRow"_qs,
                                         u"themeRow"_qs,      u"languageRow"_qs,         u"fingerprintRow"_qs,
                                         u"speedTestRow"_qs,  u"updateRow"_qs,           u"logsRow"_qs,
                                         u"licensesRow"_qs,   u"helpButton"_qs
                                     };
        QTest::newRow("settings, narrow")
            << u"settings narrow"_qs << QStringList { u"bottomTab3"_qs, u"themeRow"_qs };
        QTest::newRow("theme picker") << u"settings: theme picker"_qs << QStringList { u"themeChoice-*"_qs };
        QTest::newRow("language picker")
            << u"settings: language picker"_qs
            << QStringList { u"languageChoice-system"_qs, u"languageChoice-ru"_qs };
        QTest::newRow("fingerprint picker")
            << u"settings: fingerprint picker"_qs << QStringList { u"fingerprintChoice-auto"_qs };
        QTest::newRow("DNS picker") << u"settings: DNS picker"_qs
                                    << QStringList { u"dnsPreset_*"_qs, u"dnsCustomField"_qs,
                                                     u"dnsCustomConfirm"_qs };
        QTest::newRow("help sheet") << u"settings: help sheet"_qs << QStringList { u"helpCloseButton"_qs };
        QTest::newRow("dialog") << u"settings: dialog"_qs << QStringList { u"noButton"_qs };
        QTest::newRow("security page") << u"settings: security page"_qs << QStringList { u"backButton"_qs };
        QTest::newRow("licences page") << u"settings: licences page"_qs << QStringList { u"backButton"_qs };
        QTest::newRow("log page") << u"settings: log page"_qs << QStringList { u"backButton"_qs };
    }

    void everyControlIsNamed()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, expected);
        show(screen);
        if (QTest::currentTestFailed()) {
            return;
        }
        const Walk found = walkWindow(m_window);
        // Judged first, over all interactive nodes of the screen, whether or not they are
        // expected. The message lists the full paths, so one run shows every gap of the screen.
        QVERIFY2(found.nameless.isEmpty(),
                 qPrintable(u"controls without a name:\n  "_qs + found.nameless.join(u"\n  "_qs)));

        QStringList missing;
        for (const QString &name : expected) {
            // "themeChoice-*" loses its star and then matches any key that starts with
            // "themeChoice-"; one match is enough. Other entries need the exact name. The keys
            // come from named controls only, so an expected control without an accessible name
            // would be missing here too.
            const bool met = name.endsWith(u'*')
                ? std::any_of(found.names.keyBegin(), found.names.keyEnd(),
                              [&](const QString &key) { return key.startsWith(name.chopped(1)); })
                : found.names.contains(name);
            if (!met) {
                missing.append(name);
            }
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(u"not exposed as a named control: "_qs + missing.join(u", "_qs)));

        // The check from the other side: items that take the Tab focus are gathered from the
        // visual tree and looked up among the exposed objects. A custom item that accepts Tab but
        // has no control's role shows up only this way.
        QList<std::pair<QQuickItem *, QString>> stops;
        tabStops(m_window->contentItem(), describe(m_window), stops);
        QStringList unexposed;
        for (const auto &[stop, path] : stops) {
            if (!found.exposed.contains(stop)) {
                unexposed.append(path);
            }
        }
        QVERIFY2(unexposed.isEmpty(),
                 qPrintable(u"Tab stops without a control's role:\n  "_qs + unexposed.join(u"\n  "_qs)));
    }

    // A password field is named by its label like any other field (Qt Quick alone leaves it
    // nameless) and stays a password edit whose text interface never gives out what was typed, with
    // the password hidden and after a show/hide round trip.
    void passwordFieldIsNamedAndKeepsItsSecret()
    {
        showLogin();
        QQuickItem *field = item(u"login-password"_qs);
        QVERIFY(field);
        // Set through the property rather than typed, so the checks do not depend on key handling.
        // The searches below look for a fragment of it, which means that an answer hiding only
        // part of the text fails as well.
        const QString typed = u"planted-Secret-93"_qs;
        field->setProperty("text", typed);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
        QVERIFY(node);
        // Two passes over the same checks: the first with the password hidden from the start,
        // ending in a show/hide round trip, the second after that trip. The same interface is used
        // throughout, so it has to follow the field's changes.
        for (bool revealedOnce : { false, true }) {
            QCOMPARE(node->role(), QAccessible::EditableText);
            QVERIFY(node->state().passwordEdit);
            QCOMPARE(node->text(QAccessible::Name), field->property("label").toString());
            QVERIFY(!node->text(QAccessible::Name).isEmpty());
            QVERIFY(!node->text(QAccessible::Value).contains(u"Secret"_qs));
            QAccessibleTextInterface *text = node->textInterface();
            QVERIFY(text);
            // The text interface is asked separately from the Value text, as a screen reader can
            // read a field through either.
            QVERIFY(!text->text(0, text->characterCount()).contains(u"Secret"_qs));
            if (!revealedOnce) {
                field->setProperty("revealed", true);
                // While the password is shown the field reports itself as an ordinary edit, and
                // its name must not change with that.
                QVERIFY(!node->state().passwordEdit);
                QCOMPARE(node->text(QAccessible::Name), field->property("label").toString());
                field->setProperty("revealed", false);
            }
        }
        const Walk found = walkWindow(m_window);
        // The walk sees the field through the window's tree, not by a direct query, and must meet
        // exactly one password field on the sign-in form.
        QCOMPARE(found.passwords.size(), 1);
    }

    // The power button's name says what a press will do; its description is the tunnel's state.
    void powerButtonSaysWhatItDoes_data()
    {
        // One row per state of the tunnel, plus the case without a server, where a press leads to
        // the choice of a location. While disconnecting the name is already "Connect".
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("name");
        QTest::newRow("no server") << u"no server"_qs << u"Choose location"_qs;
        QTest::newRow("disconnected") << u"disconnected"_qs << u"Connect"_qs;
        QTest::newRow("connecting") << u"connecting"_qs << u"Cancel"_qs;
        QTest::newRow("connected") << u"connected"_qs << u"Disconnect"_qs;
        QTest::newRow("disconnecting") << u"disconnecting"_qs << u"Connect"_qs;
        QTest::newRow("failed") << u"failed"_qs << u"Connect"_qs;
    }

    void powerButtonSaysWhatItDoes()
    {
        QFETCH(QString, situation);
        QFETCH(QString, name);
        if (situation != u"no server") {
            addConfig();
        }
        // Loaded before the tunnel changes state, so the button has to follow the change while it
        // is on screen and not just start out with the right name.
        m_window = m_ui->load(u"qrc:/harness/MainScreenHarness.qml"_qs);
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QQuickItem *power = item(u"powerButton"_qs);
        QVERIFY(power);

        if (situation == u"connecting") {
            // With the start held the tunnel stays in Connecting. The call is therefore not waited
            // for, as it would not finish; the state is polled instead.
            m_engine->holdStart = true;
            m_tunnel->connect();
            QTRY_COMPARE(m_tunnel->state(), State::Connecting);
        } else if (situation == u"connected" || situation == u"disconnecting") {
            waitBlocking(m_tunnel->connect());
            QCOMPARE(m_tunnel->state(), State::Connected);
            if (situation == u"disconnecting") {
                // The hold is set after the connection is up and before disconnect(), so that the
                // tunnel stops halfway and remains in Disconnecting while the name is read.
                m_engine->holdStop = true;
                m_tunnel->disconnect();
                QTRY_COMPARE(m_tunnel->state(), State::Disconnecting);
            }
        } else if (situation == u"failed") {
            // A text as the start's result makes the fake engine refuse, and the tunnel ends in
            // Error. Here waiting is possible, since nothing is held.
            m_engine->startResult = u"handshake refused"_qs;
            waitBlocking(m_tunnel->connect());
            QCOMPARE(m_tunnel->state(), State::Error);
        }
        activateAccessibility();
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(power);
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Button);
        // Polled, because the name may follow the state a little later. The description is
        // compared with the status text on the screen, so the two cannot drift apart.
        QTRY_COMPARE(node->text(QAccessible::Name), name);
        QCOMPARE(node->text(QAccessible::Description),
                 find<QObject>(m_window, "statusText")->property("text").toString());

        if (situation == u"disconnecting") {
            // Lets the held stop run to its end, so that the tunnel is at rest before cleanup()
            // destroys it. The held start is dealt with in cleanup() itself.
            m_engine->releaseStop();
            QTRY_COMPARE(m_tunnel->state(), State::Disconnected);
        }
    }

    // Tab and Shift+Tab walk the sign-in form in reading order, each stop drawing its focus.
    void tabOrderOfTheLoginForm_data()
    {
        // Each order is a full round: it begins with the stop after the e-mail field and ends with
        // that field. The Shift+Tab row is the same ring backwards from the same start, so it
        // begins with "loginTabs" and also ends with "login-email".
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("sign in, Tab")
            << u"sign in"_qs << int(Qt::Key_Tab)
            << QStringList { u"login-password"_qs,    u"revealButton"_qs, u"login-submit"_qs, u"method-qr"_qs,
                             u"method-passphrase"_qs, u"loginTabs"_qs,    u"login-email"_qs };
        QTest::newRow("sign in, Shift+Tab")
            << u"sign in"_qs << int(Qt::Key_Backtab)
            << QStringList { u"loginTabs"_qs,    u"method-passphrase"_qs, u"method-qr"_qs,
                             u"login-submit"_qs, u"revealButton"_qs,      u"login-password"_qs,
                             u"login-email"_qs };
        QTest::newRow("sign up, Tab")
            << u"sign up"_qs << int(Qt::Key_Tab)
            << QStringList { u"signup-password"_qs,          u"revealButton"_qs, u"signup-submit"_qs,
                             u"method-passphrase-signup"_qs, u"loginTabs"_qs,    u"signup-email"_qs };
    }

    void tabOrderOfTheLoginForm()
    {
        QFETCH(QString, screen);
        QFETCH(int, key);
        QFETCH(QStringList, order);
        show(screen);
        if (QTest::currentTestFailed()) {
            return;
        }
        // The last entry of the round is also its starting point. The sign-up form gets its focus
        // after the tab change, hence the wait.
        QTRY_COMPARE(m_window->activeFocusItem()->objectName(), order.constLast());
        QStringList visited;
        // As many steps as there are stops, seven for sign-in and six for sign-up. An extra stop
        // shifts the names and a missing one ends the round early, and both break the comparison.
        for (qsizetype i = 0; i < order.size(); ++i) {
            visited.append(step(Qt::Key(key)));
        }
        QCOMPARE(visited, order);
    }

    // On the main screens Tab reaches every control (and comes round again), each one shown with
    // its focus mark inside the window, scrolled into view where the page scrolls.
    void tabReachesEveryControl_data()
    {
        // The expected names are a selection and their order plays no part, unlike in the test of
        // the sign-in form.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("connect, wide")
            << u"connect"_qs
            << QStringList { u"railTab0"_qs,    u"railTab3"_qs,   u"scanQrButton"_qs, u"setupWizardButton"_qs,
                             u"powerButton"_qs, u"inviteChip"_qs, u"locationChip"_qs };
        QTest::newRow("connect, narrow")
            << u"connect narrow"_qs
            << QStringList { u"powerButton"_qs, u"locationChip"_qs, u"bottomTab3"_qs };
        QTest::newRow("settings") << u"settings"_qs
                                  << QStringList {
                                         u"railTab3"_qs,       u"vpnModeRow"_qs, u"helpButton"_qs,
                                         u"killSwitchRow"_qs,  u"themeRow"_qs,   u"languageRow"_qs,
                                         u"fingerprintRow"_qs, u"updateRow"_qs,  u"licensesRow"_qs
                                     };
        QTest::newRow("settings, narrow")
            << u"settings narrow"_qs << QStringList { u"vpnModeRow"_qs, u"licensesRow"_qs, u"bottomTab0"_qs };
    }

    void tabReachesEveryControl()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, expected);
        show(screen);
        if (QTest::currentTestFailed()) {
            return;
        }
        // Wherever the focus was before, the first stop is taken as the start of the round, and
        // the round is over when step() returns the same text again.
        const QString first = step();
        QStringList visited { first };
        // The limit ends the loop if the focus never comes back to the first stop, for instance
        // because a control swallows Tab. Expected names that were not reached by then are
        // reported below.
        for (int i = 0; i < 120; ++i) {
            const QString next = step();
            if (next == first) {
                break;
            }
            visited.append(next);
        }
        // Picks out the stops that step() marked with a reason, either lying outside the view or
        // drawn the same with and without focus.
        const QStringList unmarked = visited.filter(u": "_qs);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(u"\n"_qs)));
        QStringList missing;
        for (const QString &name : expected) {
            if (!visited.contains(name)) {
                missing.append(name);
            }
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(u"not reached: "_qs + missing.join(u", "_qs) + u"\nvisited: "_qs
                            + visited.join(u", "_qs)));
    }

    // Space, Return and the keypad's Enter press the focused button, whatever kind it is.
    void keysPressTheFocusedButton_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Key and modifier travel as int and are cast back in the test. The keypad's Enter is a
        // key of its own, Key_Enter with the keypad modifier, and not Key_Return.
        const int none = Qt::NoModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("power button, Space")
            << u"connect"_qs << u"powerButton"_qs << int(Qt::Key_Space) << none;
        QTest::newRow("power button, Return")
            << u"connect"_qs << u"powerButton"_qs << int(Qt::Key_Return) << none;
        QTest::newRow("power button, keypad Enter")
            << u"connect"_qs << u"powerButton"_qs << int(Qt::Key_Enter) << keypad;
        QTest::newRow("rail tab, Return") << u"connect"_qs << u"railTab3"_qs << int(Qt::Key_Return) << none;
        QTest::newRow("bottom tab, Space")
            << u"connect narrow"_qs << u"bottomTab3"_qs << int(Qt::Key_Space) << none;
        QTest::newRow("switch row, Return")
            << u"settings"_qs << u"killSwitchRow"_qs << int(Qt::Key_Return) << none;
        QTest::newRow("switch row, Space")
            << u"settings"_qs << u"killSwitchRow"_qs << int(Qt::Key_Space) << none;
        QTest::newRow("value row, Enter") << u"settings"_qs << u"themeRow"_qs << int(Qt::Key_Enter) << keypad;
        QTest::newRow("navigation row, Return")
            << u"settings"_qs << u"licensesRow"_qs << int(Qt::Key_Return) << none;
        QTest::newRow("sign-in button, Return")
            << u"sign in"_qs << u"login-submit"_qs << int(Qt::Key_Return) << none;
        QTest::newRow("method cell, Space")
            << u"sign in"_qs << u"method-passphrase"_qs << int(Qt::Key_Space) << none;
        QTest::newRow("show password, Return")
            << u"sign in"_qs << u"revealButton"_qs << int(Qt::Key_Return) << none;
    }

    void keysPressTheFocusedButton()
    {
        QFETCH(QString, screen);
        QFETCH(QString, target);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        show(screen);
        if (QTest::currentTestFailed()) {
            return;
        }
        QQuickItem *button = item(target);
        QVERIFY(button);
        // Attached before the key goes down, so that a click given on the press is counted as well
        // as one on the release.
        QSignalSpy clicked(button, SIGNAL(clicked()));
        const bool killSwitchBefore = m_tunnel->settings().killSwitch();
        button->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(button->hasActiveFocus());

        QTest::keyPress(m_window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Press and release are sent apart to look at the button in between. A control that has
        // already clicked on the press passes without the pressed look.
        QVERIFY2(button->property("pressed").toBool() || !clicked.isEmpty(),
                 "no pressed look while the key is down");
        QTest::keyRelease(m_window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked.count(), 1);

        // What the press did, read from the models and the window.
        if (target == u"powerButton") {
            QTRY_VERIFY(m_engine->startCalls == 1);
        } else if (target.startsWith(u"railTab") || target.startsWith(u"bottomTab")) {
            // The rows for tabs both aim at tab 3 while show() starts them on tab 0, so the value
            // 3 can only come from the press.
            QTRY_COMPARE(object("mainNav")->property("currentTab").toInt(), 3);
        } else if (target == u"killSwitchRow") {
            // Compared with the value read before the press, so the check does not rely on the
            // setting's default.
            QTRY_COMPARE(m_tunnel->settings().killSwitch(), !killSwitchBefore);
        } else if (target == u"themeRow") {
            QTRY_VERIFY(object("themeSheet")->property("opened").toBool());
        } else if (target == u"licensesRow") {
            QTRY_VERIFY(item(u"licensesScreen"_qs));
        } else if (target == u"login-submit") {
            // The form was left empty, so pressing submit has to end in the e-mail field's error
            // instead of a sign-in.
            QTRY_COMPARE(item(u"login-email"_qs)->property("errorText").toString(), u"invalid"_qs);
        } else if (target == u"method-passphrase") {
            QTRY_VERIFY(!item(u"loginScreen"_qs)->isVisible());
        } else if (target == u"revealButton") {
            // The reveal button sits somewhere inside its password field. Climbing to the first
            // ancestor with a "revealed" property finds that field without knowing how many layers
            // lie between.
            QQuickItem *field = button->parentItem();
            while (field && field->metaObject()->indexOfProperty("revealed") < 0) {
                field = field->parentItem();
            }
            QVERIFY(field);
            QTRY_VERIFY(field->property("revealed").toBool());
        }
    }

    // The edges of Return as a button's key: a held key clicks once; a press that went to a text
    // field (which moved the focus to a button) does not click that button on release; with Ctrl
    // the key is not a press.
    void returnKeyEdges_data()
    {
        // The edge chooses the key sequence in the test, and the number is what the window's own
        // counter must show afterwards.
        QTest::addColumn<QString>("edge");
        QTest::addColumn<int>("clicks");
        QTest::newRow("held with repeats") << u"held"_qs << 1;
        QTest::newRow("press went to the text field") << u"from field"_qs << 0;
        QTest::newRow("Ctrl+Return") << u"ctrl"_qs << 0;
        QTest::newRow("disabled button") << u"disabled"_qs << 0;
    }

    void returnKeyEdges()
    {
        QFETCH(QString, edge);
        QFETCH(int, clicks);
        QQmlComponent component(&m_ui->engine);
        // A small window of its own, so that the focus can be handed on at a precise moment: the
        // text field moves it to the button in onAccepted, which comes with the press of Return
        // and before its release.
        component.setData(R"(
            import QtQuick
            import QtQuick.Controls.Material
            import Quorvi
            AppWindow {
                id: w
                width: 300; height: 200; visible: true
                property int clicks: 0
                Column {
                    TextField { objectName: "field"; onAccepted: button.forceActiveFocus(Qt.TabFocusReason) }
                    FilledButton { id: button; objectName: "button"; text: "Go"; onClicked: w.clicks++ }
                }
            })",
                          QUrl(u"qrc:/test/Edges.qml"_qs));
        // Owns the window for the length of this test, unlike the other tests, whose windows
        // belong to m_ui.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        m_window = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QQuickItem *field = item(u"field"_qs);
        QQuickItem *button = item(u"button"_qs);

        if (edge == u"from field") {
            field->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyPress(m_window, Qt::Key_Return);
            QVERIFY(button->hasActiveFocus()); // the field accepted and handed on the focus
            // The release arrives at the button, which never saw the press. The counter has to
            // stay at 0.
            QTest::keyRelease(m_window, Qt::Key_Return);
        } else if (edge == u"held") {
            button->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyPress(m_window, Qt::Key_Return);
            for (int i = 0; i < 3; ++i) {
                // Built by hand to set the auto-repeat flag, the last argument, which a held key
                // carries. With the first press that makes four presses and one release, and a
                // single click is expected.
                QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_qs, true);
                QCoreApplication::sendEvent(m_window, &repeat);
            }
            QTest::keyRelease(m_window, Qt::Key_Return);
        } else if (edge == u"ctrl") {
            button->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(m_window, Qt::Key_Return, Qt::ControlModifier);
        } else if (edge == u"disabled") {
            // The focus is given while the button is still enabled, and then the button is
            // disabled, as it happens when a form locks itself under the user's hands.
            button->forceActiveFocus(Qt::TabFocusReason);
            button->setEnabled(false);
            QTest::keyClick(m_window, Qt::Key_Return);
        }
        QCOMPARE(root->property("clicks").toInt(), clicks);
        // The window dies with `root` at the end of this method, so the pointer is cleared first.
        m_window = nullptr;
    }

    // Escape closes a sheet or a dialog (a dialog answers no) and leaves a page opened on a tab; the
    // focus goes back to the control that opened it, still drawn as keyboard focus.
    void escapeCloses_data()
    {
        // `opener` is the control that gets the focus and the key, `opened` the popup or page that
        // must appear. Both kinds share one test, which tells them apart at run time.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("opened");
        QTest::newRow("theme picker") << u"settings"_qs << u"themeRow"_qs << u"themeSheet"_qs;
        QTest::newRow("language picker") << u"settings"_qs << u"languageRow"_qs << u"languageSheet"_qs;
        QTest::newRow("help sheet") << u"settings"_qs << u"helpButton"_qs << u"helpSheet"_qs;
        QTest::newRow("kill switch dialog")
            << u"connect kill switch"_qs << u"disableTemporarily"_qs << u"killSwitchConfirmDialog"_qs;
        QTest::newRow("licences page") << u"settings"_qs << u"licensesRow"_qs << u"licensesScreen"_qs;
    }

    void escapeCloses()
    {
        QFETCH(QString, screen);
        QFETCH(QString, opener);
        QFETCH(QString, opened);
        show(screen);
        if (QTest::currentTestFailed()) {
            return;
        }
        QQuickItem *button = item(opener);
        QVERIFY(button);
        // Given as keyboard focus, because the end of the test asks for the same keyboard mark
        // when the focus returns.
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window, Qt::Key_Return);

        // An object with an "opened" property is a popup. Pages lack it, and a page that does not
        // exist yet gives null here; both go to the other branch, which waits for the page.
        if (QObject *popup = find<QObject>(m_window, qPrintable(opened));
            popup && popup->metaObject()->indexOfProperty("opened") >= 0) {
            QTRY_VERIFY(popup->property("opened").toBool());
            // A dialog is recognised by its rejected() signal, which plain sheets do not have. The
            // spy is made only for dialogs and before Escape is sent, so the answer is not missed.
            const bool dialog = popup->metaObject()->indexOfSignal("rejected()") >= 0;
            std::unique_ptr<QSignalSpy> rejected;
            if (dialog) {
                rejected = std::make_unique<QSignalSpy>(popup, SIGNAL(rejected()));
            }
            // The keyboard is inside the popup now, on a control drawn as focused.
            QQuickItem *popupItem = popup->property("contentItem").value<QQuickItem *>()->parentItem();
            QQuickItem *inside = m_window->activeFocusItem();
            QVERIFY(inside);
            QVERIFY2(popupItem->isAncestorOf(inside), qPrintable(describe(inside)));
            QVERIFY2(inside->property("visualFocus").toBool(), qPrintable(describe(inside)));
            if (dialog) {
                QCOMPARE(inside->objectName(), u"noButton"_qs); // the answer that changes nothing
            }

            QTest::keyClick(m_window, Qt::Key_Escape);
            // A popup stays visible until its exit transition is over, so this waits for the real
            // end and not for the start of the closing.
            QTRY_VERIFY(!popup->property("visible").toBool());
            if (dialog) {
                QCOMPARE(rejected->count(), 1);
            }
        } else {
            QTRY_VERIFY(item(opened) && item(opened)->isVisible());
            // The opener being hidden shows that the page change is complete; before that the
            // focus may not have moved to the page.
            QTRY_VERIFY(!button->isVisible());
            QQuickItem *page = item(opened);
            QVERIFY2(page->hasActiveFocus(), qPrintable(describe(m_window->activeFocusItem())));
            QTest::keyClick(m_window, Qt::Key_Escape);
            // The page has to be gone from the tree, not merely hidden.
            QTRY_VERIFY(!item(opened));
        }
        QTRY_VERIFY2(button->hasActiveFocus(), qPrintable(describe(m_window->activeFocusItem())));
        // Holding the focus is not enough: Qt Quick Controls sets "visualFocus" only for focus
        // gained by the keyboard, so a plain forceActiveFocus() on closing would leave the opener
        // without its mark.
        QTRY_VERIFY_WITH_TIMEOUT(button->property("visualFocus").toBool(), 1000);
    }
};

// The Q_OBJECT class is defined in a .cpp, so the code that moc generates for it is included after
// the main function.
QTEST_MAIN(TestAccessibilityWalk)
#include "tst_accessibility_walk.moc"
