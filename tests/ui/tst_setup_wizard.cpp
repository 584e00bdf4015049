/*
 * Drives the setup assistant's controller without a window, by feeding it short action scripts,
 * and compares the preferences store before and after its finish. Before each case and each data
 * row, a tunnel model is built over planted settings; the scripts then answer or skip the
 * questions, steps 0 to 4, up to the last page, step 5. Finishing completes asynchronously, so
 * cases that apply answers wait for the finished signal before they look at the store. The
 * engine's autostart state and its planted refusal are put back after use, so that they don't
 * reach the next case.
 */
#include "core/async.h"
#include "l10n/locale_provider.h"
#include "support/devkit_engine.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_config_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui/wizard/setup_wizard_controller.h"
#include "ui_harness.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace quorvi;

// The setup assistant's steps and what its finish applies, against a real tunnel model (with the
// development engine) over an in-memory preferences store.
class TestSetupWizard : public QObject
{
    Q_OBJECT

private:
    MemoryPreferences m_localePreferences;
    // Declared after the preferences it is built from, since members are constructed in that
    // order. The fixed en-US system language gives the English texts the cases compare, and its
    // separate store keeps language settings out of the compared one.
    LocaleProvider m_locale { m_localePreferences, [] { return QStringList { u"en-US"_qs }; } };
    std::unique_ptr<MemoryPreferences> m_preferences;
    std::unique_ptr<MemorySecureStore> m_secure;
    // Declared after both stores it works over, so it is destroyed before them.
    std::unique_ptr<TunnelProvider> m_tunnel;

    // "c:<value>" chooses (1 and 0 are true and false), "n" next, "s" skip, "b" back.
    static void play(SetupWizardController &wizard, const QStringList &actions)
    {
        for (const QString &action : actions) {
            if (action.startsWith(u"c:")) {
                const QString value = action.mid(2);
                wizard.choose(value == u"1"       ? QVariant(true)
                                  : value == u"0" ? QVariant(false)
                                                  : QVariant(value));
            } else if (action == u"n") {
                wizard.next();
            } else if (action == u"s") {
                wizard.skip();
            } else if (action == u"b") {
                wizard.back();
            }
        }
    }

    // Walks the keys present afterwards. A key that was absent before compares as an invalid
    // QVariant and so counts as changed; one rewritten with its old value does not.
    QVariantMap changedKeys(const QVariantMap &before) const
    {
        QVariantMap changed;
        const QVariantMap &after = m_preferences->values();
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.value(it.key()) != it.value()) {
                changed.insert(it.key(), it.value());
            }
        }
        return changed;
    }

