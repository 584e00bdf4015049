/*
 * Drives a SplitTunnelProvider over an in-memory preferences store and checks what it loads, what
 * it writes back and which change signals it sends. A test fills the store first, builds the
 * provider on it, then calls loadRules() before editing, so that edits start from the stored
 * lists. Results are read from two sides: the provider's getters and the raw values left in the
 * store. Signal spies are attached before the load to count its notices, or after it to count
 * those of the edit alone.
 */
#include "support/log_capture.h"
#include "support/memory_preferences.h"
#include "tunnel/split_tunnel_provider.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorvi;

// Makes the rules a type that a QVariant can hold, which is how a data table carries its
// "expected" column to QFETCH.
Q_DECLARE_METATYPE(quorvi::SplitTunnelRules)

namespace QTest {
// QCOMPARE calls this to print both sides when two sets of rules differ. Entries keep their list
// order, so a mere difference in order shows too: the "all stored" row begins "mode=exclude
// apps=[b.exe,a.exe]".
template <> char *toString(const quorvi::SplitTunnelRules &rules)
{
    // QTest frees the text with delete[], so it has to be a copy made by qstrdup(); the UTF-8
    // temporary is gone after this statement. The four-argument arg() fills its places in one
    // pass, so a "%2" inside an entry is not replaced in turn.
    return qstrdup(QStringLiteral("mode=%1 apps=[%2] ips=[%3] domains=[%4]")
                       .arg(rules.mode, rules.apps.join(u','), rules.excludedIPs.join(u','),
                            rules.excludedDomains.join(u','))
                       .toUtf8()
                       .constData());
}
} // namespace QTest

