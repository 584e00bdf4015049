/*
 * Checks how a tunnel configuration is written as JSON, read from a link, saved, migrated and
 * listed, and how the tunnel settings are kept. A list of servers is held as JSON text in the
 * secure store, and the index of the active one in the preferences. Both stores are in memory,
 * except where one test goes through a real preferences file. Coroutines are run to their end with
 * waitBlocking(). Many cases check that a refused write, a failed read or damaged text leaves the
 * stored data in place.
 */
#include "core/async.h"
#include "core/build_version.h"
#include "core/errors.h"
#include "support/distinct_config.h"
#include "support/fake_engine_bridge.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/config_uri.h"
#include "tunnel/server_list.h"
#include "tunnel/tunnel_config.h"
#include "tunnel/tunnel_config_store.h"
#include "tunnel/tunnel_settings.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvi;

// Both enums are columns of data tables below and so have to fit into a QVariant.
Q_DECLARE_METATYPE(ConfigUriImport::Outcome)
Q_DECLARE_METATYPE(ConfigUriImport::Problem)

namespace {
// Sets the fingerprint override, which makes toMap() write its optional key, and fills both split
// tunnel lists. Fields not named here keep their defaults, which some tests rely on.
TunnelConfig sample()
{
    TunnelConfig c;
    c.server = u"de1.example.net:443"_qs;
    c.userId = u"u-1"_qs;
    c.psk = u"k"_qs;
    c.dnsUpstream = u"9.9.9.9:53"_qs;
    c.splitTunnelCidrs = { u"10.0.0.0/8"_qs };
    c.splitTunnelDomains = { u"bank.example"_qs };
    c.tlsFingerprintOverride = u"firefox_120"_qs;
    return c;
}

// Encodes with the store's own encoder, so a planted list can later be compared with the stored
// text character by character.
QString listText(const QList<TunnelConfig> &configs)
{
    return QString::fromUtf8(TunnelConfigStore::encodeList(configs));
}
} // namespace

// The memory store whose reads can be made to fail, as a locked keyring's do.
class FlakySecureStore final : public SecureStore
{
public:
    // Looked at on each read, so a test can switch it while a ServerList is already using the
    // store.
    bool failReads = false;
    // The throw happens inside the coroutine, so the caller meets it when the task is awaited. The
    // key is taken by value because a reference could outlive its text while the coroutine is
    // suspended.
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        if (failReads) {
            throw StoreError(QStringLiteral("keyring locked"));
        }
        co_return co_await m_store.read(key);
    }
    // Writes go through even while reads fail, so a list wrongly overwritten in that state would
    // show up in values().
    QCoro::Task<> write(QString key, QString value) override { return m_store.write(key, value); }
    QCoro::Task<> remove(QString key) override { return m_store.remove(key); }
    const QHash<QString, QString> &values() const { return m_store.values(); }

private:
    MemorySecureStore m_store;
};

