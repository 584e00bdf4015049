#include "quorvi_app.h"

#include "account/account_provider.h"
#include "account/account_tunnel_link.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/preferences.h"
#include "core/secure_store.h"
#include "desktop/desktop_shell.h"
#include "desktop/desktop_ui.h"
#include "desktop/instance_channel.h"
#include "theme/theme_provider.h"
#include "tunnel/split_tunnel_provider.h"
#include "tunnel/tunnel_provider.h"
#include "tunnel/speed_test_service.h"
#include "engine/quorvi_bridge.h"
#include "core/clock.h"
#include "l10n/locale_provider.h"
#include "lock/app_lifecycle.h"
#include "lock/lock_provider.h"
#include "policy/policy_provider.h"
#include "support/client_error_reporter.h"
#include "ui/components/password_field_accessible.h"
#include "ui/fonts.h"
#include "ui/model_registry.h"
#include "update/update_provider.h"

namespace quorvi {

namespace {
const Log log(lcApp, u"QuorviApp: ");

// Starts a load that nobody awaits; a failure is logged.
QCoro::Task<> startLoad(QCoro::Task<> load, QString what)
{
    try {
        co_await load;
    } catch (...) {
        log(what + QStringLiteral(" failed: ") + describeException(std::current_exception()));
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
    // The link and the reporter go before the models they join.
    if (m_tunnel) {
        m_tunnel->setOnConnectError({});
    }
    m_errorReporter.reset();
    m_accountLink.reset();
}

bool QuorviApp::start()
{
    // The models of the whole run, in the start-up order; their loads are not awaited.
    m_tunnel = std::make_unique<TunnelProvider>(*m_preferences, *m_secureStore);
    m_desktop = std::make_unique<desktop::DesktopShell>(*m_preferences, *m_tunnel);
    auto tunnelLoad = m_desktop->followTunnelLoad(m_tunnel->loadConfig());
    startLoad(std::move(tunnelLoad), QStringLiteral("loading the tunnel configuration"));
    m_splitTunnel = std::make_unique<SplitTunnelProvider>(*m_preferences);
    m_splitTunnel->loadRules();
    m_lifecycle = std::make_unique<AppLifecycle>();
    m_lifecycle->watchApplication();
    m_lifecycle->watchSystemEvents(SystemEventService::instance());
    m_lock = std::make_unique<LockProvider>(*m_preferences, *m_secureStore, m_lifecycle.get());
    startLoad(m_lock->load(), QStringLiteral("loading the app lock"));
    m_tunnel->setSplitTunnel(m_splitTunnel.get());
    m_tunnel->setLock(m_lock.get());
    m_tunnel->bindSystemEvents();

    // Where the window finds them.
    ModelRegistry &registry = ModelRegistry::instance();
    registry.provide(m_tunnel.get());
    registry.provide(m_splitTunnel.get());
    // The desktop integration: links handed over wait for the list and the lock.
    m_desktop->setLock(m_lock.get());
    m_desktop->serveInstance(std::move(m_instance.server));
    if (m_instance.link) {
        m_desktop->importLink(*m_instance.link);
    }
    registry.provide(m_desktop->ui());
    // Created when the window first asks for it; it lives as long as the root.
    registry.provideLazily<ThemeProvider>([this] { return new ThemeProvider(*m_preferences, this); });
    registry.provideLazily<AccountProvider>([this] {
        auto *account = new AccountProvider(*m_preferences, *m_secureStore, this);
        auto accountLoad = account->load();
        startLoad(std::move(accountLoad), QStringLiteral("loading the account"));
        m_accountLink = std::make_unique<AccountTunnelLink>(*account, *m_tunnel);
        // No account work behind the lock screen (nor before the lock knows whether it is locked).
        const auto suspend = [this] {
            m_accountLink->setSuspended(!m_lock->loaded() || (m_lock->hasPin() && m_lock->locked()));
        };
        for (auto signal : {&LockProvider::loadedChanged, &LockProvider::hasPinChanged, &LockProvider::lockedChanged}) {
            QObject::connect(m_lock.get(), signal, m_accountLink.get(), suspend);
        }
        suspend();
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
        m_tunnel->setOnConnectError([this](const QString &error, std::optional<QString> server, std::optional<QString> sni) {
            m_errorReporter->report(error, std::move(server), std::move(sni));
        });
        return account;
    });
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
        policy->attachAccount(ModelRegistry::instance().get<AccountProvider>());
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

    loadApplicationFonts();
    qml::installPasswordFieldAccessible();

    // The QML module lives at the root of the resources (:/Quorvi/qmldir).
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    m_engine.load(QUrl(QStringLiteral("qrc:/Quorvi/Main.qml")));
    m_lifecycle->watchWindow(qobject_cast<QWindow *>(m_engine.rootObjects().value(0)));
    m_desktop->attachWindow(qobject_cast<QWindow *>(m_engine.rootObjects().value(0)));
    return !m_engine.rootObjects().isEmpty();
}

} // namespace quorvi
