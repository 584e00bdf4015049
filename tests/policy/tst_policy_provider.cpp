// The traffic policy model: the engine's status as it decodes (and fails to), category switches and
// overrides as the development engine sees them, and the personal rules - kept in the preferences
// when signed out, on the account service (and handed to the engine) when signed in, and kept on
// this device, then sent, when the service does not answer.

#include "account/account_api.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "engine/quorvi_bridge.h"
#include "policy/policy_provider.h"
#include "provider_harness.h"
#include "service_fixture.h"
#include "support/devkit_engine.h"
#include "support/memory_preferences.h"

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace quorvi;
using namespace harness;
using namespace std::chrono_literals;
using devkit::testing::ServiceFixture;
using Add = PolicyProvider::AddResult;

namespace {

// An engine whose status text the test sets, or whose status call fails.
class StatusEngine : public FakeEngineBridge
{
public:
    // An object without members, not empty text: decodesStatus expects empty text to end in a
    // parse error, which would disturb the tests that never set a status.
    QString status = u"{}"_qs;
    // Looked at on each call, so a test can make the engine fail and recover between two refreshes
    // of the same model.
    bool statusFails = false;
    QString getPolicyStatus() override
    {
        if (statusFails) {
            throw Error(u"engine not loaded"_qs);
        }
        return status;
    }
};

// An engine that refuses the policy overlay it is handed, or throws, after recording it.
class RefusingOverlayEngine : public FakeEngineBridge
{
public:
    QString answer; // "refuse", "throw" or "" to take it
    Outcome setUserPolicyOverlay(bool disabled, const QString &overlayJson) override
    {
        // The base class records the pair in overlays first. That is why the hand-over test can
        // compare the same single entry in all three of its rows, including those where this call
        // then throws or refuses.
        FakeEngineBridge::setUserPolicyOverlay(disabled, overlayJson);
        if (answer == u"throw") {
            throw Error(u"engine not loaded"_qs);
        }
        // A text is a refusal and nullopt is success. Outcome is spelled out because a plain
        // string and nullopt have no common type for the conditional.
        return answer == u"refuse" ? Outcome(u"bad overlay"_qs) : std::nullopt;
    }
};

// Both intervals are an hour, far longer than a test runs, so a status read or a retried send
// happens because the test caused it and not because a timer fired. The engine is a plain pointer
// to an object the test owns, so the test declares it before the model. With a null pointer the
// model works on QuorviBridge::instance(), where those tests look for the effects.
PolicyProvider::Options quiet(EngineBridge *engine)
{
    PolicyProvider::Options options;
    options.engine = engine;
    options.pollInterval = 1h;
    options.syncRetry = 1h;
    return options;
}

// Flattens each rule to one string, so { example.com, bypass } becomes "example.com=bypass". The
// list order is kept, so comparing two results checks order and action as well as the domains.
QStringList domains(const QList<PersonalRule> &rules)
{
    QStringList out;
    for (const PersonalRule &rule : rules) {
        out.append(rule.domain + u'=' + rule.action);
    }
    return out;
}

// The engine's own view of a category (not the model's).
QJsonObject engineCategory(const QString &code)
{
    // The status is fetched and parsed anew on each call, so a change made just before is seen
    // even if the model missed it.
    const QJsonObject status
        = QJsonDocument::fromJson(QuorviBridge::instance().getPolicyStatus().toUtf8()).object();
    for (const QJsonValue &c : status.value(u"categories"_qs).toArray()) {
        if (c.toObject().value(u"code"_qs).toString() == code) {
            return c.toObject();
        }
    }
    // An unlisted code gives an empty object, which looks the same as a category without an
    // override. A test that checks for a missing member therefore needs another check that the
    // category exists.
    return {};
}

} // namespace

