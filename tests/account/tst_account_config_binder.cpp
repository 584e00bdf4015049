// The binder between the account's tunnel configuration and the tunnel controller: when it hands
// over, what it makes of the configuration, and when it asks for a fresh one.

#include "account/account_config_binder.h"
#include "account/location_catalogue.h"
#include "account/user_agent.h"
#include "core/errors.h"
#include "provider_harness.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"

#include <QSignalSpy>

using namespace quorvi;
using namespace harness;
using namespace std::chrono_literals;

namespace {

// Keeps the order of the list, so comparing the result checks the order as well.
QStringList serversOf(const QList<TunnelConfig> &configs)
{
    QStringList servers;
    for (const TunnelConfig &c : configs) {
        servers.append(c.server);
    }
    return servers;
}

} // namespace

class TestAccountConfigBinder : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScriptedService> m_service;
    std::unique_ptr<Surroundings> m_env;
    std::unique_ptr<AccountProvider> m_account;
    std::unique_ptr<LocationCatalogue> m_catalogue;
    std::unique_ptr<MemoryPreferences> m_tunnelPreferences;
    std::unique_ptr<MemorySecureStore> m_tunnelSecure;
    std::unique_ptr<TunnelProvider> m_tunnel;

    // The account's configuration becomes `config` (a new tag each time).
    void serve(const QJsonObject &config)
    {
        // Static, so that no tag comes back in a later test or data row. A tag the account already
        // knows would be answered with a 304 and leave the old configuration in place.
        static int version = 0;
        m_service->config = config;
        m_service->configTag = "\"v" + QByteArray::number(++version) + '"';
        waitBlocking(m_account->refreshConfig());
        // A mismatch marks the test as failed but returns only from this helper; the calling test
        // goes on.
        QCOMPARE(m_account->config()->json, config);
    }

    // Leaves out the servers a user added, and keeps the controller's order, which the expected
    // lists rely on.
    QStringList managedServers() const
    {
        QStringList servers;
        for (const TunnelConfig &c : m_tunnel->servers().configs()) {
            if (m_tunnel->servers().isManaged(c.server)) {
                servers.append(c.server);
            }
        }
        return servers;
    }

