#include "core/async.h"
#include "support/fake_engine_bridge.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/server_list.h"
#include "tunnel/tunnel_config_store.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

using namespace quorvi;
using namespace std::chrono_literals;

namespace {

TunnelConfig config(const QString &server)
{
    TunnelConfig c;
    c.server = server;
    c.sni = server + u".sni"_qs;
    return c;
}

QStringList serversOf(const ServerList &list)
{
    QStringList out;
    for (int row = 0; row < list.rowCount(); ++row) {
        out.append(list.index(row).data(ServerList::ServerRole).toString());
    }
    return out;
}

// Latency of each row as the model shows it: "-" before a measurement.
QStringList latencyColumn(const ServerList &list)
{
    QStringList out;
    for (int row = 0; row < list.rowCount(); ++row) {
        const QVariant latency = list.index(row).data(ServerList::LatencyRole);
        out.append(latency.isValid() ? QString::number(latency.toInt()) : u"-"_qs);
    }
    return out;
}

bool waitUntil(const std::function<bool()> &condition, int ms = 5000)
{
    return QTest::qWaitFor(condition, ms);
}

} // namespace

// The list of configured servers as a model: rows keyed by server, the active one, favourites first,
// latencies that stay with their servers, under QAbstractItemModelTester.
class TestServerList : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MemoryPreferences> m_prefs;
    std::unique_ptr<MemorySecureStore> m_secure;
    std::unique_ptr<FakeEngineBridge> m_engine;

    std::unique_ptr<ServerList> makeList(const QList<TunnelConfig> &configs)
    {
        if (!configs.isEmpty()) {
            waitBlocking(m_secure->write(tunnelkeys::savedConfigs,
                                         QString::fromUtf8(TunnelConfigStore::encodeList(configs))));
        }
        ServerList::Timing timing;
        timing.firstPingDelay = 1h;
        timing.pingTimeout = 2s;
        auto list = std::make_unique<ServerList>(*m_prefs, *m_secure, *m_engine, timing);
        new QAbstractItemModelTester(list.get(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     list.get());
        waitBlocking(list->load());
        return list;
    }

    QStringList storedServers() const
    {
        QStringList out;
        for (const TunnelConfig &c :
             TunnelConfigStore::decodeList(m_secure->values().value(tunnelkeys::savedConfigs))) {
            out.append(c.server);
        }
        return out;
    }

private Q_SLOTS:
    void init()
    {
        m_prefs = std::make_unique<MemoryPreferences>();
        m_secure = std::make_unique<MemorySecureStore>();
        m_engine = std::make_unique<FakeEngineBridge>();
    }

    // Every operation that changes the list, under the model tester, with the roles it shows.
    void operationsKeepTheModelConsistent()
    {
        m_prefs->setStringList(tunnelkeys::managedConfigKeys, { u"m1"_qs, u"m2"_qs });
        auto list = makeList({ config(u"m1"_qs), config(u"u1:443"_qs), config(u"m2"_qs) });
        QSignalSpy count(list.get(), &ServerList::countChanged);
        QSignalSpy active(list.get(), &ServerList::activeChanged);
        QCOMPARE(list->activeIndex(), 0);
        QCOMPARE(list->activeServer(), u"m1"_qs);
        QVERIFY(!list->index(1).data(ServerList::LatencyRole).isValid()); // not measured yet

        waitBlocking(list->addConfig(config(u"u2"_qs)));
        QCOMPARE(count.size(), 1);
        QCOMPARE(active.size(), 0);
        waitBlocking(list->selectConfig(1));
        QCOMPARE(active.size(), 1);
        waitBlocking(list->selectConfig(4)); // out of range
        QCOMPARE(active.size(), 1);

        waitBlocking(list->syncManagedConfigs({ config(u"m3"_qs), config(u"m1"_qs) }));
        QCOMPARE(serversOf(*list), (QStringList { u"m1"_qs, u"u1:443"_qs, u"u2"_qs, u"m3"_qs }));
        QCOMPARE(list->activeServer(), u"u1:443"_qs);
        QCOMPARE(list->activeIndex(), 1);

        const QModelIndex row = list->index(1);
        QCOMPARE(row.data(ServerList::LabelRole).toString(), u"u1"_qs);
        QCOMPARE(row.data(ServerList::SniRole).toString(), u"u1:443.sni"_qs);
        QCOMPARE(row.data(ServerList::TransportRole).toString(), config(u"x"_qs).transport);
        QCOMPARE(row.data(ServerList::ActiveRole).toBool(), true);
        QCOMPARE(row.data(ServerList::ManagedRole).toBool(), false);
        QCOMPARE(list->index(3).data(ServerList::ManagedRole).toBool(), true);
        // Measured by the run the merge started (the fake engine refuses it).
        QTRY_COMPARE(row.data(ServerList::LatencyRole), QVariant(-1));
        QCOMPARE(list->roleNames().value(ServerList::LatencyRole), QByteArray("latency"));

        waitBlocking(list->setFavorite(u"m3"_qs, true));
        QCOMPARE(serversOf(*list), (QStringList { u"m3"_qs, u"m1"_qs, u"u1:443"_qs, u"u2"_qs }));
        QCOMPARE(list->activeServer(), u"u1:443"_qs);
        QCOMPARE(list->index(0).data(ServerList::FavoriteRole).toBool(), true);

        waitBlocking(list->resetAccountState());
        QCOMPARE(list->rowCount(), 0);
        QCOMPARE(list->activeIndex(), -1);
        QCOMPARE(list->activeServer(), QString());
    }

    // A latency run keeps measuring while the user re-sorts the list and the account's servers are
    // merged in; every result lands on the server that was measured, not on the row it had.
    void pingResultsFollowTheirServers()
    {
        m_prefs->setStringList(tunnelkeys::managedConfigKeys, { u"b"_qs, u"d"_qs });
        auto list = makeList({ config(u"a"_qs), config(u"b"_qs), config(u"c"_qs), config(u"d"_qs) });
        m_engine->holdTests = true;

        auto run = list->pingAllServers();
        QVERIFY(waitUntil([&] { return m_engine->isHeld(u"a"_qs); }));
        waitBlocking(list->setFavorite(u"c"_qs, true)); // c moves to the front
        QCOMPARE(serversOf(*list), (QStringList { u"c"_qs, u"a"_qs, u"b"_qs, u"d"_qs }));
        m_engine->completeTest(u"a"_qs, 11);
        QTRY_COMPARE(latencyColumn(*list), (QStringList { u"-"_qs, u"11"_qs, u"-"_qs, u"-"_qs }));

        // The run goes on with c; meanwhile the account drops b and adds e (which starts a run of
        // its own).
        QVERIFY(waitUntil([&] { return m_engine->isHeld(u"c"_qs); }));
        waitBlocking(list->syncManagedConfigs({ config(u"d"_qs), config(u"e"_qs) }));
        QCOMPARE(serversOf(*list), (QStringList { u"c"_qs, u"a"_qs, u"d"_qs, u"e"_qs }));
        m_engine->completeTest(u"c"_qs, 33);
        QTRY_COMPARE(latencyColumn(*list), (QStringList { u"33"_qs, u"11"_qs, u"-"_qs, u"-"_qs }));

        // The rest, in whatever order the runs ask for them.
        const QHash<QString, int> latency { { u"a"_qs, 11 }, { u"d"_qs, 44 }, { u"e"_qs, 55 } };
        QVERIFY(waitUntil([&] {
            for (const QString &server : m_engine->heldServers()) {
                m_engine->completeTest(server, latency.value(server));
            }
            return run.isReady() && m_engine->heldServers().isEmpty()
                && latencyColumn(*list) == QStringList { u"33"_qs, u"11"_qs, u"44"_qs, u"55"_qs };
        }));
        QVERIFY(!m_engine->testedServers.contains(u"b"_qs)); // gone before its turn
        QCOMPARE(list->latencyOf(u"b"_qs), std::nullopt);
        QCOMPARE(list->latencyOf(u"e"_qs), 55);
    }

    // A stored list may name one server twice (it is read as it was written). Sorting moves rows
    // (views keep their delegates, nothing is reset) and the active row is the one the user picked,
    // not the first with its server text.
    void rowsWithTheSameServerStayApart()
    {
        TunnelConfig first = config(u"x"_qs);
        first.sni = u"first.sni"_qs;
        TunnelConfig second = config(u"x"_qs);
        second.sni = u"second.sni"_qs;
        m_prefs->setInt(tunnelkeys::activeConfigIndex, 2);
        auto list = makeList({ first, config(u"y"_qs), second });
        QCOMPARE(list->activeIndex(), 2);
        const QPersistentModelIndex picked(list->index(2));
        const QPersistentModelIndex other(list->index(1));
        QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);

        waitBlocking(list->setFavorite(u"y"_qs, true));
        QCOMPARE(serversOf(*list), (QStringList { u"y"_qs, u"x"_qs, u"x"_qs }));
        QCOMPARE(other.row(), 0);
        QCOMPARE(picked.row(), 2);
        QCOMPARE(list->activeIndex(), 2);

        // Both rows of x move in front of y, in their order; the picked one is still active.
        waitBlocking(list->setFavorite(u"y"_qs, false));
        waitBlocking(list->setFavorite(u"x"_qs, true));
        QCOMPARE(serversOf(*list), (QStringList { u"x"_qs, u"x"_qs, u"y"_qs }));
        QCOMPARE(picked.row(), 1);
        QCOMPARE(picked.data(ServerList::SniRole).toString(), u"second.sni"_qs);
        QCOMPARE(list->activeIndex(), 1);
        QCOMPARE(list->activeConfig()->sni, u"second.sni"_qs);
        QCOMPARE(list->index(0).data(ServerList::ActiveRole).toBool(), false);
        QCOMPARE(picked.data(ServerList::ActiveRole).toBool(), true);
        QCOMPARE(other.row(), 2);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(storedServers(), serversOf(*list));
        QCOMPARE(m_prefs->getInt(tunnelkeys::activeConfigIndex), 1);
    }

    void failedAndTimedOutTestsStoreMinusOne()
    {
        m_engine->latencies = { { u"fast"_qs, 7 } };
        auto list = makeList({ config(u"fast"_qs), config(u"refused"_qs) });
        waitBlocking(list->pingAllServers());
        QCOMPARE(list->latencyOf(u"fast"_qs), 7);
        QCOMPARE(list->latencyOf(u"refused"_qs), -1);
    }

    // The stored active index counts in the stored order: after a favourite re-sorted the list, the
    // next start makes the same server active.
    void storedOrderFollowsTheDisplayOrder()
    {
        auto list = makeList({ config(u"a"_qs), config(u"b"_qs), config(u"c"_qs) });
        waitBlocking(list->selectConfig(1)); // b
        waitBlocking(list->setFavorite(u"c"_qs, true));
        QCOMPARE(serversOf(*list), (QStringList { u"c"_qs, u"a"_qs, u"b"_qs }));
        QCOMPARE(storedServers(), serversOf(*list));
        waitBlocking(list->selectConfig(0)); // c
        QCOMPARE(m_prefs->getStringList(tunnelkeys::favoriteConfigs), QStringList { u"c"_qs });

        auto next = makeList({});
        QCOMPARE(serversOf(*next), (QStringList { u"c"_qs, u"a"_qs, u"b"_qs }));
        QCOMPARE(next->activeServer(), u"c"_qs);

        // A favourite stored by an older release re-sorts at start, and the order is stored then.
        m_prefs->setStringList(tunnelkeys::favoriteConfigs, { u"b"_qs });
        m_prefs->setInt(tunnelkeys::activeConfigIndex, 1); // a
        auto third = makeList({});
        QCOMPARE(serversOf(*third), (QStringList { u"b"_qs, u"c"_qs, u"a"_qs }));
        QCOMPARE(third->activeServer(), u"a"_qs);
        QCOMPARE(storedServers(), serversOf(*third));
        QCOMPARE(m_prefs->getInt(tunnelkeys::activeConfigIndex), 2);
    }

    // What counts as the same server: the host (in any case; an IPv6 address with or without
    // brackets) and the port, 443 when none is written. The TLS name, transport and key do not.
    void sameServer_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("identical") << u"vpn.example:443"_qs << u"vpn.example:443"_qs << true;
        QTest::newRow("host in capitals") << u"VPN.Example:443"_qs << u"vpn.example:443"_qs << true;
        QTest::newRow("another port") << u"vpn.example:443"_qs << u"vpn.example:8443"_qs << false;
        QTest::newRow("no port is 443") << u"vpn.example"_qs << u"vpn.example:443"_qs << true;
        QTest::newRow("no port is not 8443") << u"vpn.example"_qs << u"vpn.example:8443"_qs << false;
        QTest::newRow("another host") << u"vpn.example:443"_qs << u"vpn2.example:443"_qs << false;
        QTest::newRow("a host ending like it") << u"avpn.example:443"_qs << u"vpn.example:443"_qs << false;
        QTest::newRow("ipv6 in brackets") << u"[2001:DB8::1]:443"_qs << u"[2001:db8::1]:443"_qs << true;
        QTest::newRow("ipv6, other port") << u"[2001:db8::1]:443"_qs << u"[2001:db8::1]:444"_qs << false;
        QTest::newRow("bare ipv6") << u"2001:db8::1"_qs << u"[2001:db8::1]:443"_qs << true;
        QTest::newRow("leading zero in port") << u"h:0443"_qs << u"h:443"_qs << true;
    }

    void sameServer()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(ServerList::sameServer(a, b), same);
        QCOMPARE(ServerList::sameServer(b, a), same);
    }

    // Adding the same server again changes nothing, whatever else differs; a server added without
    // being chosen stays inactive, also across a restart and when the account's servers arrive.
    void addingKeepsOneRowPerServerAndTheChoice()
    {
        auto list = makeList({});
        TunnelConfig imported = config(u"vpn.example:8443"_qs);
        QVERIFY(waitBlocking(list->addConfig(imported, ServerList::Activation::Never)));
        QCOMPARE(list->activeIndex(), -1);
        TunnelConfig again = config(u"VPN.example:8443"_qs);
        again.sni = u"else.example"_qs;
        again.psk = u"other"_qs;
        QSignalSpy changes(list.get(), &ServerList::configsChanged);
        QVERIFY(!waitBlocking(list->addConfig(again)));
        QCOMPARE(changes.size(), 0);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->configs().constFirst().sni, u"vpn.example:8443.sni"_qs);
        QCOMPARE(list->activeIndex(), -1);

        auto restarted = makeList({});
        QCOMPARE(serversOf(*restarted), QStringList { u"vpn.example:8443"_qs });
        QCOMPARE(restarted->activeIndex(), -1);
        waitBlocking(restarted->syncManagedConfigs({ config(u"m1:443"_qs), config(u"m2:443"_qs) }));
        QCOMPARE(restarted->activeServer(), u"m1:443"_qs);

        // The user's own add (a scanned code) on an empty list: that server becomes active.
        restarted.reset();
        list.reset();
        init();
        auto scanned = makeList({});
        QVERIFY(waitBlocking(scanned->addConfig(config(u"s:443"_qs))));
        QCOMPARE(scanned->activeServer(), u"s:443"_qs);
    }
};

QTEST_GUILESS_MAIN(TestServerList)
#include "tst_server_list.moc"