// Most tests build their own preferences, engine and model on the stack, so nothing carries over
// between them. The exceptions use the development engine, which is one instance for the whole
// process; they reset it before relying on its state.
class TestPolicyProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        UserAgent::init();
        devkitControl({ { u"reset"_qs, true } });
    }

    // Rows with readable false expect the values of a model that has never read a status:
    // inactive, revision 0 and no categories. One bad member is enough to reject the whole text;
    // it is not skipped while the rest is kept.
    void decodesStatus_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("active");
        QTest::addColumn<qint64>("revision");
        QTest::addColumn<QStringList>("categories"); // code:enabled:override:action

        QTest::newRow("empty text") << u""_qs << false << false << qint64(0) << QStringList();
        QTest::newRow("not JSON") << u"active"_qs << false << false << qint64(0) << QStringList();
        QTest::newRow("an array") << u"[]"_qs << false << false << qint64(0) << QStringList();
        QTest::newRow("a member of the wrong type")
            << u"{\"active\":\"yes\"}"_qs << false << false << qint64(0) << QStringList();
        QTest::newRow("a category that is no object")
            << u"{\"categories\":[1]}"_qs << false << false << qint64(0) << QStringList();
        // Members that are absent are no error: the revision falls back to 0 and the category list
        // stays empty.
        QTest::newRow("only active") << u"{\"active\":true}"_qs << true << true << qint64(0) << QStringList();
        // The fraction is cut off, not rounded: 7.9 gives revision 7, not 8.
        QTest::newRow("fractional revision")
            << u"{\"active\":true,\"bundle_rev\":7.9,\"active_rule_count\":120}"_qs << true << true
            << qint64(7) << QStringList();
        // The user's choice wins over the server's, and the fallbacks are off and "tunnel". "ads"
        // has neither value, so it is off without an override. "mail" is on at the server but
        // overridden to off, giving 0:1. "tv" is off at the server but overridden to on, and its
        // action_override "block" beats the default "bypass".
        QTest::newRow("defaults and overrides")
            << uR"({"categories":[{"code":"ads"},
                                  {"code":"mail","server_enabled":true,"user_override":false},
                                  {"code":"tv","server_enabled":false,"user_override":true,
                                   "default_action":"bypass","action_override":"block"}]})"_qs
            << true << false << qint64(0)
            << QStringList { u"ads:0:0:tunnel"_qs, u"mail:0:1:tunnel"_qs, u"tv:1:1:block"_qs };
    }

    void decodesStatus()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(bool, active);
        QFETCH(qint64, revision);
        QFETCH(QStringList, categories);

        StatusEngine engine;
        engine.status = text;
        MemoryPreferences preferences;
        PolicyProvider policy(preferences, quiet(&engine));
        // Attached before the refresh so that it watches the rows change while the status is
        // applied; inconsistent model signals then fail the test.
        QAbstractItemModelTester tester(policy.categoriesObject(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        waitBlocking(policy.refresh());

        QCOMPARE(policy.loading(), false);
        // Comparing the two booleans covers both kinds of row: a readable text must leave no
        // error, and an unreadable one must leave some error.
        QCOMPARE(policy.errorKind() == PolicyProvider::ErrorKind::None, readable);
        if (!readable) {
            QCOMPARE(policy.reason(), u"parse_error"_qs);
            // Only the prefix is fixed, so the wording after it can change without breaking the
            // test.
            QVERIFY2(policy.errorDetails().startsWith(u"parse: "_qs), qPrintable(policy.errorDetails()));
        }
        QCOMPARE(policy.active(), active);
        QCOMPARE(policy.bundleRevision(), revision);
        QStringList seen;
        PolicyCategoryList *list = policy.categoriesObject();
        for (int row = 0; row < list->rowCount(); ++row) {
            const QModelIndex i = list->index(row);
            // The flags are turned into 0 or 1 to match the notation of the data rows, for example
            // "tv:1:1:block". Values are read through the roles, as a view would read them.
            seen.append(u"%1:%2:%3:%4"_qs.arg(i.data(PolicyCategoryList::CodeRole).toString())
                            .arg(int(i.data(PolicyCategoryList::EnabledRole).toBool()))
                            .arg(int(i.data(PolicyCategoryList::HasOverrideRole).toBool()))
                            .arg(i.data(PolicyCategoryList::EffectiveActionRole).toString()));
        }
        QCOMPARE(seen, categories);
    }

    // An engine that cannot be asked leaves a typed error and no spinner behind.
    void engineFailureEndsTheRefresh()
    {
        StatusEngine engine;
        // The rule count gives the model something to lose: after the failed refresh it must still
        // be 5.
        engine.status = u"{\"active\":true,\"active_rule_count\":5}"_qs;
        MemoryPreferences preferences;
        PolicyProvider policy(preferences, quiet(&engine));
        waitBlocking(policy.refresh());
        engine.statusFails = true;
        // The engine throws during this refresh, yet the wait ends normally: the model turns the
        // exception into its errorKind and does not pass it on to the caller.
        waitBlocking(policy.refresh());
        QCOMPARE(policy.loading(), false);
        QCOMPARE(policy.errorKind(), PolicyProvider::ErrorKind::EngineUnavailable);
        // What was known stays.
        QCOMPARE(policy.activeRuleCount(), qint64(5));
        // The status text was not touched, so the next refresh succeeds with the same text, and
        // that success alone has to clear the error.
        engine.statusFails = false;
        waitBlocking(policy.refresh());
        QCOMPARE(policy.errorKind(), PolicyProvider::ErrorKind::None);
    }

    // Switching a category and clearing the override, as the development engine records them.
    void categorySwitchAndOverrideReachTheEngine()
    {
        devkitControl({ { u"reset"_qs, true } });
        MemoryPreferences preferences;
        PolicyProvider policy(preferences, quiet(nullptr));
        waitBlocking(policy.refresh());
        // Makes sure the categories were really read; the next check, that a member is absent,
        // would also pass on an empty status.
        QVERIFY(policy.categoriesObject()->count() >= 3);
        QVERIFY(!engineCategory(u"streaming"_qs).contains(u"user_override"_qs));
        QCOMPARE(engineCategory(u"streaming"_qs).value(u"server_enabled"_qs).toBool(), false);

        QCOMPARE(waitBlocking(policy.setCategoryEnabled(u"streaming"_qs, true)), std::nullopt);
        QCOMPARE(engineCategory(u"streaming"_qs).value(u"user_override"_qs), QJsonValue(true));
        // Finds the row by code because the order belongs to the engine. The -1 for a missing
        // category is checked before the index is used, and the same row is used again after the
        // override is cleared, so the order has to hold across that change.
        const int row = [&] {
            for (int r = 0; r < policy.categoriesObject()->count(); ++r) {
                if (policy.categoriesObject()->categories().at(r).code == u"streaming"_qs) {
                    return r;
                }
            }
            return -1;
        }();
        QVERIFY(row >= 0);
        // The server has this category off and the override has it on, so the override decides.
        // The test asks for no refresh here: by the time setCategoryEnabled completes, the model
        // already shows the new state.
        QVERIFY(policy.categoriesObject()->categories().at(row).enabled());
        QVERIFY(policy.categoriesObject()->categories().at(row).hasOverride());

        QCOMPARE(waitBlocking(policy.clearCategoryOverride(u"streaming"_qs)), std::nullopt);
        QVERIFY(!engineCategory(u"streaming"_qs).contains(u"user_override"_qs));
        QVERIFY(!policy.categoriesObject()->categories().at(row).hasOverride());
        // With the override gone the server's value counts again, and that was off at the start of
        // the test.
        QVERIFY(!policy.categoriesObject()->categories().at(row).enabled());

        // An unknown category: the engine's text, the status not read again.
        QSignalSpy loading(&policy, &PolicyProvider::loadingChanged);
        const std::optional<QString> failure = waitBlocking(policy.setCategoryEnabled(u"nope"_qs, true));
        QVERIFY(failure.has_value());
        QVERIFY2(failure->contains(u"nope"_qs), qPrintable(*failure));
        // A refresh would switch loading on and off and so emit this signal; a count of zero shows
        // that none was started.
        QCOMPARE(loading.count(), 0);
    }

    void pollsUntilStopped()
    {
        StatusEngine engine;
        MemoryPreferences preferences;
        PolicyProvider::Options options = quiet(&engine);
        options.pollInterval = 20ms;
        PolicyProvider policy(preferences, options);
        // Polling begins with the construction of the model; there is no call to start it.
        QVERIFY(policy.isPolling());
        // Changed after construction and without calling refresh, so the test relies on the
        // model's own polling to pick it up.
        engine.status = u"{\"active\":true}"_qs;
        QTRY_VERIFY(policy.active());
        policy.stopPolling();
        engine.status = u"{\"active\":false}"_qs;
        // 100 ms spans five periods of 20 ms, so a poll still running would have read the inactive
        // status. That active() stays true afterwards shows that polling has stopped.
        QTest::qWait(100);
        QVERIFY(policy.active());
    }

    // Every expected list begins with example.com, which the test stores before the typed text is
    // added. A rejected entry must leave exactly that one rule.
    void addsLocalRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("action");
        QTest::addColumn<Add>("result");
        QTest::addColumn<QStringList>("rules");

        const QStringList one { u"example.com=bypass"_qs };
        QTest::newRow("trimmed, lower case")
            << u"  News.Example.COM "_qs << u"bypass"_qs << Add::Added
            << QStringList { u"example.com=bypass"_qs, u"news.example.com=bypass"_qs };
        // Domains are compared after trimming and lower-casing, and the action plays no part. The
        // existing rule keeps its "bypass"; it is not switched to "block".
        QTest::newRow("same domain, other action")
            << u" EXAMPLE.com"_qs << u"block"_qs << Add::Duplicate << one;
        QTest::newRow("blanks") << u"   "_qs << u"bypass"_qs << Add::DomainRequired << one;
        QTest::newRow("not a domain") << u"exa mple"_qs << u"bypass"_qs << Add::InvalidDomain << one;
        // The closing dot is dropped along with the capitals, so "LOCAL." is stored as "local"; a
        // single label is accepted.
        QTest::newRow("a one-label suffix") << u"LOCAL."_qs << u"bypass"_qs << Add::Added
                                            << QStringList { u"example.com=bypass"_qs, u"local=bypass"_qs };
        QTest::newRow("host and path, no scheme")
            << u"News.example.org/today/"_qs << u"block"_qs << Add::Added
            << QStringList { u"example.com=bypass"_qs, u"news.example.org=block"_qs };
        QTest::newRow("a label ending in a hyphen")
            << u"bad-.com"_qs << u"bypass"_qs << Add::InvalidDomain << one;
        QTest::newRow("unknown action") << u"news.org"_qs << u"allow"_qs << Add::InvalidAction << one;
        // Scheme, path and query are cut away and only the host is kept, in lower case:
        // news.example.org.
        QTest::newRow("a pasted address")
            << u"https://News.example.org/path?q=1"_qs << u"tunnel"_qs << Add::Added
            << QStringList { u"example.com=bypass"_qs, u"news.example.org=tunnel"_qs };
        // The leading "*." is removed, so the rule is stored for ads.net itself.
        QTest::newRow("wildcard") << u"*.ads.net"_qs << u"block"_qs << Add::Added
                                  << QStringList { u"example.com=bypass"_qs, u"ads.net=block"_qs };
    }

    void addsLocalRules()
    {
        QFETCH(QString, typed);
        QFETCH(QString, action);
        QFETCH(Add, result);
        QFETCH(QStringList, rules);

        StatusEngine engine;
        MemoryPreferences preferences;
        {
            // Lives in its own block so that it is gone before the model under test is made;
            // example.com can then reach that model only through the preferences.
            PolicyProvider seed(preferences, quiet(&engine));
            QCOMPARE(waitBlocking(seed.addPersonalRule(u"example.com"_qs, u"bypass"_qs)), Add::Added);
        }
        PolicyProvider policy(preferences, quiet(&engine));
        QAbstractItemModelTester tester(policy.personalObject(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(waitBlocking(policy.addPersonalRule(typed, action)), result);
        QCOMPARE(domains(policy.personal()), rules);
        // Stored as it is shown, for the next start.
        QCOMPARE(domains(personalrules::fromLocalList(*preferences.getStringList(personalrules::localKey))),
                 rules);
        // A further model on the same preferences stands for the next start. Its rules are read
        // without waiting, so the device's list has to be loaded by the time the constructor
        // returns.
        QCOMPARE(domains(PolicyProvider(preferences, quiet(&engine)).personal()), rules);
    }

    void readsDamagedLocalRules()
    {
        StatusEngine engine;
        MemoryPreferences preferences;
        // Of the three entries only the middle one is a rule. It has no action and gets "bypass";
        // the broken text and the array are passed over without losing their neighbour.
        preferences.setStringList(personalrules::localKey,
                                  { u"{not json"_qs, u"{\"domain\":\"a.example\"}"_qs, u"[1]"_qs });
        PolicyProvider policy(preferences, quiet(&engine));
        QCOMPARE(domains(policy.personal()), QStringList { u"a.example=bypass"_qs });
        waitBlocking(policy.removePersonalRule(u"a.example"_qs));
        // The list is written back from the rules the model knows, so the two unreadable entries
        // disappear together with the removed rule.
        QCOMPARE(preferences.getStringList(personalrules::localKey), QStringList());
    }

    // Each configuration the account takes hands its switch and overlay to the engine, before any
    // policy model exists (it is made on first use); an engine that refuses them or cannot be asked
    // changes nothing for the account.
    void accountConfigurationPolicyReachesTheEngine_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("taken") << QString();
        QTest::newRow("refused") << u"refuse"_qs;
        QTest::newRow("engine not loaded") << u"throw"_qs;
    }

    void accountConfigurationPolicyReachesTheEngine()
    {
        QFETCH(QString, answer);
        ScriptedService service;
        const QJsonArray overlay { QJsonObject { { u"type"_qs, u"domain_suffix"_qs },
                                                 { u"value"_qs, u"bank.example"_qs },
                                                 { u"action"_qs, u"bypass"_qs } } };
        service.config.insert(u"policy_disabled"_qs, true);
        service.config.insert(u"policy_overlay"_qs, overlay);
        Surroundings env;
        RefusingOverlayEngine engine;
        engine.answer = answer;
        AccountProvider::Options options = env.options(service.baseUrl());
        // The hand-over is made from the engine alone; no PolicyProvider is created anywhere in
        // this test.
        options.policyHandOver = PolicyProvider::engineHandOver(engine);
        AccountProvider account(env.preferences, env.secure, options);
        waitBlocking(account.load());

        // Must succeed in all three rows: a refusal or an exception from the engine may not make
        // signing in fail.
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"a1"_qs, u"r1"_qs))));

        QVERIFY(account.config().has_value());
        QCOMPARE(engine.overlays,
                 (QList<std::pair<bool, QString>> { { true, QString::fromUtf8(json(overlay)) } }));
        // Not modified: nothing new to hand over.
        QVERIFY(waitBlocking(account.syncConfig()));
        // This holds for the refused rows too: an unchanged configuration is not offered to the
        // engine a second time.
        QCOMPARE(engine.overlays.size(), 1);
        QVERIFY(account.isSignedIn());
    }

    // Storing the account's rules keeps the members of the policy document the application never
    // changes, and the engine gets the new overlay with the document's switch.
    void policyOverlayKeepsTheDocumentsOtherMembers()
    {
        ScriptedService service;
        Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi api(account);
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"a1"_qs, u"r1"_qs))));
        // "strict" and true differ from the "default" and false that a new account has in
        // signedInRulesLiveOnTheService, so a document rebuilt from defaults would not pass.
        service.script("GET /v1/me/policy",
                       { CannedReply::json(200,
                                           { { u"override_profile"_qs, u"strict"_qs },
                                             { u"disabled"_qs, true },
                                             { u"overlay"_qs, QJsonArray() } }) });
        StatusEngine engine;
        PolicyProvider policy(env.preferences, quiet(&engine));
        policy.attachAccount(&account, &api);
        QTRY_VERIFY(service.count("GET /v1/me/policy") >= 1);

        QCOMPARE(waitBlocking(policy.addPersonalRule(u"example.org"_qs, u"block"_qs)), Add::Added);

        const QJsonArray overlay
            = personalrules::toOverlay({ PersonalRule { u"example.org"_qs, u"block"_qs } });
        // If no PUT was recorded, value(0) yields an empty request, and the comparison below fails
        // instead of an index running out of range.
        const QJsonObject sent
            = QJsonDocument::fromJson(service.requests("PUT /v1/me/policy").value(0).body).object();
        QCOMPARE(sent,
                 (QJsonObject { { u"override_profile"_qs, u"strict"_qs },
                                { u"disabled"_qs, true },
                                { u"overlay"_qs, overlay } }));
        QCOMPARE(engine.overlays.last(), std::make_pair(true, QString::fromUtf8(json(overlay))));
        QCOMPARE(waitBlocking(api.fetchPolicy())->value(u"override_profile"_qs).toString(), u"strict"_qs);
    }

    // Signed in: the rules live on the account service and reach the engine; signed out, the
    // device's own rules come back and the account's stay on the account.
    void signedInRulesLiveOnTheService()
    {
        devkitControl({ { u"reset"_qs, true } });
        ServiceFixture service;
        Surroundings env;
        AccountProvider::Options accountOptions = env.options(service.baseUrl());
        // The development engine takes the overlay.
        accountOptions.policyHandOver = PolicyProvider::engineHandOver(QuorviBridge::instance());
        AccountProvider account(env.preferences, env.secure, accountOptions);
        AccountApi api(account);
        waitBlocking(account.load());
        PolicyProvider policy(env.preferences, quiet(nullptr));
        QCOMPARE(waitBlocking(policy.addPersonalRule(u"local.example"_qs, u"bypass"_qs)), Add::Added);
        QCOMPARE(waitBlocking(policy.addPersonalRule(u"lan.example"_qs, u"bypass"_qs)), Add::Added);
        const auto engineRules = [] {
            return QJsonDocument::fromJson(QuorviBridge::instance().getPolicyStatus().toUtf8())
                .object()
                .value(u"overlay_rule_count"_qs)
                .toInt();
        };
        // Both rules were added before any account was attached, so they went to the device's list
        // and from there to the engine.
        QCOMPARE(engineRules(), 2); // signed out, the device's rules are in force
        policy.attachAccount(&account, &api);
        QVERIFY(!policy.serverBacked());

        // Signing in after the model exists loads the account's (empty) list.
        QVERIFY(
            waitBlocking(account.registerAccount(u"rules@example.com"_qs, u"en"_qs, u"correct horse"_qs)));
        QVERIFY(policy.serverBacked());
        // serverBacked turns true at once, but the account's list has to be fetched, so the check
        // is repeated until the device's two rules have given way to it.
        QTRY_COMPARE(domains(policy.personal()), QStringList());

        QCOMPARE(waitBlocking(policy.addPersonalRule(u"Video.Example"_qs, u"tunnel"_qs)), Add::Added);
        QCOMPARE(waitBlocking(policy.addPersonalRule(u"ads.example"_qs, u"block"_qs)), Add::Added);
        // True means the service has taken the removal; when it cannot be reached the same call
        // returns false, as unreachableServiceLosesNoRule shows.
        QVERIFY(waitBlocking(policy.removePersonalRule(u"ads.example"_qs)));
        const QJsonObject document = *waitBlocking(api.fetchPolicy());
        QCOMPARE(domains(personalrules::fromOverlay(document.value(u"overlay"_qs).toArray())),
                 QStringList { u"video.example=tunnel"_qs });
        // What the application never changes is written back as it was.
        QCOMPARE(document.value(u"override_profile"_qs).toString(), u"default"_qs);
        QCOMPARE(document.value(u"disabled"_qs).toBool(), false);
        // Only video.example counts: ads.example was removed again, and the device's two rules are
        // replaced while signed in, not added to the account's.
        QCOMPARE(engineRules(), 1);
        // The device's list was not touched.
        const QStringList local { u"local.example=bypass"_qs, u"lan.example=bypass"_qs };
        QCOMPARE(
            domains(personalrules::fromLocalList(*env.preferences.getStringList(personalrules::localKey))),
            local);

        waitBlocking(account.logout());
        QVERIFY(!policy.serverBacked());
        QCOMPARE(domains(policy.personal()), local);
        QCOMPARE(engineRules(), 2);
    }

    // The service stops answering: the rule is shown, kept on this device, survives a restart, and
    // is sent - on top of the rules the account got elsewhere meanwhile - once the service answers.
    void unreachableServiceLosesNoRule()
    {
        Surroundings env;
        ScriptedService service;
        bool offline = false;
        QJsonObject document { { u"override_profile"_qs, u"strict"_qs },
                               { u"disabled"_qs, true },
                               { u"overlay"_qs,
                                 personalrules::toOverlay({ { u"old.example"_qs, u"block"_qs } }) } };
        // Acts as a small policy service on top of document: GET returns it and PUT replaces it
        // whole, so any member the client drops is lost and noticed at the end. Other paths get
        // nullopt and are left to the scripted service, so the account keeps working while the
        // policy is unavailable.
        service.handler = [&](const RecordedRequest &request) -> std::optional<CannedReply> {
            if (!request.path().endsWith("/v1/me/policy")) {
                return std::nullopt;
            }
            // Checked before the PUT branch, so a write during the outage fails and leaves the
            // document as it was.
            if (offline) {
                return CannedReply::json(503, { { u"error"_qs, u"unavailable"_qs } });
            }
            if (request.method == "PUT") {
                document = QJsonDocument::fromJson(request.body).object();
            }
            return CannedReply::json(200, document);
        };
        auto account
            = std::make_unique<AccountProvider>(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi api(*account);
        waitBlocking(account->load());
        waitBlocking(account->adoptSession(env.session(u"a1"_qs, u"r1"_qs)));
        QTRY_VERIFY(account->me().has_value());

        auto policy = std::make_unique<PolicyProvider>(env.preferences, quiet(&env.engine));
        QSignalSpy sync(policy.get(), &PolicyProvider::syncChanged);
        policy->attachAccount(account.get(), &api);
        // Waits for the account's list before the outage starts; otherwise there would be no
        // old.example to remove.
        QTRY_COMPARE(domains(policy->personal()), QStringList { u"old.example=block"_qs });

        offline = true;
        QCOMPARE(waitBlocking(policy->addPersonalRule(u"new.example"_qs, u"tunnel"_qs)), Add::KeptOnDevice);
        // False says that the service has not taken the removal, not that it was ignored: the rule
        // is gone from the list and counts as one of the two pending changes, next to the
        // addition.
        QCOMPARE(waitBlocking(policy->removePersonalRule(u"old.example"_qs)), false);
        QCOMPARE(domains(policy->personal()), QStringList { u"new.example=tunnel"_qs });
        QCOMPARE(policy->pendingChanges(), 2);
        QVERIFY(env.preferences.contains(PolicyProvider::pendingKey));

        // Restarted while the service is still away: the pending changes are read back and shown.
        policy = std::make_unique<PolicyProvider>(env.preferences, quiet(&env.engine));
        policy->attachAccount(account.get(), &api);
        QCOMPARE(policy->pendingChanges(), 2);
        QTRY_VERIFY(domains(policy->personal()).contains(u"new.example=tunnel"_qs));

        // Meanwhile another device added a rule; then the service answers again.
        QJsonArray overlay = document.value(u"overlay"_qs).toArray();
        // The service now holds old.example and other.example, and the model has not seen the
        // second one. Sending its own list as it stands would wipe out that rule.
        overlay.append(personalrules::toOverlay({ { u"other.example"_qs, u"bypass"_qs } }).first());
        document.insert(u"overlay"_qs, overlay);
        offline = false;
        waitBlocking(policy->loadPersonal());
        QCOMPARE(policy->pendingChanges(), 0);
        QVERIFY(!env.preferences.contains(PolicyProvider::pendingKey));
        // The pending changes are applied to the fresh list, not the other way round: old.example
        // and other.example, less the removed old.example, plus new.example, leaves other.example
        // and new.example in that order.
        QCOMPARE(domains(personalrules::fromOverlay(document.value(u"overlay"_qs).toArray())),
                 (QStringList { u"other.example=bypass"_qs, u"new.example=tunnel"_qs }));
        QCOMPARE(domains(policy->personal()),
                 (QStringList { u"other.example=bypass"_qs, u"new.example=tunnel"_qs }));
        QCOMPARE(document.value(u"override_profile"_qs).toString(), u"strict"_qs);
        QCOMPARE(document.value(u"disabled"_qs).toBool(), true);
        // And the engine got the merged list with the account's flag.
        QVERIFY(!env.engine.overlays.isEmpty());
        QCOMPARE(env.engine.overlays.last().first, true);
        QVERIFY(env.engine.overlays.last().second.contains(u"new.example"_qs));
        // The model goes first because it was given a plain pointer to the account.
        policy.reset();
        account.reset();
        settle();
    }
};

QTEST_MAIN(TestPolicyProvider)
#include "tst_policy_provider.moc"