private Q_SLOTS:
    void initTestCase() { UserAgent::init(); }

    void init()
    {
        m_service = std::make_unique<ScriptedService>();
        m_env = std::make_unique<Surroundings>();
        m_account = std::make_unique<AccountProvider>(m_env->preferences, m_env->secure,
                                                      m_env->options(m_service->baseUrl()));
        m_catalogue = std::make_unique<LocationCatalogue>(*m_account);
        waitBlocking(m_account->load());
        QVERIFY(waitBlocking(m_account->adoptSession(m_env->session(u"a1"_qs, u"r1"_qs))));
        QTRY_VERIFY(m_catalogue->hasLocations());

        m_tunnelPreferences = std::make_unique<MemoryPreferences>();
        m_tunnelSecure = std::make_unique<MemorySecureStore>();
        TunnelProvider::Timing timing;
        timing.firstPingDelay = 1h;
        const auto resolver = []() -> QCoro::Task<bool> { co_return true; };
        m_tunnel = std::make_unique<TunnelProvider>(
            *m_tunnelPreferences, *m_tunnelSecure,
            TunnelProvider::Options { .timing = timing, .resolver = resolver, .clock = &m_env->clock });
        waitBlocking(m_tunnel->loadConfig());
        m_service->clear();
    }

    void cleanup()
    {
        m_tunnel.reset();
        m_catalogue.reset();
        m_account.reset();
        settle();
        m_tunnelSecure.reset();
        m_tunnelPreferences.reset();
        m_env.reset();
        m_service.reset();
    }

    // The binder has no memory of earlier hand-overs: the controller may hold configs from a
    // configuration that has since changed in ways the servers do not show.
    void firstRunAlwaysHandsOver()
    {
        // The controller already holds exactly these configs, so the hand-over counted below
        // cannot come from a difference in servers.
        waitBlocking(
            m_tunnel->syncManagedConfigs(AccountConfigBinder::toTunnelConfigs(*m_account->config())));
        AccountConfigBinder binder(*m_account, *m_tunnel);
        QSignalSpy handedOver(&binder, &AccountConfigBinder::handedOver);

        waitBlocking(binder.applyIfReady());
        QCOMPARE(handedOver.count(), 1);
        // The same binder now knows what it handed over, and an unchanged configuration is not
        // handed over again.
        waitBlocking(binder.applyIfReady());
        QCOMPARE(handedOver.count(), 1);
    }

    void handsOverWhatChanged_data()
    {
        const QJsonArray twoNodes { node(u"127.0.0.1:4001"_qs), node(u"127.0.0.1:4002"_qs) };
        QTest::addColumn<QJsonObject>("next");
        QTest::addColumn<bool>("handsOver");
        QTest::addColumn<QStringList>("managed");

        // The tag is built from sorted addresses, so a new order alone is no change, and the
        // controller keeps the order of the first hand-over.
        QTest::newRow("nodes in another order") << tunnelConfig({ twoNodes[1], twoNodes[0] }) << false
                                                << QStringList { u"127.0.0.1:4001"_qs, u"127.0.0.1:4002"_qs };
        // The servers are the same, but the issue time is part of the tag: 11:00 in place of 10:00
        // is enough for a hand-over.
        QTest::newRow("issued anew") << tunnelConfig(twoNodes, u"2026-03-01T11:00:00Z"_qs) << true
                                     << QStringList { u"127.0.0.1:4001"_qs, u"127.0.0.1:4002"_qs };
        QTest::newRow("a node added")
            << tunnelConfig({ twoNodes[0], twoNodes[1], node(u"127.0.0.1:4003"_qs) }) << true
            << QStringList { u"127.0.0.1:4001"_qs, u"127.0.0.1:4002"_qs, u"127.0.0.1:4003"_qs };
        // The tag ignores listen addresses, so this node adds an empty entry to it. That still
        // differs from the two addresses before, and the server itself is taken from listen_addr.
        QTest::newRow("a node with a listen address only")
            << tunnelConfig({ QJsonObject { { u"listen_addr"_qs, u"127.0.0.1:4010"_qs } } }) << true
            << QStringList { u"127.0.0.1:4010"_qs };
        // Without credentials no config can be made. The empty list is handed over all the same,
        // which removes the managed servers handed over before.
        QJsonObject withoutTunnel = tunnelConfig(twoNodes);
        withoutTunnel.remove(u"tunnel"_qs);
        QTest::newRow("no tunnel credentials") << withoutTunnel << true << QStringList();
    }

    void handsOverWhatChanged()
    {
        QFETCH(QJsonObject, next);
        QFETCH(bool, handsOver);
        QFETCH(QStringList, managed);
        // A server the user added; no hand-over may remove it, not even the one with an empty
        // list.
        TunnelConfig own;
        own.server = u"192.0.2.10:443"_qs;
        waitBlocking(m_tunnel->addConfig(own));
        serve(tunnelConfig({ node(u"127.0.0.1:4001"_qs), node(u"127.0.0.1:4002"_qs) }));
        AccountConfigBinder binder(*m_account, *m_tunnel);
        // This first run always hands over. The spy is attached after it, so only the effect of
        // the next configuration is counted.
        waitBlocking(binder.applyIfReady());
        QSignalSpy handedOver(&binder, &AccountConfigBinder::handedOver);

        serve(next);
        waitBlocking(binder.applyIfReady());

        QCOMPARE(handedOver.count(), handsOver ? 1 : 0);
        QCOMPARE(managedServers(), managed);
        QVERIFY(serversOf(m_tunnel->servers().configs()).contains(own.server));
    }

    void conversion()
    {
        // Each node shows one rule. The first has an address, which beats listen_addr. The second
        // has an empty host, which still keeps its address from being used, so it is dropped. The
        // third has only a hostname and is dropped as well. The fourth falls back to listen_addr
        // and the fifth uses host. The result keeps the order of the nodes: 5002, 5003, 5001.
        const QJsonObject config {
            { u"tunnel"_qs, QJsonObject { { u"user_id"_qs, u"u-7"_qs }, { u"psk"_qs, u"k-7"_qs } } },
            { u"nodes"_qs,
              QJsonArray { QJsonObject { { u"address"_qs, u"127.0.0.1:5002"_qs },
                                         { u"listen_addr"_qs, u"127.0.0.1:9"_qs } },
                           QJsonObject { { u"host"_qs, u""_qs }, { u"address"_qs, u"x:1"_qs } },
                           QJsonObject { { u"hostname"_qs, u"lonely.example"_qs } },
                           QJsonObject { { u"listen_addr"_qs, u"127.0.0.1:5003"_qs },
                                         { u"hostname"_qs, u"edge.example"_qs } },
                           QJsonObject { { u"host"_qs, u"127.0.0.1:5001"_qs } } } },
            { u"expires_at"_qs, 1772366400 }
        };

        // Server, user id and psk come from the configuration, and the default SNI is used because
        // the first node has no hostname. The other values are constants the conversion fills in;
        // a change to one of them there has to be made here too.
        TunnelConfig expected;
        expected.server = u"127.0.0.1:5002"_qs;
        expected.transport = u"tls"_qs;
        expected.sni = kDefaultSniHost.toString();
        expected.fingerprint = u"chrome"_qs;
        expected.userId = u"u-7"_qs;
        expected.psk = u"k-7"_qs;
        expected.listen = u"127.0.0.1:10800"_qs;
        expected.rotationThresholdKb = 12;
        expected.trafficProfile = u"browsing"_qs;
        expected.dnsUpstream = u"1.1.1.1:53"_qs;
        expected.disableIpv6 = true;
        expected.systemKillSwitch = false;
        expected.dnsListen = u"127.0.0.1:53"_qs;
        expected.splitTunnelMode = u"exclude"_qs;
        expected.killSwitch = false;
        // The tag checked below is issue time, expiry and sorted node addresses, joined by "|".
        // There is no issued_at, hence "null". Nodes two to four have no usable host or address
        // and give three empty entries, which sort first, so the list starts with three commas
        // before 5001 and 5002.
        const AccountConfig record = AccountConfig::fromJson(config);
        const QList<TunnelConfig> configs = AccountConfigBinder::toTunnelConfigs(record);
        QCOMPARE(serversOf(configs),
                 (QStringList { u"127.0.0.1:5002"_qs, u"127.0.0.1:5003"_qs, u"127.0.0.1:5001"_qs }));
        QCOMPARE(configs[0], expected);
        QCOMPARE(configs[1].sni, u"edge.example"_qs);

        // The tag reads "host" and "address" only, and spells what is missing as "null".
        QCOMPARE(AccountConfigBinder::etagFor(record),
                 u"null|1772366400|,,,127.0.0.1:5001,127.0.0.1:5002"_qs);

        QJsonObject noPsk = config;
        // A user id alone is not enough: without the psk not a single node is converted.
        noPsk.insert(u"tunnel"_qs, QJsonObject { { u"user_id"_qs, u"u-7"_qs } });
        QVERIFY(AccountConfigBinder::toTunnelConfigs(AccountConfig::fromJson(noPsk)).isEmpty());

        // Nodes of the wrong shape never reach the binder: the configuration does not decode.
        for (const QJsonValue &bad :
             { QJsonValue(u"127.0.0.1:1"_qs), QJsonValue(QJsonObject { { u"host"_qs, 7 } }) }) {
            // The first bad node is a plain string instead of an object, the second an object
            // whose host is a number.
            QJsonObject broken = config;
            broken.insert(u"nodes"_qs, QJsonArray { bad });
            QVERIFY_THROWS_EXCEPTION(FormatError, AccountConfig::fromJson(broken));
        }
        QVERIFY_THROWS_EXCEPTION(FormatError, AccountConfig::fromJson({ { u"nodes"_qs, QJsonArray { 1 } } }));
    }

    // A run while another is handing over is dropped, not queued.
    void overlappingRunsAreDropped()
    {
        AccountConfigBinder binder(*m_account, *m_tunnel);
        QSignalSpy handedOver(&binder, &AccountConfigBinder::handedOver);
        // A QCoro task starts running when it is called and returns at its first suspension. The
        // first run is therefore in the middle of its hand-over when the second one begins.
        auto first = binder.applyIfReady();
        auto second = binder.applyIfReady();
        QVERIFY(!first.isReady());
        // Finished without suspending: it saw the run in progress and gave up.
        QVERIFY(second.isReady());
        waitBlocking(std::move(first));
        QCOMPARE(handedOver.count(), 1);
    }

    void withoutConfigurationItAsksForOne()
    {
        // A second model on the same stores finds the session that init() saved. With the cached
        // configuration removed, it starts signed in but without one.
        auto account = std::make_unique<AccountProvider>(m_env->preferences, m_env->secure,
                                                         m_env->options(m_service->baseUrl()));
        // Signed in from the stored session, nothing fetched yet.
        waitBlocking(m_env->secure.remove(accountkeys::configCache));
        waitBlocking(account->load());
        QVERIFY(account->isSignedIn());
        QVERIFY(!account->config());
        AccountConfigBinder binder(*account, *m_tunnel);
        m_service->clear();

        waitBlocking(binder.applyIfReady());

        // The request may still be under way when applyIfReady() returns, so these checks poll.
        QTRY_COMPARE(m_service->count("GET /v1/me/config"), 1);
        QTRY_VERIFY(account->config().has_value());
        account.reset();
        settle();
    }

    void refreshesOnStartAndWhenBackInTheForeground()
    {
        AccountConfigBinder binder(*m_account, *m_tunnel, { .refreshInterval = 1h });
        binder.start();
        QTRY_COMPARE(m_service->count("GET /v1/me/config"), 1);

        binder.onApplicationStateChanged(Qt::ApplicationInactive);
        binder.onApplicationStateChanged(Qt::ApplicationHidden);
        binder.onApplicationStateChanged(Qt::ApplicationActive);
        // Switching windows back and forth: no more requests within the minute.
        for (int i = 0; i < 5; ++i) {
            binder.onApplicationStateChanged(Qt::ApplicationInactive);
            binder.onApplicationStateChanged(Qt::ApplicationActive);
        }
        // One more round trip of our own: whatever was asked before it has arrived by then.
        waitBlocking(m_account->refreshConfig());
        QCOMPARE(m_service->count("GET /v1/me/config"), 3);
    }

    void refreshesPeriodically()
    {
        AccountConfigBinder binder(*m_account, *m_tunnel, { .refreshInterval = 20ms });
        binder.start();
        QTRY_VERIFY(m_service->count("GET /v1/me/config") >= 4);
    }

    // The configurations it hands over listen where the binder was told, each of them, and again
    // after the account's configuration changed.
    void handsOverTheListenAddressItWasGiven()
    {
        serve(tunnelConfig({ node(u"127.0.0.1:4001"_qs), node(u"127.0.0.1:4002"_qs) }));
        AccountConfigBinder binder(*m_account, *m_tunnel,
                                   { .refreshInterval = 1h, .listen = u"127.0.0.1:4321"_qs });
        binder.start();
        QTRY_COMPARE(managedServers(), (QStringList { u"127.0.0.1:4001"_qs, u"127.0.0.1:4002"_qs }));
        serve(tunnelConfig({ node(u"127.0.0.1:4005"_qs), node(u"127.0.0.1:4006"_qs) }));
        QTRY_COMPARE(managedServers(), (QStringList { u"127.0.0.1:4005"_qs, u"127.0.0.1:4006"_qs }));
        for (const TunnelConfig &c : m_tunnel->servers().configs()) {
            QCOMPARE(c.listen, u"127.0.0.1:4321"_qs);
        }
    }

    // While it lives it follows the account's configuration; once gone, nothing follows.
    void followsTheAccountWhileItLives()
    {
        auto binder = std::make_unique<AccountConfigBinder>(
            *m_account, *m_tunnel, AccountConfigBinder::Options { .refreshInterval = 1h });
        binder->start();
        QTRY_COMPARE(managedServers(), QStringList { u"127.0.0.1:4001"_qs });

        serve(tunnelConfig({ node(u"127.0.0.1:4005"_qs) }));
        QTRY_COMPARE(managedServers(), QStringList { u"127.0.0.1:4005"_qs });

        binder.reset();
        serve(tunnelConfig({ node(u"127.0.0.1:4006"_qs) }));
        QCoreApplication::processEvents();
        QCOMPARE(managedServers(), QStringList { u"127.0.0.1:4005"_qs });
    }
};

// Runs on a QCoreApplication, which gives the event loop but has no application state; that is why
// the foreground test passes the states to the binder by hand.
QTEST_GUILESS_MAIN(TestAccountConfigBinder)
#include "tst_account_config_binder.moc"