// Qt Test runs the private slots, and one whose name ends in _data supplies the rows for the slot
// it is named after. Store and provider are locals, so no test depends on another.
class TestSplitTunnel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows pair raw stored values with the rules they must give. A key that is absent leaves its
    // field as in a default SplitTunnelRules.
    void loadRules_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<SplitTunnelRules>("expected");
        QTest::newRow("nothing stored") << QVariantMap {} << SplitTunnelRules {};
        // The apps are stored as b before a, so a load that sorted them would fail here.
        QTest::newRow("all stored")
            << QVariantMap { { u"split_mode"_qs, u"exclude"_qs },
                             { u"split_apps"_qs, QStringList { u"b.exe"_qs, u"a.exe"_qs } },
                             { u"split_excluded_ips"_qs,
                               QStringList { u"10.0.0.0/8"_qs, u"192.168.1.5"_qs } },
                             { u"split_excluded_domains"_qs,
                               QStringList { u"example.com"_qs, u"lan.local"_qs } } }
            << SplitTunnelRules { .mode = u"exclude"_qs,
                                  .apps = { u"b.exe"_qs, u"a.exe"_qs },
                                  .excludedIPs = { u"10.0.0.0/8"_qs, u"192.168.1.5"_qs },
                                  .excludedDomains = { u"example.com"_qs, u"lan.local"_qs } };
        // The apps are a set: a repeated entry is kept once, at its first place.
        QTest::newRow("apps repeated")
            << QVariantMap { { u"split_apps"_qs, QStringList { u"a.exe"_qs, u"b.exe"_qs, u"a.exe"_qs } } }
            << SplitTunnelRules { .apps = { u"a.exe"_qs, u"b.exe"_qs } };
        // A damaged store falls back to the defaults, key by key.
        QTest::newRow("wrong types") << QVariantMap { { u"split_mode"_qs, 3 },
                                                      { u"split_apps"_qs, true },
                                                      { u"split_excluded_ips"_qs, QVariantList { 1, 2 } },
                                                      { u"split_excluded_domains"_qs,
                                                        QStringList { u"kept.example"_qs } } }
                                     << SplitTunnelRules { .excludedDomains = { u"kept.example"_qs } };
    }

    void loadRules()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(SplitTunnelRules, expected);
        MemoryPreferences prefs(stored);
        SplitTunnelProvider provider(prefs);
        QSignalSpy modeChanged(&provider, &SplitTunnelProvider::modeChanged);
        QSignalSpy appsChanged(&provider, &SplitTunnelProvider::appsChanged);
        QSignalSpy ipsChanged(&provider, &SplitTunnelProvider::excludedIPsChanged);
        QSignalSpy domainsChanged(&provider, &SplitTunnelProvider::excludedDomainsChanged);
        provider.loadRules();
        QCOMPARE(provider.rules(), expected);
        // One notice per signal, even in the "nothing stored" row, where no value differs from the
        // default: a load announces itself whether or not it changed something.
        for (const QSignalSpy *spy : { &modeChanged, &appsChanged, &ipsChanged, &domainsChanged }) {
            QCOMPARE(spy->count(), 1);
        }
    }

    // What is saved is what the next start loads, in the same order.
    void saveAndLoad()
    {
        MemoryPreferences prefs({ { u"split_apps"_qs, QStringList { u"z.exe"_qs, u"a.exe"_qs } },
                                  { u"split_excluded_ips"_qs, QStringList { u"10.1.0.0/16"_qs } } });
        SplitTunnelProvider provider(prefs);
        provider.loadRules();
        provider.addExcludedDomain(u"b.example"_qs);
        provider.addExcludedDomain(u"a.example"_qs);

        SplitTunnelProvider next(prefs);
        next.loadRules();
        QCOMPARE(next.rules(), provider.rules());
        // The order of adding is kept, b before a, not the alphabetical one.
        QCOMPARE(next.excludedDomains(), (QStringList { u"b.example"_qs, u"a.example"_qs }));
        // No mode was stored at the start, so adding a domain writes the mode as well as the list
        // that changed.
        QCOMPARE(prefs.values().value(u"split_mode"_qs), QVariant(u"exclude"_qs));
    }

    // An empty text or a domain already listed changes nothing: no notice, no write.
    void addIgnored_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::newRow("empty") << QString();
        QTest::newRow("already listed") << u"example.com"_qs;
    }

    void addIgnored()
    {
        QFETCH(QString, domain);
        MemoryPreferences prefs({ { u"split_excluded_domains"_qs, QStringList { u"example.com"_qs } } });
        SplitTunnelProvider provider(prefs);
        provider.loadRules();
        // Taken after the load, so a difference later on can come from the add alone.
        const QVariantMap before = prefs.values();
        QSignalSpy changed(&provider, &SplitTunnelProvider::excludedDomainsChanged);
        provider.addExcludedDomain(domain);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(provider.excludedDomains(), QStringList { u"example.com"_qs });
        QCOMPARE(prefs.values(), before);
        // The comparison above would also pass if loading had written defaults for the other keys;
        // a size of 1 shows that it did not.
        QCOMPARE(prefs.values().size(), 1);
    }

    // Only the first equal entry goes (a hand-edited store may list one twice).
    void removeFirstEqual()
    {
        MemoryPreferences prefs({ { u"split_excluded_domains"_qs,
                                    QStringList { u"a.example"_qs, u"b.example"_qs, u"a.example"_qs } } });
        SplitTunnelProvider provider(prefs);
        provider.loadRules();
        QSignalSpy changed(&provider, &SplitTunnelProvider::excludedDomainsChanged);
        provider.removeExcludedDomain(u"a.example"_qs);
        // [a, b, a] less its first a leaves [b, a]. Removing both would leave [b], and removing
        // the last one [a, b].
        const QStringList left { u"b.example"_qs, u"a.example"_qs };
        QCOMPARE(provider.excludedDomains(), left);
        QCOMPARE(prefs.getStringList(u"split_excluded_domains"_qs), left);
        QCOMPARE(changed.count(), 1);
    }

    // A store that refuses the write: the change stays in memory and is announced, the failure is
    // only logged.
    void failedWriteKeepsChange()
    {
        MemoryPreferences prefs;
        SplitTunnelProvider provider(prefs);
        provider.loadRules();
        prefs.setFailWrites(true);
        // Capturing starts after the load, so the one message counted below belongs to the add.
        LogCapture logs;
        QSignalSpy changed(&provider, &SplitTunnelProvider::excludedDomainsChanged);
        provider.addExcludedDomain(u"example.com"_qs);
        QCOMPARE(provider.excludedDomains(), QStringList { u"example.com"_qs });
        QCOMPARE(changed.count(), 1);
        QVERIFY(prefs.values().isEmpty());
        QCOMPARE(logs.startingWith(u"SplitTunnelProvider: saving the rules failed"_qs).size(), 1);
    }
};

// A core application without a GUI is enough here. The moc file is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSplitTunnel)
#include "tst_split_tunnel.moc"
