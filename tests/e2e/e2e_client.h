#pragma once

// The client as the application root puts it together (tunnel, account, the link between them, the
// app lock, the failed-connect reporter), with one preferences store and one secure store shared by
// all of them, its window loaded from the real QML, against the in-process development account
// service and the development engine library. What a case changes (the stores, the periods, the
// system events, the DNS check) is given to it.

#include "account/account_api.h"
#include "account/account_provider.h"
#include "account/account_tunnel_link.h"
#include "account/device_id.h"
#include "account/location_catalogue.h"
#include "account/location_choice.h"
#include "account/user_agent_client.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/preferences.h"
#include "engine/quorvi_bridge.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "policy/policy_provider.h"
#include "service_fixture.h"
#include "support/client_error_reporter.h"
#include "support/devkit_engine.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_config_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui_harness.h"

#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

namespace e2e {

using namespace quorvi;
using namespace std::chrono_literals;

struct Setup
{
    TunnelProvider::Timing timing = [] {
        TunnelProvider::Timing t;
        t.firstPingDelay = 1h;
        t.statsInterval = 200ms;
        t.monitorInterval = 1h;
        return t;
    }();
    // The network check while connected; null: always up.
    TunnelProvider::Resolver resolver;
    // Where the tunnel hears of sleep and wake; null: nowhere.
    SystemEventService *events = nullptr;
    // How long an account request waits for its answer.
    std::chrono::milliseconds requestTimeout = 15s;
};

class Client
{
    // First, as the account model uses them.
    QTemporaryDir m_supportDir;
    MemorySecureStore m_deviceStore;
    DeviceIdService m_deviceIds;
    // Whether a failed connect still reaches the reporter (not while the client goes).
    bool m_reporting = true;

public:
    Client(const QString &baseUrl, Preferences &preferences, SecureStore &secure, Setup setup = {})
        : m_deviceIds(
            m_deviceStore, [] { return u"machine-e2e"_qs; }, u"windows"_qs)
        , locale(preferences, [] { return QStringList { u"en-US"_qs }; })
        , tunnel(std::make_unique<TunnelProvider>(
              preferences, secure,
              TunnelProvider::Options {
                  .timing = setup.timing,
                  .resolver = setup.resolver ? setup.resolver : []() -> QCoro::Task<bool> { co_return true; },
                  .lock = &lock,
                  // Until the client goes.
                  .onConnectError =
                      [this](const QString &error, std::optional<QString> server,
                             std::optional<QString> sni) {
                          if (m_reporting) {
                              reporter.report(error, std::move(server), std::move(sni));
                          }
                      } }))
        , locationChoice(preferences)
        , account(preferences, secure, accountOptions(baseUrl, setup.requestTimeout))
        , link(account, *tunnel, AccountConfigBinder::Options { .listen = proxyAddress })
        , lock(preferences, secure, nullptr)
        , reporter(account, loopbackClient(5s))
    {
        locationChoice.attachAccount(&account);
        if (setup.events) {
            tunnel->bindSystemEvents(setup.events);
        }
        reporter.setKnownSecrets([this] {
            QStringList keys;
            for (const TunnelConfig &config : tunnel->servers().configs()) {
                keys.append(config.psk);
            }
            return keys;
        });
        waitBlocking(tunnel->loadConfig());
        waitBlocking(lock.load());
        ui = std::make_unique<UiHarness>(); // after the models, so that the window goes first
        ModelRegistry &registry = ModelRegistry::instance();
        registry.provide(&locale);
        registry.provide(tunnel.get());
        registry.provide(&account);
        registry.provide(&api);
        registry.provide(&catalogue);
        registry.provide(&locationChoice);
        registry.provide(&lock);
    }

    ~Client()
    {
        m_reporting = false;
        ui.reset();
    }

    static std::unique_ptr<UserAgentClient> loopbackClient(std::chrono::milliseconds headTimeout)
    {
        auto nam = std::make_unique<QNetworkAccessManager>();
        nam->setProxy(QNetworkProxy::NoProxy);
        return std::make_unique<UserAgentClient>(std::move(nam), headTimeout);
    }

