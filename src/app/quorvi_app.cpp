#include "quorvi_app.h"

#include "account/account_api.h"
#include "account/account_provider.h"
#include "account/account_tunnel_link.h"
#include "account/location_catalogue.h"
#include "account/location_choice.h"
#include "core/clock.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"
#include "core/secure_store.h"
#include "desktop/desktop_shell.h"
#include "desktop/desktop_ui.h"
#include "desktop/instance_channel.h"
#include "desktop/link_imports.h"
#include "engine/quorvi_bridge.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "platform/app_lifecycle.h"
#include "platform/network_watcher.h"
#include "platform/system_event_service.h"
#include "policy/policy_provider.h"
#include "startup_probe.h"
#include "support/client_error_reporter.h"
#include "theme/theme_provider.h"
#include "tunnel/speed_test_service.h"
#include "tunnel/split_tunnel_provider.h"
#include "tunnel/trusted_networks.h"
#include "tunnel/tunnel_provider.h"
#include "ui/components/password_field_accessible.h"
#include "ui/fonts.h"
#include "ui/import_paths.h"
#include "ui/model_registry.h"
#include "update/update_provider.h"

#include <QFont>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTimer>

namespace quorvi {

namespace {
const Log log(lcApp, u"QuorviApp: ");

// The latest moment after the window's creation at which the system's notifications are listened
// to, drawn or not.
constexpr std::chrono::milliseconds kSystemEventsLatest = std::chrono::seconds(2);

// The fonts the sign-in screen draws: each weight first in the size drawn most (which loads the
// face), then the other sizes. A size missing here is loaded when it is first drawn.
const QList<FontUse> kSignInFonts {
    { false, QFont::Normal, 14 }, { false, QFont::Medium, 14 }, { false, QFont::DemiBold, 14 },
    { false, QFont::Bold, 32 },   { true, QFont::Normal, 24 },  { false, QFont::Normal, 12 },
    { false, QFont::Normal, 13 }, { false, QFont::Normal, 15 }, { false, QFont::Medium, 12 },
    { true, QFont::Normal, 18 },  { true, QFont::Normal, 20 },
};

// Starts a load that nobody awaits; a failure is logged.
QCoro::Task<> startLoad(QCoro::Task<> load, QString what)
{
    try {
        co_await load;
    } catch (...) {
        logWarning(log, what + QStringLiteral(" failed: ") + describeException(std::current_exception()));
    }
}
} // namespace

QuorviApp::QuorviApp()
    : m_preferences(std::make_unique<SettingsPreferences>())
    , m_secureStore(std::make_unique<KeychainSecureStore>())
{
}

QuorviApp::~QuorviApp()
{
    // The link and the reporter go before the models they join (a failed connect meanwhile is
    // reported to nobody).
    m_errorReporter.reset();
    m_trustedNetworks.reset();
    m_accountLink.reset();
}

void QuorviApp::start()
{
    // The window's QML is compiled on the engine's loader thread while this thread creates the
    // models and loads the fonts; the window itself is created from it once both are done. The
    // QML module lives at the root of the resources (:/Quorvi/qmldir).
    addQuorviImportPaths(m_engine);
    m_window = std::make_unique<QQmlComponent>(&m_engine);
    m_window->loadUrl(QUrl(QStringLiteral("qrc:/Quorvi/Main.qml")), QQmlComponent::Asynchronous);

    // The models of the whole run, in the start-up order; their loads are not awaited. The tunnel
    // takes the split-tunnel rules and the lock when it is made, so both exist first; what they
    // read is read in this order still.
    m_splitTunnel = std::make_unique<SplitTunnelProvider>(*m_preferences);
    m_lifecycle = std::make_unique<AppLifecycle>();
    m_lock = std::make_unique<LockProvider>(*m_preferences, *m_secureStore, m_lifecycle.get());
    TunnelProvider::Options tunnelOptions;
    tunnelOptions.splitTunnel = m_splitTunnel.get();
    tunnelOptions.lock = m_lock.get();
    // A failed connect is reported once the account (and with it the reporter) exists.
    tunnelOptions.onConnectError
        = [this](const QString &error, std::optional<QString> server, std::optional<QString> sni) {
              if (m_errorReporter) {
                  m_errorReporter->report(error, std::move(server), std::move(sni));
              }
          };
    m_tunnel = std::make_unique<TunnelProvider>(*m_preferences, *m_secureStore, std::move(tunnelOptions));
    m_desktop = std::make_unique<desktop::DesktopShell>(*m_preferences, *m_tunnel);
    auto tunnelLoad = m_desktop->followTunnelLoad(m_tunnel->loadConfig());
    startLoad(std::move(tunnelLoad), QStringLiteral("loading the tunnel configuration"));
    m_splitTunnel->loadRules();
    m_lifecycle->watchApplication();
    m_lifecycle->watchSystemEvents(SystemEventService::instance());
    startLoad(m_lock->load(), QStringLiteral("loading the app lock"));
    QObject::connect(
        m_lock.get(), &LockProvider::loadedChanged, m_lock.get(), [] { startupMark("lock-loaded"); },
        Qt::SingleShotConnection);
    m_tunnel->bindSystemEvents();

    // Where the window finds them.
    ModelRegistry &registry = ModelRegistry::instance();
    registry.provide(m_tunnel.get());
    registry.provide(m_splitTunnel.get());
    // The desktop integration: links handed over wait for the list and the lock.
    m_desktop->setLock(m_lock.get());
    m_desktop->adoptInstance(std::move(m_instance));
    registry.provide(m_desktop->ui());
    registry.provide(m_desktop->linkImports());
    // Created when first asked for (the start asks for the account, look and language models while
    // the window compiles); each lives as long as the root.
    registry.provideLazily<ThemeProvider>([this] { return new ThemeProvider(*m_preferences, this); });
    registry.provideLazily<AccountProvider>([this] {
        // The account's configuration is fetched for the user's choice of location, and its policy
        // reaches the engine as it arrives (the policy model is made later, on first use).
        auto *locationChoice = new LocationChoice(*m_preferences, this);
        AccountProvider::Options accountOptions;
        accountOptions.rejectionHolds = AccountProvider::engineRejectionCheck(QuorviBridge::instance());
        accountOptions.locationChoice = locationChoice->reader();
        accountOptions.policyHandOver = PolicyProvider::engineHandOver(QuorviBridge::instance());
        auto *account = new AccountProvider(*m_preferences, *m_secureStore, std::move(accountOptions), this);
        locationChoice->attachAccount(account);
        ModelRegistry::instance().provide(locationChoice);
        startupMark("account-created");
        QObject::connect(
            account, &AccountProvider::loadedChanged, account, [] { startupMark("account-loaded"); },
            Qt::SingleShotConnection);
        // The location catalogue follows the account from its start (fetched once signed in).
        ModelRegistry::instance().provide(new LocationCatalogue(*account, this));
        auto accountLoad = account->load();
        startLoad(std::move(accountLoad), QStringLiteral("loading the account"));
        m_accountLink = std::make_unique<AccountTunnelLink>(*account, *m_tunnel);
        // No account work behind the lock screen (nor before the lock knows whether it is locked).
        const auto suspend = [this] {
            m_accountLink->setSuspended(!m_lock->loaded() || (m_lock->hasPin() && m_lock->locked()));
        };
        for (auto signal :
             { &LockProvider::loadedChanged, &LockProvider::hasPinChanged, &LockProvider::lockedChanged }) {
            QObject::connect(m_lock.get(), signal, m_accountLink.get(), suspend);
        }
        suspend();
        // Trusted networks: the tunnel connects by itself on other networks while signed in and
        // not locked.
        m_networkWatcher = platform::createNetworkWatcher();
        m_trustedNetworks = std::make_unique<TrustedNetworks>(*m_preferences, *m_tunnel, *m_networkWatcher);
        const auto followAccess = [this, account] {
            m_trustedNetworks->setSignedIn(account->isSignedIn());
            m_trustedNetworks->setLocked(!m_lock->loaded() || (m_lock->hasPin() && m_lock->locked()));
        };
        QObject::connect(account, &AccountProvider::signedInChanged, m_trustedNetworks.get(), followAccess);
        for (auto signal :
             { &LockProvider::loadedChanged, &LockProvider::hasPinChanged, &LockProvider::lockedChanged }) {
            QObject::connect(m_lock.get(), signal, m_trustedNetworks.get(), followAccess);
        }
        followAccess();
        ModelRegistry::instance().provide(m_trustedNetworks.get());
        m_desktop->setTrustedNetworks(m_trustedNetworks.get());
        // A failed connect is reported to the account service (not awaited; it never delays a
        // connect), without the tunnel configurations' keys.
        m_errorReporter = std::make_unique<ClientErrorReporter>(*account);
        m_errorReporter->setKnownSecrets([this] {
            QStringList keys;
            for (const TunnelConfig &config : m_tunnel->servers().configs()) {
                keys.append(config.psk);
            }
            return keys;
        });
        return account;
    });
    // The account service's operations the pages run, over the account's session.
    registry.provideLazily<AccountApi>(
        [this] { return new AccountApi(*ModelRegistry::instance().get<AccountProvider>(), this); });
    registry.provideLazily<LocaleProvider>([this] {
        auto *locale = new LocaleProvider(*m_preferences, {}, this);
        // A new language retranslates the whole window.
        QObject::connect(locale, &LocaleProvider::languageChanged, &m_engine, &QQmlEngine::retranslate);
        return locale;
    });
    registry.provide(m_lock.get());
    // Traffic rules: created on first use, following the account (its rules live there while
    // signed in).
    registry.provideLazily<PolicyProvider>([this] {
        auto *policy = new PolicyProvider(*m_preferences, this);
        policy->attachAccount(ModelRegistry::instance().get<AccountProvider>(),
                              ModelRegistry::instance().get<AccountApi>());
        return policy;
    });
    // Update offers: made on first use, following the account's service address from then on.
    registry.provideLazily<UpdateProvider>([this] {
        UpdateProvider::Options options;
        options.language = [] {
            auto *locale = ModelRegistry::instance().get<LocaleProvider>();
            return locale ? locale->languageCode() : QStringLiteral("en");
        };
        auto *update = new UpdateProvider(*m_preferences, m_lifecycle.get(), options, this);
        update->attachAccount(ModelRegistry::instance().get<AccountProvider>());
        return update;
    });
    // The speed test's measurements; a run outlives the screen that started it.
    registry.provideLazily<SpeedTestService>([this] {
        return new SpeedTestService(QuorviBridge::instance(), *m_preferences, Clock::system(), {}, this);
    });

    startupMark("models");

    // The window's first view asks for the account model at once. Made before the fonts are added,
    // its stored state is read from the keyring (round trips to another process, which wait for a
    // core on a busy machine) while the fonts are added and the window compiles, so that the first
    // frame already shows the right screen.
    registry.get<AccountProvider>();

    // Then the fonts: they read the system's font list, which the window's QML needs too, only
    // after the loader thread has loaded the QML plugins (which need no fonts). Read here, it is
    // ready by then, and the compile does not wait for it.
    loadApplicationFonts();
    qml::installPasswordFieldAccessible();
    startupMark("fonts");

    // The rest of the start runs one step an event. The engine's loader thread hands work to this
    // thread as it compiles (the QML plugins are initialised here) and waits for it; a long stretch
    // of work here would keep the compile waiting.
    m_requiredSteps = {
        // The look (which asks the desktop for its colour preference over the session bus) and the
        // language, which the window's first bindings ask for: made here, while the window compiles,
        // rather than during its creation.
        [] {
            ModelRegistry::instance().get<ThemeProvider>();
            startupMark("theme-created");
        },
        [] {
            ModelRegistry::instance().get<LocaleProvider>();
            startupMark("locale-created");
        },
    };
    // Then, while the window still compiles, the font engines it draws with are loaded, which its
    // creation would otherwise do.
    m_helpfulSteps = fontCacheWarmUps(kSignInFonts);
    m_helpfulSteps.append([] { startupMark("fonts-warm"); });

    const auto compiled = [this] {
        m_windowCompiled = true;
        startupMark("window-compiled");
        // The window is made by whichever ends last: the compile or the steps.
        if (m_stepsDone) {
            createWindow();
        }
    };
    if (m_window->isLoading()) {
        QObject::connect(m_window.get(), &QQmlComponent::statusChanged, this, compiled,
                         Qt::SingleShotConnection);
    } else {
        compiled();
    }
    QMetaObject::invokeMethod(this, &QuorviApp::runStartSteps, Qt::QueuedConnection);
}

void QuorviApp::runStartSteps()
{
    if (!m_requiredSteps.isEmpty()) {
        const std::function<void()> step = m_requiredSteps.takeFirst();
        step();
    } else if (!m_windowCompiled && !m_helpfulSteps.isEmpty()) {
        const std::function<void()> step = m_helpfulSteps.takeFirst();
        step();
    } else {
        m_helpfulSteps.clear();
        m_stepsDone = true;
        // The window is made by whichever ends last: the compile or the steps.
        if (m_windowCompiled) {
            createWindow();
        }
        return;
    }
    QMetaObject::invokeMethod(this, &QuorviApp::runStartSteps, Qt::QueuedConnection);
}

void QuorviApp::createWindow()
{
    QObject *created = m_window->isReady() ? m_window->create() : nullptr;
    auto *window = qobject_cast<QQuickWindow *>(created);
    if (!window) {
        for (const QQmlError &error : m_window->errors()) {
            logWarning(log, QStringLiteral("the window could not be loaded: ") + error.toString());
        }
        delete created;
        Q_EMIT windowFailed();
        return;
    }
    // Owned by the root: destroyed with it, before the engine.
    m_rootWindow.reset(window);
    startupMark("window-created");
    // What the first frame does not need comes after it: the operating system's sleep and wake
    // notifications (a connection to the system bus, and calls over it). A window that is not
    // drawn (started hidden) gets them a moment later all the same.
    const auto afterFirstFrame = [] { SystemEventService::listenToSystem(); };
    QObject::connect(window, &QQuickWindow::frameSwapped, this, afterFirstFrame, Qt::SingleShotConnection);
    QTimer::singleShot(kSystemEventsLatest, this, afterFirstFrame);
    m_lifecycle->watchWindow(window);
    m_desktop->attachWindow(window);
    Q_EMIT windowCreated(window);
}

} // namespace quorvi