// Has no members and no init(): tests build their own stores, so their order does not matter.
class TestTunnelConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The order can be checked because toMap() returns an ordered map; a QJsonObject would sort
    // its keys. The start of the text from toJson() is compared too, since that is where the order
    // finally counts.
    void mapHasFixedKeyOrder()
    {
        TunnelConfig c = sample();
        const QStringList keys = { u"server"_qs,
                                   u"transport"_qs,
                                   u"sni"_qs,
                                   u"fingerprint"_qs,
                                   u"user_id"_qs,
                                   u"psk"_qs,
                                   u"listen"_qs,
                                   u"rotation_threshold_kb"_qs,
                                   u"traffic_profile"_qs,
                                   u"dns_upstream"_qs,
                                   u"disable_ipv6"_qs,
                                   u"system_kill_switch"_qs,
                                   u"dns_listen"_qs,
                                   u"split_tunnel_mode"_qs,
                                   u"split_tunnel_cidrs"_qs,
                                   u"split_tunnel_domains"_qs,
                                   u"kill_switch"_qs };
        QCOMPARE(c.toMap().keys(),
                 (keys + QStringList { u"tls_fingerprint_override"_qs, u"skew_check_url"_qs }));
        // An empty override is left out rather than written as empty text, and skew_check_url
        // stays last either way.
        c.tlsFingerprintOverride.clear();
        QCOMPARE(c.toMap().keys(), keys + QStringList { u"skew_check_url"_qs });
        // The clock-skew check always goes to the service's built-in address.
        QCOMPARE(c.toMap().toJsonObject().value(u"skew_check_url"_qs).toString(), defaultApiBaseUrl());
        QVERIFY(c.toJson().startsWith("{\"server\":\"de1.example.net:443\",\"transport\":\"tls\""));
    }

    void roundTripAndDefaults()
    {
        const TunnelConfig c = sample();
        // Goes through real JSON text rather than from map to map, so a value that JSON cannot
        // carry unchanged would be noticed.
        QCOMPARE(TunnelConfig::fromMap(QJsonDocument::fromJson(c.toJson()).object()), c);

        // An empty object must give the same as the default constructor. The values are then
        // spelled out, because a saved list that lacks a key takes on whatever these defaults are.
        const TunnelConfig d = TunnelConfig::fromMap({});
        QCOMPARE(d, TunnelConfig());
        QCOMPARE(d.transport, u"tls"_qs);
        QCOMPARE(d.sni, kDefaultSniHost.toString());
        QCOMPARE(d.listen, u"127.0.0.1:10800"_qs);
        QCOMPARE(d.rotationThresholdKb, 12);
        QCOMPARE(d.disableIpv6, true);
        QCOMPARE(d.splitTunnelMode, u"exclude"_qs);

        // A null counts as absent and gives the default, here an empty list and true. A key that
        // is present is read, and an unknown one is passed over without an error.
        const TunnelConfig n = TunnelConfig::fromMap(
            QJsonDocument::fromJson(
                "{\"split_tunnel_cidrs\":null,\"disable_ipv6\":null,\"kill_switch\":true,\"other\":1}")
                .object());
        QCOMPARE(n.splitTunnelCidrs, QStringList());
        QCOMPARE(n.disableIpv6, true);
        QCOMPARE(n.killSwitch, true);
    }

    // Through the engine's text and back, with every field at a value of its own: a field written
    // under another's key, or read from one, cannot hide behind an equal value.
    void roundTripOfDistinctValues()
    {
        TunnelConfig c = distinctConfig();
        // IPv6 on and an include list of two ranges here; the second round trip flips the switches.
        c.disableIpv6 = false;
        c.splitTunnelMode = u"include"_qs;
        c.splitTunnelCidrs = { u"192.168.0.0/16"_qs, u"10.0.0.0/8"_qs };
        QCOMPARE(TunnelConfig::fromMap(QJsonDocument::fromJson(c.toJson()).object()), c);
        // Two switches that happen to be equal would hide a swap of their keys. Here kill switch
        // and system kill switch differ, so a swap of these two fails.
        c.killSwitch = true;
        c.systemKillSwitch = false;
        c.disableIpv6 = true;
        QCOMPARE(TunnelConfig::fromMap(QJsonDocument::fromJson(c.toJson()).object()), c);
    }

    // The eight tunnel settings written through the real preferences file and read by a new
    // instance, as after a restart. The rows give each boolean a pattern no other one has, and each
    // setting a value off its default in at least one row.
    void settingsReadBackAfterARestart_data()
    {
        QTest::addColumn<bool>("killSwitch");
        QTest::addColumn<bool>("autoConnect");
        QTest::addColumn<bool>("disableIpv6");
        QTest::addColumn<bool>("systemKillSwitch");
        QTest::addColumn<bool>("autostart");
        QTest::addColumn<bool>("desktopVpn");
        QTest::addColumn<QString>("fingerprint");
        QTest::addColumn<QString>("dns");
        // Read down the rows a, b and c, the switches are TFF, FTF, FTT, FFT, TTF and TFT in
        // column order. No two patterns are alike, so two settings stored under each other's keys
        // differ in at least one row.
        QTest::newRow("a") << true << false << false << false << true << true << u"ios_14"_qs
                           << u"9.9.9.9:53"_qs;
        QTest::newRow("b") << false << true << true << false << true << false << QString()
                           << u"8.8.4.4:53"_qs;
        QTest::newRow("c") << false << false << true << true << false << true << u"edge_106"_qs
                           << u"[2001:db8::1]:53"_qs;
    }

    void settingsReadBackAfterARestart()
    {
        QFETCH(bool, killSwitch);
        QFETCH(bool, autoConnect);
        QFETCH(bool, disableIpv6);
        QFETCH(bool, systemKillSwitch);
        QFETCH(bool, autostart);
        QFETCH(bool, desktopVpn);
        QFETCH(QString, fingerprint);
        QFETCH(QString, dns);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"prefs.ini"_qs);
        {
            // The scope destroys the first preferences and settings before a second pair opens the
            // same file.
            SettingsPreferences prefs(file);
            TunnelSettings settings(prefs);
            settings.load();
            // With a value already in place, the empty fingerprint of row b has to remove the key;
            // without it the key would simply never have been there.
            settings.setTlsFingerprintOverride(u"safari_16"_qs); // replaced below
            settings.setKillSwitch(killSwitch);
            settings.setAutoConnect(autoConnect);
            settings.setDisableIpv6(disableIpv6);
            settings.setSystemKillSwitch(systemKillSwitch);
            settings.storeAutostart(autostart);
            settings.setDesktopVpnEnabled(desktopVpn);
            settings.setTlsFingerprintOverride(fingerprint);
            settings.setDnsUpstream(dns);
        }
        SettingsPreferences prefs(file);
        TunnelSettings settings(prefs);
        settings.load();
        QCOMPARE(settings.killSwitch(), killSwitch);
        QCOMPARE(settings.autoConnect(), autoConnect);
        QCOMPARE(settings.disableIpv6(), disableIpv6);
        QCOMPARE(settings.systemKillSwitch(), systemKillSwitch);
        QCOMPARE(settings.autostart(), autostart);
        QCOMPARE(settings.desktopVpnEnabled(), desktopVpn);
        QCOMPARE(settings.tlsFingerprintOverride(), fingerprint);
        QCOMPARE(settings.dnsUpstream(), dns);
        // An empty override is stored as no key at all: absent in row b, present in a and c.
        QCOMPARE(prefs.contains(tunnelkeys::tlsFingerprintOverride), !fingerprint.isEmpty());
    }

    // The DNS upstream is kept only in the engine's form, an address with a port: a value a looser
    // check would pass (a host name, an address without its port, IPv6 without brackets, blanks) is
    // refused with nothing changed, and read back from the store it gives the default.
    void refusesADnsUpstreamThatIsNoAddress_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("host name") << u"dns.google:53"_qs;
        QTest::newRow("IPv4 without a port") << u"10.0.0.53"_qs;
        // Without brackets the port cannot be told from the address: cut at its last colon, this
        // text would read as "2001:db8:" with port 1.
        QTest::newRow("IPv6 without brackets") << u"2001:db8::1"_qs;
        QTest::newRow("IPv6 without a port") << u"[2001:db8::1]"_qs;
        // Valid ports run from 1 to 65535, so this row and the next lie just outside either end.
        QTest::newRow("port 0") << u"10.0.0.53:0"_qs;
        QTest::newRow("port too large") << u"10.0.0.53:65536"_qs;
        QTest::newRow("padded") << u" 10.0.0.53:53"_qs;
        QTest::newRow("trailing text") << u"10.0.0.53:53 x"_qs;
        QTest::newRow("scoped IPv6") << u"[fe80::1%eth0]:53"_qs;
        QTest::newRow("empty") << QString();
    }

    void refusesADnsUpstreamThatIsNoAddress()
    {
        QFETCH(QString, value);
        MemoryPreferences prefs;
        TunnelSettings settings(prefs);
        settings.load();
        // A valid value that is not the default, so a refusal that fell back to the default would
        // be caught.
        settings.setDnsUpstream(u"[2001:db8::53]:5353"_qs);
        // Attached after the valid change, so the count of 0 is about the refused one.
        QSignalSpy changed(&settings, &TunnelSettings::dnsUpstreamChanged);
        QVERIFY_THROWS_EXCEPTION(FormatError, settings.setDnsUpstream(value));
        QCOMPARE(settings.dnsUpstream(), u"[2001:db8::53]:5353"_qs);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(prefs.getString(tunnelkeys::dnsUpstream), std::optional(u"[2001:db8::53]:5353"_qs));
        // Takes the same bad value without throwing and simply ignores it, where setDnsUpstream()
        // raises a FormatError.
        settings.adoptDnsUpstream(value);
        QCOMPARE(settings.dnsUpstream(), u"[2001:db8::53]:5353"_qs);

        // Puts the bad value into the store behind the settings' back. Loading must then give the
        // default instead of failing, since a start has nobody to report the error to.
        prefs.setString(tunnelkeys::dnsUpstream, value);
        TunnelSettings again(prefs);
        again.load();
        QCOMPARE(again.dnsUpstream(), kDefaultDnsUpstream.toString());
    }

    // Types are not converted: the text "true" is no boolean, and 1.5 is no whole number of
    // kilobytes. This differs from a missing or null value, which quietly gives the default.
    void wrongTypeFailsTheDecode_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("port as number") << QByteArray("{\"server\":443}");
        QTest::newRow("bool as text") << QByteArray("{\"kill_switch\":\"true\"}");
        QTest::newRow("threshold fraction") << QByteArray("{\"rotation_threshold_kb\":1.5}");
        QTest::newRow("list as text") << QByteArray("{\"split_tunnel_domains\":\"a.example\"}");
    }

    void wrongTypeFailsTheDecode()
    {
        QFETCH(QByteArray, json);
        // One wrong field fails the whole configuration; no half-filled one is returned.
        QVERIFY_THROWS_EXCEPTION(FormatError, TunnelConfig::fromMap(QJsonDocument::fromJson(json).object()));
    }

    // The host cut from a server address, as the configuration label shows it.
    void hostOfServer_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("host");
        QTest::newRow("name") << u"vpn.example:443"_qs << u"vpn.example"_qs;
        QTest::newRow("ipv4") << u"10.0.0.1:8443"_qs << u"10.0.0.1"_qs;
        QTest::newRow("bracketed ipv6") << u"[2001:db8::1]:443"_qs << u"2001:db8::1"_qs;
        QTest::newRow("bracketed ipv6 no port") << u"[2001:db8::1]"_qs << u"2001:db8::1"_qs;
        // With several colons and no brackets the whole text is the host. Cutting at the last
        // colon would leave "2001:db8:".
        QTest::newRow("bare ipv6") << u"2001:db8::1"_qs << u"2001:db8::1"_qs;
        QTest::newRow("no port") << u"vpn.example"_qs << u"vpn.example"_qs;
        // Text with no closing bracket comes back unchanged, so the label still has something to
        // show.
        QTest::newRow("unclosed bracket") << u"[2001:db8"_qs << u"[2001:db8"_qs;
    }

    void hostOfServer()
    {
        QFETCH(QString, server);
        QFETCH(QString, host);
        QCOMPARE(TunnelConfig::hostOf(server), host);
        TunnelConfig c;
        c.server = server;
        // A configuration with nothing but a server set is labelled with its host, the brackets
        // and the port left out.
        QCOMPARE(ServerList::configLabel(c), host);
    }

    void copyWithReplacesOnlyWhatIsGiven()
    {
        const TunnelConfig c = sample();
        TunnelConfigChanges changes;
        changes.killSwitch = true;
        changes.dnsUpstream = u"8.8.8.8:53"_qs;
        // An empty text that is given differs from a field left out: the override is cleared here,
        // while the key and the address ranges are carried over.
        changes.tlsFingerprintOverride = QString();
        const TunnelConfig copy = c.copyWith(changes);
        QCOMPARE(copy.killSwitch, true);
        QCOMPARE(copy.dnsUpstream, u"8.8.8.8:53"_qs);
        QCOMPARE(copy.tlsFingerprintOverride, QString());
        QCOMPARE(copy.splitTunnelCidrs, c.splitTunnelCidrs);
        QCOMPARE(copy.psk, c.psk);
        QCOMPARE(c.killSwitch, false); // the original is untouched
    }

    void uriImport_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<ConfigUriImport::Outcome>("outcome");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("psk");
        QTest::addColumn<QString>("transport");
        QTest::addColumn<QString>("sni");
        QTest::addColumn<QString>("fingerprint");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("dns");
        using O = ConfigUriImport::Outcome;
        const QString sni = kDefaultSniHost.toString();
        const QString chrome = u"chrome"_qs;
        const QString browsing = u"browsing"_qs;
        const QString dns = u"1.1.1.1:53"_qs;
        // Fills the columns of refused links. uriImport() returns before it would compare them.
        const QString none;
        // Of "u1:k:2" the user is u1 and the key is 2, so the middle part is dropped. A link
        // without a port gets 443.
        QTest::newRow("no port, colons in user-info")
            << u"quorvi://u1:k:2@h"_qs << O::Imported << u"h:443"_qs << u"u1"_qs << u"2"_qs << u"tls"_qs
            << sni << chrome << browsing << dns;
        // Without a colon the whole user-info is the user, and the key stays empty; the link is
        // still accepted.
        QTest::newRow("no colon in user-info")
            << u"quorvi://only@h:8443"_qs << O::Imported << u"h:8443"_qs << u"only"_qs << QString()
            << u"tls"_qs << sni << chrome << browsing << dns;
        // Every parameter given, each with a value no other field and no default has.
        QTest::newRow("query values")
            << u"quorvi://a:b@h:1?tr=obfs&sni=cdn.example&fp=firefox&tp=streaming&dns=9.9.9.9:5353"_qs
            << O::Imported << u"h:1"_qs << u"a"_qs << u"b"_qs << u"obfs"_qs << u"cdn.example"_qs
            << u"firefox"_qs << u"streaming"_qs << u"9.9.9.9:5353"_qs;
        // A parameter given with no value replaces the default by an empty text. The default
        // applies just when the parameter is absent.
        QTest::newRow("present but empty is kept")
            << u"quorvi://a:b@h?sni="_qs << O::Imported << u"h:443"_qs << u"a"_qs << u"b"_qs << u"tls"_qs
            << QString() << chrome << browsing << dns;
        // The escapes are undone within the separated parts. Decoding the whole link first would
        // put a second @ into it and blur where the host begins.
        QTest::newRow("encoded user-info")
            << u"quorvi://a%40b:p%2Fq@h"_qs << O::Imported << u"h:443"_qs << u"a@b"_qs << u"p/q"_qs
            << u"tls"_qs << sni << chrome << browsing << dns;
        // Server and port are kept in one text, so the brackets have to stay: hostOf() needs them
        // to find where the address ends.
        QTest::newRow("ipv6 host keeps brackets")
            << u"quorvi://a:b@[2001:db8::1]:9"_qs << O::Imported << u"[2001:db8::1]:9"_qs << u"a"_qs
            << u"b"_qs << u"tls"_qs << sni << chrome << browsing << dns;
        QTest::newRow("other scheme") << u"https://h"_qs << O::WrongScheme << none << none << none << none
                                      << none << none << none << none;
        // The command line and the local channel take the link in any case; so does the import.
        QTest::newRow("scheme in capitals") << u"QUORVI://a:b@h"_qs << O::Imported << u"h:443"_qs << u"a"_qs
                                            << u"b"_qs << u"tls"_qs << sni << chrome << browsing << dns;
        QTest::newRow("scheme in mixed case") << u"Quorvi://a:b@h"_qs << O::Imported << u"h:443"_qs << u"a"_qs
                                              << u"b"_qs << u"tls"_qs << sni << chrome << browsing << dns;
        // This scheme begins with the same letters, so a test for the bare prefix "quorvi" would
        // wrongly take it for a configuration.
        QTest::newRow("sign-in code") << u"quorvi-login://?n=abc"_qs << O::WrongScheme << none << none << none
                                      << none << none << none << none << none;
        QTest::newRow("plain text") << u"hello"_qs << O::WrongScheme << none << none << none << none << none
                                    << none << none << none;
        // The scheme is right but no server follows, so the result is Invalid and not WrongScheme,
        // and the caller gets a problem to report.
        QTest::newRow("no host") << u"quorvi:nothing"_qs << O::Invalid << none << none << none << none << none
                                 << none << none << none;
        QTest::newRow("bad port") << u"quorvi://a:b@h:99999999"_qs << O::Invalid << none << none << none
                                  << none << none << none << none << none;
    }

    void uriImport()
    {
        QFETCH(QString, uri);
        QFETCH(ConfigUriImport::Outcome, outcome);
        const ConfigUriImport result = importConfigUri(uri);
        QCOMPARE(result.outcome, outcome);
        // Here it is enough that a reason is given; which one it is gets checked in the refusal
        // test further down.
        if (outcome == ConfigUriImport::Outcome::Invalid) {
            QVERIFY(result.problem != ConfigUriImport::Problem::None);
        }
        if (!result.ok()) {
            return;
        }
        QTEST(result.config.server, "server");
        QTEST(result.config.userId, "userId");
        QTEST(result.config.psk, "psk");
        QTEST(result.config.transport, "transport");
        QTEST(result.config.sni, "sni");
        QTEST(result.config.fingerprint, "fingerprint");
        QTEST(result.config.trafficProfile, "profile");
        QTEST(result.config.dnsUpstream, "dns");
        QCOMPARE(result.config.listen, u"127.0.0.1:10800"_qs);
        QCOMPARE(result.config.rotationThresholdKb, 12);
        // The rest at the defaults of a new configuration.
        TunnelConfig rest = result.config;
        // Setting the eight fields a link can carry back to their defaults leaves the others to a
        // single comparison, which also covers a field added to the configuration later.
        const TunnelConfig fresh;
        rest.server = fresh.server;
        rest.userId = fresh.userId;
        rest.psk = fresh.psk;
        rest.transport = fresh.transport;
        rest.sni = fresh.sni;
        rest.fingerprint = fresh.fingerprint;
        rest.trafficProfile = fresh.trafficProfile;
        rest.dnsUpstream = fresh.dnsUpstream;
        QCOMPARE(rest, fresh);
    }

    // A shared code is outside input: each query value must be something its field can hold (the
    // SNI is shown on screen and handed to the engine), and a refusal names only the kind of fault
    // and the field's key, never anything from the code itself.
    void uriImportRefusesWhatAFieldCannotHold_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<ConfigUriImport::Problem>("problem");
        QTest::addColumn<QString>("field");
        using P = ConfigUriImport::Problem;
        // The escapes decode to an image tag, so the check has to look at the decoded value; the
        // raw text holds no angle bracket.
        QTest::newRow("markup in sni")
            << u"quorvi://a:secretpsk@h?sni=%3Cimg%20src%3D%22http://x/%22%3E"_qs << P::BadField << u"sni"_qs;
        QTest::newRow("spaces in sni") << u"quorvi://a:secretpsk@h?sni=a%20b"_qs << P::BadField << u"sni"_qs;
        // A label of a host name may have at most 63 characters, so 64 is the first length that is
        // too long.
        QTest::newRow("label too long in sni") << u"quorvi://a:secretpsk@h?sni="_qs + QString(64, u'a')
                + u".example"_qs << P::BadField << u"sni"_qs;
        // The transports accepted elsewhere in these tests are tls and obfs; an unknown one is
        // refused here rather than handed on to the engine.
        QTest::newRow("unknown transport") << u"quorvi://a:secretpsk@h?tr=quic"_qs << P::BadField << u"tr"_qs;
        QTest::newRow("markup in fingerprint")
            << u"quorvi://a:secretpsk@h?fp=%3Cb%3E"_qs << P::BadField << u"fp"_qs;
        QTest::newRow("markup in profile")
            << u"quorvi://a:secretpsk@h?tp=%3Cb%3Ex"_qs << P::BadField << u"tp"_qs;
        QTest::newRow("dns without port")
            << u"quorvi://a:secretpsk@h?dns=1.1.1.1"_qs << P::BadField << u"dns"_qs;
        QTest::newRow("dns port out of range")
            << u"quorvi://a:secretpsk@h?dns=1.1.1.1:70000"_qs << P::BadField << u"dns"_qs;
        QTest::newRow("broken URI") << u"quorvi://a:secretpsk@h:99999999"_qs << P::Malformed << QString();
        // This link can be parsed but has nothing before its port, hence NoServer; the one above
        // cannot be parsed at all. Neither fault lies in a parameter, so the field is empty.
        QTest::newRow("no host") << u"quorvi://a:secretpsk@:8443"_qs << P::NoServer << QString();
    }

    void uriImportRefusesWhatAFieldCannotHold()
    {
        QFETCH(QString, uri);
        QFETCH(ConfigUriImport::Problem, problem);
        QFETCH(QString, field);
        const ConfigUriImport result = importConfigUri(uri);
        QCOMPARE(result.outcome, ConfigUriImport::Outcome::Invalid);
        QCOMPARE(result.problem, problem);
        QCOMPARE(result.field, field);

        // What each field accepts: host names, the known transports, addresses with a port.
        const ConfigUriImport fine = importConfigUri(
            u"quorvi://a:b@h?sni=cdn-1.example.com.&tr=obfs&fp=firefox_120&tp=browsing&dns=[2001:db8::1]:53"_qs);
        // A hyphen and a final dot in the host name, an underscore in the fingerprint and a
        // bracketed IPv6 address all pass, so the refusals above do not come from checks that are
        // too narrow.
        QVERIFY(fine.ok());
        QCOMPARE(fine.config.dnsUpstream, u"[2001:db8::1]:53"_qs);
    }

    // The list lives in the secure store; a copy that older releases kept in the preferences is
    // moved there on the first start and read from there afterwards.
    void listMovesIntoTheSecureStore()
    {
        MemoryPreferences prefs;
        MemorySecureStore secure;
        const QString text = listText({ sample() });
        prefs.setString(tunnelkeys::savedConfigs, text);
        TunnelConfigStore store(prefs, secure);

        QCOMPARE(waitBlocking(store.readSavedConfigs()), QList<TunnelConfig> { sample() });
        // The text arrives unchanged, so moving the list loses no field.
        QCOMPARE(secure.values().value(tunnelkeys::savedConfigs), text);
        QVERIFY(!prefs.contains(tunnelkeys::savedConfigs));
        // The preferences no longer hold the list, so this second read can come from the secure
        // store alone.
        QCOMPARE(waitBlocking(store.readSavedConfigs()), QList<TunnelConfig> { sample() });

        // A keychain that refuses the write: the older copy stays where it was.
        MemoryPreferences prefs2;
        MemorySecureStore locked;
        locked.setFailWrites(true);
        prefs2.setString(tunnelkeys::savedConfigs, text);
        TunnelConfigStore store2(prefs2, locked);
        // The server is still returned although it could not be moved, so a refused write does not
        // leave the user without servers for this run.
        QCOMPARE(waitBlocking(store2.readSavedConfigs()).size(), 1);
        QCOMPARE(prefs2.getString(tunnelkeys::savedConfigs), text);
    }

    void damagedListFailsAndRewritesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("inPreferences");
        // The first four texts fail at four different depths: the JSON syntax, the outer type, the
        // type of an element and the type of a field.
        QTest::newRow("not json") << u"[{"_qs << false;
        QTest::newRow("object, not array") << u"{}"_qs << false;
        QTest::newRow("element not an object") << u"[1]"_qs << false;
        QTest::newRow("wrong-typed field") << u"[{\"server\":1}]"_qs << false;
        QTest::newRow("older copy damaged") << u"[{\"kill_switch\":\"no\"}]"_qs << true;
    }

    void damagedListFailsAndRewritesNothing()
    {
        QFETCH(QString, text);
        QFETCH(bool, inPreferences);
        MemoryPreferences prefs;
        MemorySecureStore secure;
        if (inPreferences) {
            prefs.setString(tunnelkeys::savedConfigs, text);
        } else {
            waitBlocking(secure.write(tunnelkeys::savedConfigs, text));
        }
        TunnelConfigStore store(prefs, secure);
        // The two places behave differently: a damaged older copy throws, while a damaged list in
        // the secure store is copied aside and then reads as empty.
        if (inPreferences) {
            QVERIFY_THROWS_EXCEPTION(FormatError, waitBlocking(store.readSavedConfigs()));
        } else {
            // A damaged list in the secure store reads as empty once a copy of it is kept aside.
            QCOMPARE(waitBlocking(store.readSavedConfigs()).size(), 0);
            QVERIFY(!store.isListUnreadable());
            QCOMPARE(secure.values().value(tunnelkeys::damagedSavedConfigs), text);
        }
        // The damaged text stays under its own key in both cases. For the older copy the secure
        // store must hold nothing, which shows that the text was not moved before it had been
        // decoded.
        QCOMPARE(secure.values().value(tunnelkeys::savedConfigs), inPreferences ? QString() : text);
        QCOMPARE(prefs.getString(tunnelkeys::savedConfigs).value_or(QString()),
                 inPreferences ? text : QString());
    }

    // The single-server keys of the oldest releases become one active config with their own
    // defaults (port 1080, 64 KB), stored in the secure store; the old keys go once it is stored.
    void legacyServerMigration()
    {
        MemoryPreferences prefs;
        MemorySecureStore secure;
        prefs.setString(u"server"_qs, u"old.example:443"_qs);
        prefs.setString(u"psk"_qs, u"old-key"_qs);
        prefs.setString(u"traffic_profile"_qs, u"streaming"_qs);
        TunnelConfigStore store(prefs, secure);

        // The empty list passed in says that no servers are saved yet, which is the condition for
        // migrating.
        const QList<TunnelConfig> configs = waitBlocking(store.migrateLegacyServer({}));
        QCOMPARE(configs.size(), 1);
        const TunnelConfig &c = configs.first();
        QCOMPARE(c.server, u"old.example:443"_qs);
        QCOMPARE(c.psk, u"old-key"_qs);
        // A new TunnelConfig would have port 10800 and 12 KB, so the migration has to set these
        // two itself. The SNI below takes the ordinary default.
        QCOMPARE(c.listen, u"127.0.0.1:1080"_qs);
        QCOMPARE(c.rotationThresholdKb, 64);
        QCOMPARE(c.trafficProfile, u"streaming"_qs);
        QCOMPARE(c.sni, kDefaultSniHost.toString());
        QCOMPARE(TunnelConfigStore::decodeList(secure.values().value(tunnelkeys::savedConfigs)), configs);
        // Goes through the complete list of old keys, including those this test did not set; a
        // failure prints the key.
        for (const QString &key : tunnelkeys::legacyServerKeys) {
            QVERIFY2(!prefs.contains(key), qPrintable(key));
        }
        QCOMPARE(store.readActiveIndex(configs.size()), 0);

        // Nothing to migrate when a list exists.
        prefs.setString(u"server"_qs, u"old.example:443"_qs);
        // The old server key is present again, so it is the non-empty list passed in that stops
        // the migration.
        QCOMPARE(waitBlocking(store.migrateLegacyServer({ sample() })), QList<TunnelConfig> { sample() });
    }

    // The migrated list is what the next start reads, whatever number the old key held.
    void legacyRotationThreshold_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("threshold");
        QTest::newRow("a number") << u"32"_qs << qint64(32);
        // This is 2 to the power of 53. JSON numbers are held as doubles, which represent whole
        // numbers exactly up to here; beyond it neighbouring values merge and could not be read
        // back reliably.
        QTest::newRow("the largest the list holds") << u"9007199254740992"_qs << qint64(9007199254740992);
        QTest::newRow("beyond what the list holds") << u"99999999999999999"_qs << qint64(64);
        // The positive counterpart of this number does not fit into 64 bits, so a range check that
        // took its absolute value would overflow.
        QTest::newRow("the smallest 64-bit number") << u"-9223372036854775808"_qs << qint64(64);
        QTest::newRow("not a number") << u"many"_qs << qint64(64);
    }
    void legacyRotationThreshold()
    {
        QFETCH(QString, stored);
        QFETCH(qint64, threshold);
        MemoryPreferences prefs;
        MemorySecureStore secure;
        prefs.setString(u"server"_qs, u"old.example:443"_qs);
        prefs.setString(u"rotation_threshold_kb"_qs, stored);
        TunnelConfigStore store(prefs, secure);
        const QList<TunnelConfig> configs = waitBlocking(store.migrateLegacyServer({}));
        QCOMPARE(configs.size(), 1);
        QCOMPARE(configs.first().rotationThresholdKb, threshold);
        // A second store decodes what the migration wrote. A threshold that the encoder accepts
        // but the decoder refuses would otherwise make the whole list unreadable on the next
        // start.
        TunnelConfigStore next(prefs, secure);
        QCOMPARE(waitBlocking(next.readSavedConfigs()), configs);
        QVERIFY(!next.isListUnreadable());
    }

    void legacyMigrationKeepsOldKeysWhenStoringFails()
    {
        MemoryPreferences prefs;
        MemorySecureStore secure;
        secure.setFailWrites(true);
        prefs.setString(u"server"_qs, u"old.example:443"_qs);
        TunnelConfigStore store(prefs, secure);
        // The migrated server is returned for this run although it was not stored. The old key is
        // then the one lasting copy, so it must stay.
        QCOMPARE(waitBlocking(store.migrateLegacyServer({})).size(), 1);
        QVERIFY(prefs.contains(u"server"_qs));
    }

    void activeIndex_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::newRow("absent, empty") << QVariant() << 0 << -1;
        QTest::newRow("absent, some") << QVariant() << 3 << 0;
        QTest::newRow("valid") << QVariant(2) << 3 << 2;
        // For three servers the valid indexes are 0 to 2, so 3 falls back to the first. With an
        // empty list there is no first one and the result is -1.
        QTest::newRow("past the end") << QVariant(3) << 3 << 0;
        QTest::newRow("past the end, empty") << QVariant(0) << 0 << -1;
        // A stored -1 is kept although servers exist, unlike an index that is too large. "None
        // active" therefore survives a restart.
        QTest::newRow("negative stays") << QVariant(-1) << 3 << -1;
        QTest::newRow("wrong type") << QVariant(u"two"_qs) << 3 << 0;
    }

    void activeIndex()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, count);
        MemoryPreferences prefs;
        MemorySecureStore secure;
        // An invalid QVariant stands for an absent key. setRaw() keeps the value's own type, which
        // lets the last row plant a text where a number belongs.
        if (stored.isValid()) {
            prefs.setRaw(tunnelkeys::activeConfigIndex, stored);
        }
        QTEST(TunnelConfigStore(prefs, secure).readActiveIndex(count), "index");
    }

    void dnsMigration_data()
    {
        QTest::addColumn<QString>("storedDns"); // null: absent
        QTest::addColumn<QStringList>("configDns");
        QTest::addColumn<int>("activeIndex");
        QTest::addColumn<QString>("migrated"); // null: nothing
        // Index 1 picks the second server's upstream, so taking the first one regardless would
        // fail.
        QTest::newRow("active config's")
            << QString() << QStringList { u"8.8.8.8:53"_qs, u"9.9.9.9:53"_qs } << 1 << u"9.9.9.9:53"_qs;
        QTest::newRow("first when index invalid")
            << QString() << QStringList { u"8.8.8.8:53"_qs } << -1 << u"8.8.8.8:53"_qs;
        // The default is not written to the preferences, where it would say no more than an absent
        // key does.
        QTest::newRow("default is not migrated")
            << QString() << QStringList { u"1.1.1.1:53"_qs } << 0 << QString();
        QTest::newRow("empty list") << QString() << QStringList {} << -1 << QString();
        // The stored value happens to be the default, so it is the presence of the key that stops
        // the migration, not what it holds.
        QTest::newRow("stored value wins")
            << u"1.1.1.1:53"_qs << QStringList { u"8.8.8.8:53"_qs } << 0 << QString();
    }

    void dnsMigration()
    {
        QFETCH(QString, storedDns);
        QFETCH(QStringList, configDns);
        QFETCH(int, activeIndex);
        QFETCH(QString, migrated);
        MemoryPreferences prefs;
        MemorySecureStore secure;
        if (!storedDns.isNull()) {
            prefs.setString(tunnelkeys::dnsUpstream, storedDns);
        }
        QList<TunnelConfig> configs;
        for (const QString &dns : configDns) {
            TunnelConfig c;
            c.dnsUpstream = dns;
            configs.append(c);
        }
        const auto result = TunnelConfigStore(prefs, secure).migrateDnsUpstream(configs, activeIndex);
        QCOMPARE(result, migrated.isNull() ? std::nullopt : std::optional(migrated));
        // Afterwards the key holds the value stored before, if there was one, and otherwise the
        // migrated value. With nothing to migrate both sides are empty and the key is still
        // absent.
        QCOMPARE(prefs.getString(tunnelkeys::dnsUpstream),
                 storedDns.isNull() ? result : std::optional(storedDns));
    }

    void failedPersistKeepsThePreviousList()
    {
        MemoryPreferences prefs;
        MemorySecureStore secure;
        TunnelConfigStore store(prefs, secure);
        waitBlocking(store.persist({ sample() }, 0));
        secure.setFailWrites(true);
        TunnelConfig other = sample();
        other.server = u"nl1.example.net:443"_qs;
        // The second write differs from the first in both the list and the index, so a change to
        // either would be seen below.
        QVERIFY_THROWS_EXCEPTION(StoreError, waitBlocking(store.persist({ sample(), other }, 1)));
        QCOMPARE(TunnelConfigStore::decodeList(secure.values().value(tunnelkeys::savedConfigs)).size(), 1);
        // Had the index been saved before the list, it would now be 1 with a single server stored,
        // past the end of the list.
        QCOMPARE(prefs.getInt(tunnelkeys::activeConfigIndex), 0);
    }

    // The store's owner (the tunnel model) may be deleted while a step is under way, at the end of a
    // run: the step still ends as a whole and never reaches into the deleted store.
    void stepsOutliveTheirStore()
    {
        MemoryPreferences prefs;
        MemorySecureStore secure;
        TunnelConfig other = sample();
        other.server = u"nl1.example.net:443"_qs;
        auto store = std::make_unique<TunnelConfigStore>(prefs, secure);
        // The task is kept without being awaited, and the store is deleted before the wait. What
        // is left to do can then use just what the task itself holds, along with the preferences
        // and the secure store, which both outlive it.
        QCoro::Task<> writing = store->persist({ sample(), other }, 1);
        store.reset();
        // A task cannot be copied, so it is moved into the wait.
        waitBlocking(std::move(writing));
        QCOMPARE(TunnelConfigStore::decodeList(secure.values().value(tunnelkeys::savedConfigs)).size(), 2);
        QCOMPARE(prefs.getInt(tunnelkeys::activeConfigIndex), 1);

        // The older copy in the preferences is moved, and removed there, all the same.
        MemoryPreferences olderPrefs;
        MemorySecureStore empty;
        olderPrefs.setString(tunnelkeys::savedConfigs,
                             QString::fromUtf8(TunnelConfigStore::encodeList({ other })));
        store = std::make_unique<TunnelConfigStore>(olderPrefs, empty);
        QCoro::Task<QList<TunnelConfig>> reading = store->readSavedConfigs();
        store.reset();
        QCOMPARE(waitBlocking(std::move(reading)), QList<TunnelConfig> { other });
        QVERIFY(!olderPrefs.contains(tunnelkeys::savedConfigs));
        // The text has to be in the new place as well as gone from the old one; a step that broke
        // off between the two would lose the servers.
        QVERIFY(empty.values().contains(tunnelkeys::savedConfigs));
    }

    // A store that cannot be read (a locked keyring) is not an empty one: nothing added meanwhile
    // overwrites the stored servers; once a read works again they are merged back, then written.
    void unreadableListIsNeverOverwritten()
    {
        MemoryPreferences prefs;
        FlakySecureStore secure;
        waitBlocking(secure.write(tunnelkeys::savedConfigs,
                                  QString::fromUtf8(TunnelConfigStore::encodeList({ sample() }))));
        FakeEngineBridge engine;
        ServerList list(prefs, secure, engine,
                        ServerList::Timing { std::chrono::hours(1), std::chrono::seconds(1) });
        // Watches the model while rows are added and merged. Declared after the list, it is
        // destroyed before it.
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Switched on after the server was planted and before the load, so the list meets a
        // failing store rather than an empty one. load() itself does not throw; it just shows no
        // servers.
        secure.failReads = true;
        waitBlocking(list.load());
        QCOMPARE(list.count(), 0);

        TunnelConfig added = sample();
        added.server = u"nl1.example.net:443"_qs;
        // The add reports its failure but does not forget the server: nl1 turns up in the stored
        // list at the end of the test.
        QVERIFY_THROWS_EXCEPTION(StoreError, waitBlocking(list.addConfig(added)));
        QCOMPARE(TunnelConfigStore::decodeList(secure.values().value(tunnelkeys::savedConfigs)).size(), 1);

        secure.failReads = false;
        TunnelConfig another = sample();
        another.server = u"fi1.example.net:443"_qs;
        // Reading works again, so this one call has to fetch the stored de1, join it with nl1 and
        // the new fi1, and write all three.
        waitBlocking(list.addConfig(another));
        QStringList stored;
        for (const TunnelConfig &c :
             TunnelConfigStore::decodeList(secure.values().value(tunnelkeys::savedConfigs))) {
            stored.append(c.server);
        }
        // Sorted because the order in which the servers are merged is not what is being checked.
        stored.sort();
        QCOMPARE(stored,
                 (QStringList { sample().server, u"fi1.example.net:443"_qs, u"nl1.example.net:443"_qs }));
        QCOMPARE(list.count(), 3);
    }

    // A stored list that is there but cannot be decoded is copied aside before the first new
    // server replaces it; when even that copy cannot be written, nothing replaces it.
    void damagedListIsKeptAsideBeforeAnythingReplacesIt_data()
    {
        QTest::addColumn<QString>("damaged");
        QTest::addColumn<bool>("asideWritable");
        QTest::newRow("cut short") << u"[{\"server\":\"de1.example.net:443\",\"psk\":\"k"_qs << true;
        QTest::newRow("not an array") << u"{\"server\":\"de1.example.net:443\"}"_qs << true;
        // One good element does not save the list: the 7 after it makes the text as a whole
        // undecodable.
        QTest::newRow("an element not an object") << u"[{\"server\":\"a:1\"},7]"_qs << true;
        QTest::newRow("copy refused") << u"[{\"server\":"_qs << false;
    }
    void damagedListIsKeptAsideBeforeAnythingReplacesIt()
    {
        QFETCH(QString, damaged);
        QFETCH(bool, asideWritable);
        MemoryPreferences prefs;
        MemorySecureStore secure;
        waitBlocking(secure.write(tunnelkeys::savedConfigs, damaged));
        // Set after the damaged text has been planted. In the "copy refused" row the load then
        // finds the damage but cannot put a copy aside.
        secure.setFailWrites(!asideWritable);
        FakeEngineBridge engine;
        ServerList list(prefs, secure, engine,
                        ServerList::Timing { std::chrono::hours(1), std::chrono::seconds(1) });
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        waitBlocking(list.load());
        QCOMPARE(list.count(), 0);

        secure.setFailWrites(false);
        TunnelConfig added = sample();
        added.server = u"nl1.example.net:443"_qs;
        // With the copy refused at start the list counted as unreadable; now that the store takes
        // writes again, the copy is made before the list is replaced.
        waitBlocking(list.addConfig(added));
        // The copy is the damaged text itself, character by character, in all four rows, including
        // the one where it could not be made during the load.
        QCOMPARE(secure.values().value(tunnelkeys::damagedSavedConfigs), damaged);
        const QList<TunnelConfig> stored
            = TunnelConfigStore::decodeList(secure.values().value(tunnelkeys::savedConfigs));
        QCOMPARE(stored.size(), 1);
        // Just the new server is stored. Nothing is salvaged from the damaged text, not even the
        // readable first element of the third row.
        QCOMPARE(stored.first().server, added.server);
        QCOMPARE(list.count(), 1);
    }
};

// Needs no GUI: the models are used without a view, and the core application supplies the event
// loop for the coroutines.
QTEST_GUILESS_MAIN(TestTunnelConfig)
#include "tst_tunnel_config.moc"