    // Opens the window and loads the account; false when the window did not load.
    bool open()
    {
        window = ui->load(u"qrc:/Quorvi/Main.qml"_qs);
        if (!window || !QTest::qWaitForWindowExposed(window)) {
            return false;
        }
        waitBlocking(account.load());
        return true;
    }

    // The object named `name` that the user sees (a name may be used once per tab or form); the
    // first one when none is visible.
    QObject *shown(const char *name) const
    {
        const QList<QObject *> all = window->findChildren<QObject *>(QLatin1StringView(name));
        for (QObject *object : all) {
            auto *item = qobject_cast<QQuickItem *>(object);
            if (item ? item->isVisible() : object->property("visible").toBool()) {
                return object;
            }
        }
        return all.value(0);
    }
    QString text(const char *name) const
    {
        QObject *item = shown(name);
        return item ? item->property("text").toString() : u"<no %1>"_qs.arg(QLatin1String(name));
    }
    bool visible(const char *name) const
    {
        QObject *object = shown(name);
        auto *item = qobject_cast<QQuickItem *>(object);
        return object && (item ? item->isVisible() : object->property("visible").toBool());
    }
    void click(const char *name) const { QMetaObject::invokeMethod(find(window, name), "clicked"); }

    // Fills in the sign-up form and sends it.
    void signUp(const QString &email, const QString &password)
    {
        QMetaObject::invokeMethod(find(window, "loginTabs"), "select", Q_ARG(QVariant, 1));
        QTRY_VERIFY(visible("signup-email"));
        find(window, "signup-email")->setProperty("text", email);
        find(window, "signup-password")->setProperty("text", password);
        click("signup-submit");
    }

    // Signs up through the form and waits for the main window with the account's servers.
    bool signUpToMainScreen(const QString &email, const QString &password)
    {
        QTest::qWait(0);
        if (!find(window, "loginScreen")) {
            return false;
        }
        signUp(email, password);
        return QTest::qWaitFor([&] { return find(window, "mainScreen") && tunnel->servers().count() > 0; },
                               15000);
    }

    // Presses the power button and waits for the status text.
    bool pressPowerAndWaitFor(const QString &status, int timeoutMs = 15000)
    {
        click("powerButton");
        return QTest::qWaitFor([&] { return text("statusText") == status; }, timeoutMs);
    }

    LocaleProvider locale;
    std::unique_ptr<TunnelProvider> tunnel;
    LocationChoice locationChoice; // read by the account, following it
    AccountProvider account;
    AccountApi api { account };
    LocationCatalogue catalogue { account };
    // Where the account's configurations listen: a port of this client's own, never the product's
    // default, which a running client (or another copy of the suite) may hold.
    const QString proxyAddress = u"127.0.0.1:%1"_qs.arg(freeLoopbackPort());
    AccountTunnelLink link;
    LockProvider lock;
    ClientErrorReporter reporter;
    std::unique_ptr<UiHarness> ui;
    QQuickWindow *window = nullptr;

private:
    AccountProvider::Options accountOptions(const QString &baseUrl, std::chrono::milliseconds requestTimeout)
    {
        AccountProvider::Options o;
        o.clientFactory = [](std::chrono::milliseconds headTimeout) { return loopbackClient(headTimeout); };
        o.deviceIds = &m_deviceIds;
        o.defaultBaseUrl = baseUrl;
        o.supportDirectory = m_supportDir.path();
        o.requestTimeout = requestTimeout;
        o.logoutTimeout = 500ms;
        // As the application's root wires them.
        o.locationChoice = locationChoice.reader();
        o.policyHandOver = PolicyProvider::engineHandOver(QuorviBridge::instance());
        return o;
    }
};

// Arms the development account service's fault switch through its control endpoint.
inline void armServiceFault(devkit::testing::ServiceFixture &service, const QJsonObject &plan)
{
    const auto reply = service.call("POST", u"/v1/devkit/faults"_qs, plan);
    QCOMPARE(reply.status, 200);
}

inline int servedServiceFaults(devkit::testing::ServiceFixture &service)
{
    return service.call("GET", u"/v1/devkit/faults"_qs).json.value(u"served"_qs).toInt();
}

} // namespace e2e