private Q_SLOTS:
    // A tunnel model over a store holding `planted` (distinct values, so that a step that writes
    // the wrong setting shows).
    void start(const QVariantMap &planted)
    {
        // The old tunnel goes before the stores it was built over are replaced. Qt Test runs only
        // slots without parameters, so this one is a helper and not a case.
        m_tunnel.reset();
        m_preferences = std::make_unique<MemoryPreferences>(planted);
        m_secure = std::make_unique<MemorySecureStore>();
        m_tunnel = localTunnel(*m_preferences, *m_secure);
        waitBlocking(m_tunnel->loadConfig());
    }

    void init()
    {
        start({ { tunnelkeys::killSwitch, true },
                { tunnelkeys::disableIpv6, true },
                { tunnelkeys::systemKillSwitch, true },
                { tunnelkeys::autoConnect, false },
                { tunnelkeys::dnsUpstream, u"10.0.0.53:53"_qs } });
    }

    void cleanup()
    {
        // Leave no autostart entry behind.
        if (m_tunnel && m_tunnel->settings().autostart()) {
            // Waits for the change to complete, because the tunnel carrying it out is destroyed
            // right after.
            waitBlocking(m_tunnel->setAutostart(false));
        }
        m_tunnel.reset();
    }

    void finishAppliesExactlyTheAnswers_data()
    {
        QTest::addColumn<QVariantMap>("planted");
        QTest::addColumn<QStringList>("actions");
        // The whole expected difference, not just the answered settings: a write to any other key
        // fails the row.
        QTest::addColumn<QVariantMap>("changed");
        // The restrictive starting point, and its opposite.
        const QVariantMap strict { { tunnelkeys::killSwitch, true },
                                   { tunnelkeys::disableIpv6, true },
                                   { tunnelkeys::systemKillSwitch, true },
                                   { tunnelkeys::autoConnect, false },
                                   { tunnelkeys::dnsUpstream, u"10.0.0.53:53"_qs } };
        // Both settings that the restrictive answer turns on start off here; from the strict
        // values that answer would leave no visible change.
        const QVariantMap open { { tunnelkeys::killSwitch, true },
                                 { tunnelkeys::disableIpv6, false },
                                 { tunnelkeys::systemKillSwitch, false },
                                 { tunnelkeys::autoConnect, false },
                                 { tunnelkeys::dnsUpstream, u"10.0.0.53:53"_qs } };
        const QVariantMap seen { { wizardkeys::seen, true } };
        // Takes its map by value, so the seen mark, which every finish writes, is merged into a
        // copy.
        auto with = [&seen](QVariantMap extra) {
            extra.insert(seen);
            return extra;
        };
        QTest::newRow("everything skipped") << strict << QStringList { "s", "s", "s", "s", "s" } << seen;
        QTest::newRow("restrictive region")
            << open << QStringList { "c:1", "n", "s", "s", "s", "s" }
            << with({ { tunnelkeys::systemKillSwitch, true }, { tunnelkeys::disableIpv6, true } });
        // From the restrictive values only the system kill switch turns off.
        QTest::newRow("anywhere else leaves IPv6 alone")
            << strict << QStringList { "c:0", "n", "s", "s", "s", "s" }
            << with({ { tunnelkeys::systemKillSwitch, false } });
        // Steps run 0, 1, answer, 2, back to 1, then four skips to 5. The skip on step 1 must not
        // erase the false already chosen there.
        QTest::newRow("answer, back, skip keeps the answer")
            << strict << QStringList { "s", "c:0", "n", "b", "s", "s", "s", "s" }
            << with({ { tunnelkeys::killSwitch, false } });
        QTest::newRow("a later answer replaces an earlier one")
            << strict << QStringList { "s", "s", "s", "c:9.9.9.9:53", "c:8.8.8.8:53", "n", "s" }
            << with({ { tunnelkeys::dnsUpstream, u"8.8.8.8:53"_qs } });
        // Neither starting map holds autostart, so here it shows up as a new key.
        QTest::newRow("all answered")
            << open
            << QStringList { "c:1", "n", "c:0", "n", "c:1", "n", "c:94.140.14.14:53", "n", "c:1", "n" }
            << with({ { tunnelkeys::systemKillSwitch, true },
                      { tunnelkeys::disableIpv6, true },
                      { tunnelkeys::killSwitch, false },
                      { tunnelkeys::autostart, true },
                      { tunnelkeys::dnsUpstream, u"94.140.14.14:53"_qs },
                      { tunnelkeys::autoConnect, true } });
    }
    void finishAppliesExactlyTheAnswers()
    {
        QFETCH(QVariantMap, planted);
        QFETCH(QStringList, actions);
        QFETCH(QVariantMap, changed);
        // Replaces the model that init() built with one over this row's values.
        start(planted);
        const QVariantMap before = m_preferences->values();

        SetupWizardController wizard(m_tunnel.get(), *m_preferences);
        play(wizard, actions);
        QCOMPARE(wizard.step(), 5);
        QCOMPARE(m_preferences->values(), before); // nothing before the finish button

        // Attached before finish(), so the signal is counted however early it comes.
        QSignalSpy finished(&wizard, &SetupWizardController::finished);
        wizard.finish();
        // finish() returns before the answers are applied; the wait below runs the event loop that
        // lets them complete.
        QVERIFY(!wizard.saved());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QVERIFY(wizard.saved());
        QCOMPARE(wizard.problemText(), QString());
        QCOMPARE(changedKeys(before), changed);
        QCOMPARE(m_tunnel->errorKind(), TunnelProvider::ErrorKind::None);
    }

    // Start with the system refused by the engine: the other answers are applied, and the last
    // page says which one was not and why (it was only logged).
    void refusedAutostartIsTold()
    {
        devkitControl({ { u"autostart_error"_qs, u"permission denied"_qs } });
        // A failed check returns from the function at once, so a guard lifts the refusal on every
        // way out; otherwise it would stay with the engine for later cases.
        const auto allowed = qScopeGuard([] { devkitControl({ { u"autostart_error"_qs, QString() } }); });
        SetupWizardController wizard(m_tunnel.get(), *m_preferences);
        // Turns the kill switch off at step 1 and asks for autostart at step 2; the rest is
        // skipped.
        play(wizard, { "s", "c:0", "n", "c:1", "n", "s", "s" });
        QSignalSpy finished(&wizard, &SetupWizardController::finished);
        wizard.finish();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QVERIFY(wizard.saved());
        QCOMPARE(wizard.problemText(), u"Could not change start with the system: permission denied"_qs);
        QVERIFY(!m_tunnel->settings().autostart());
        // init() planted true, so false here shows that the refusal did not stop the other answer.
        QVERIFY(!m_tunnel->settings().killSwitch());
    }

    void stepsAndButtons()
    {
        SetupWizardController wizard(m_tunnel.get(), *m_preferences);
        QVERIFY(!wizard.canGoNext());
        wizard.next(); // Next without an answer does nothing
        QCOMPARE(wizard.step(), 0);
        wizard.back();
        QCOMPARE(wizard.step(), 0);
        wizard.choose(true);
        wizard.choose(false);
        QCOMPARE(wizard.step(), 0); // choosing never moves on
        QCOMPARE(wizard.currentAnswer(), QVariant(false));
        QVERIFY(wizard.canGoNext());
        wizard.next();
        QCOMPARE(wizard.step(), 1);
        // Answers belong to their step: the false given at step 0 does not carry over to step 1.
        QVERIFY(!wizard.currentAnswer().isValid());
        QVERIFY(!wizard.canGoNext());
        wizard.finish(); // only on the last page
        QCOMPARE(wizard.step(), 1);
        QCOMPARE(wizard.choicesOf(3).size(), 4);
        QCOMPARE(wizard.choicesOf(3).first().toMap().value(u"value"_qs), QVariant(u"1.1.1.1:53"_qs));
    }

    void summaryNamesTheAnswers()
    {
        SetupWizardController wizard(m_tunnel.get(), *m_preferences);
        QVERIFY(wizard.summary().isEmpty());
        // Answers steps 0 and 3 only. Skipped steps get no summary row, so two rows are expected,
        // and the second one carries step 3.
        play(wizard, { "c:0", "n", "s", "s", "c:9.9.9.9:53", "n", "s" });
        const QVariantList rows = wizard.summary();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toMap().value(u"answer"_qs).toString(), u"Anywhere else"_qs);
        QCOMPARE(rows.at(1).toMap().value(u"answer"_qs).toString(),
                 u"Quad9 — blocks malware and phishing"_qs);
        QCOMPARE(rows.at(1).toMap().value(u"step"_qs).toInt(), 3);
        wizard.back();
        wizard.back();
        QCOMPARE(wizard.step(), 3);
        // The summary follows a changed answer at once, without returning to the last page. This
        // address appears as entered, where the earlier one appeared under its label.
        wizard.choose(u"10.1.1.1:5353"_qs);
        QCOMPARE(wizard.summary().at(1).toMap().value(u"answer"_qs).toString(), u"10.1.1.1:5353"_qs);
    }
};

// The Q_OBJECT class is defined in a source file, so moc's output has to be included after it.
QTEST_MAIN(TestSetupWizard)
#include "tst_setup_wizard.moc"
