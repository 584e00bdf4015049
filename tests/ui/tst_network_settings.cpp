// The network settings section's logic: the DNS row's value, the check of a typed resolver, and the
// settings as the development engine receives them - the resolver at once while connected, the
// IPv6 switch at the next connect and locked while the tunnel runs.

#include "core/async.h"
#include "support/devkit_engine.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui/routes/network_settings_controller.h"
#include "ui_harness.h"

#include <QTcpServer>
#include <QTest>

using namespace quorvi;
using Entry = NetworkSettingsController::CustomEntry;

// The two table-driven tests call static functions of the controller and need no tunnel. The third
// runs a provider against the development engine and reads back through devkitControl what the
// engine received.
class TestNetworkSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The upstream column is what the engine would be given. It is filled for Valid rows only; a
    // row that is Empty or Invalid expects an empty string.
    void checksTypedResolvers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("upstream");

        QTest::newRow("address with blanks") << u"  10.0.0.1 "_qs << Entry::Valid << u"10.0.0.1:53"_qs;
        QTest::newRow("address and port") << u"10.0.0.1:5353"_qs << Entry::Valid << u"10.0.0.1:5353"_qs;
        // The colons of a bare IPv6 address would run into the one before the port, so the address
        // is put in brackets before 53 is added.
        QTest::newRow("IPv6 gets brackets and a port")
            << u"2606:4700::1111"_qs << Entry::Valid << u"[2606:4700::1111]:53"_qs;
        QTest::newRow("IPv6 with a port")
            << u"[2606:4700::1111]:853"_qs << Entry::Valid << u"[2606:4700::1111]:853"_qs;
        QTest::newRow("IPv6 in brackets") << u"[::1]"_qs << Entry::Valid << u"[::1]:53"_qs;
        // Blanks alone count as nothing typed, which is a different result from a wrong entry.
        QTest::newRow("blanks") << u"   "_qs << Entry::Empty << QString();
        QTest::newRow("a host name") << u"dns.google"_qs << Entry::Invalid << QString();
        // Some address parsers read a short form like this as a full IPv4 address; here all four
        // parts are required.
        QTest::newRow("three parts") << u"1.2.3"_qs << Entry::Invalid << QString();
        QTest::newRow("part too large") << u"300.1.1.1"_qs << Entry::Invalid << QString();
        // 0 and 65536 lie just outside the valid port range 1 to 65535, so these two rows hold
        // both of its ends.
        QTest::newRow("port 0") << u"1.1.1.1:0"_qs << Entry::Invalid << QString();
        QTest::newRow("port too large") << u"1.1.1.1:65536"_qs << Entry::Invalid << QString();
        QTest::newRow("port not a number") << u"1.1.1.1:dns"_qs << Entry::Invalid << QString();
        // The whole text has to match: a valid address and port at the start don't make up for
        // what follows.
        QTest::newRow("trailing text") << u"1.1.1.1:53; rm -rf /"_qs << Entry::Invalid << QString();
        QTest::newRow("unclosed bracket") << u"[::1"_qs << Entry::Invalid << QString();
        QTest::newRow("scoped IPv6") << u"fe80::1%eth0"_qs << Entry::Invalid << QString();
    }

    void checksTypedResolvers()
    {
        QFETCH(QString, typed);
        QFETCH(Entry, entry);
        QFETCH(QString, upstream);
        // Starts empty, so a refused row passes only if checkCustom leaves it alone or writes an
        // empty string.
        QString result;
        QCOMPARE(NetworkSettingsController::checkCustom(typed, &result), entry);
        QCOMPARE(result, upstream);
    }

    void labelsTheRow_data()
    {
        QTest::addColumn<QString>("upstream");
        QTest::addColumn<QString>("label");
        QTest::newRow("preset") << u"9.9.9.9:53"_qs << u"Quad9"_qs;
        QTest::newRow("another preset") << u"94.140.14.14:53"_qs << u"AdGuard"_qs;
        QTest::newRow("default port dropped") << u"10.0.0.53:53"_qs << u"10.0.0.53"_qs;
        QTest::newRow("other port kept") << u"10.0.0.1:5353"_qs << u"10.0.0.1:5353"_qs;
        QTest::newRow("IPv6") << u"[2606:4700::1111]:53"_qs << u"2606:4700::1111"_qs;
        // A preset's name stands for address and port together. With port 5353 the row shows the
        // address as it is, or the user would take it for the preset.
        QTest::newRow("preset address, other port") << u"9.9.9.9:5353"_qs << u"9.9.9.9:5353"_qs;
        QTest::newRow("none") << QString() << QString();
    }

    void labelsTheRow()
    {
        QFETCH(QString, upstream);
        QFETCH(QString, label);
        QCOMPARE(NetworkSettingsController::labelFor(upstream), label);
    }

    // While connected the resolver reaches the engine at once and the IPv6 switch is locked; the
    // switch set while disconnected goes with the next connect.
    void settingsReachTheEngine()
    {
        // The engine's state is reached through a free function, not an object made here, so it is
        // reset before anything is read from it.
        devkitControl({ { u"reset"_qs, true } });
        MemoryPreferences preferences;
        MemorySecureStore secure;
        const std::unique_ptr<TunnelProvider> tunnel = localTunnel(preferences, secure);
        waitBlocking(tunnel->loadConfig());
        NetworkSettingsController section(tunnel.get());

        QVERIFY(tunnel->settings().disableIpv6()); // the default
        QVERIFY(!section.ipv6Locked());
        section.setDisableIpv6(false);
        // Polled until the provider holds the new value, because the connect below has to pick it
        // up.
        QTRY_VERIFY(!tunnel->settings().disableIpv6());

        // Stands in for the server: with no port given, the system picks a free one, which then
        // goes into the config.
        QTcpServer node;
        QVERIFY(node.listen(QHostAddress::LocalHost));
        TunnelConfig config;
        config.server = u"127.0.0.1:%1"_qs.arg(node.serverPort());
        config.userId = u"user"_qs;
        config.psk = u"psk"_qs;
        config.listen = u"127.0.0.1:%1"_qs.arg(freeLoopbackPort());
        waitBlocking(tunnel->addConfig(config));
        waitBlocking(tunnel->connect());
        QCOMPARE(tunnel->state(), TunnelProvider::State::Connected);
        // False differs from the default checked above, so it can only have come from the switch.
        QCOMPARE(devkitControl().value(u"last_config"_qs).toObject().value(u"disable_ipv6"_qs),
                 QJsonValue(false));

        QVERIFY(section.ipv6Locked());
        section.setDisableIpv6(true);
        // A refused change gives nothing to wait for. The short wait lets a change that slipped
        // through the lock arrive before the check.
        QTest::qWait(20);
        QVERIFY(!tunnel->settings().disableIpv6());

        // A host name is refused and leaves Invalid in customError; the accepted entry after it
        // has to replace that with Valid.
        QVERIFY(!section.submitCustom(u"resolver.example"_qs));
        QCOMPARE(section.customError(), Entry::Invalid);
        QVERIFY(section.submitCustom(u" 10.0.0.1 "_qs));
        QCOMPARE(section.customError(), Entry::Valid);
        QTRY_COMPARE(devkitControl().value(u"dns_upstream"_qs).toString(), u"10.0.0.1:53"_qs);
        QCOMPARE(section.dnsLabel(), u"10.0.0.1"_qs);
        section.choosePreset(u"9.9.9.9:53"_qs);
        QTRY_COMPARE(devkitControl().value(u"dns_upstream"_qs).toString(), u"9.9.9.9:53"_qs);
        QCOMPARE(section.dnsLabel(), u"Quad9"_qs);
        // Typed without brackets or port, and the engine gets both, by the same rule as in
        // checksTypedResolvers.
        QVERIFY(section.submitCustom(u"2606:4700::1111"_qs));
        QTRY_COMPARE(devkitControl().value(u"dns_upstream"_qs).toString(), u"[2606:4700::1111]:53"_qs);

        waitBlocking(tunnel->disconnect());
        QVERIFY(!section.ipv6Locked());
        // The same call that was ignored while connected now takes effect, and the next connect
        // carries it to the engine.
        section.setDisableIpv6(true);
        QTRY_VERIFY(tunnel->settings().disableIpv6());
        waitBlocking(tunnel->connect());
        QCOMPARE(devkitControl().value(u"last_config"_qs).toObject().value(u"disable_ipv6"_qs),
                 QJsonValue(true));
        waitBlocking(tunnel->disconnect());
    }
};

QTEST_MAIN(TestNetworkSettings)
#include "tst_network_settings.moc"
