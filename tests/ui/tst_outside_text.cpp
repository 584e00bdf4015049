/*
 * Runs the screens on data full of markup and checks that they print it literally and load nothing
 * from it. A scripted account service, its update feed and a fake engine supply the texts; the
 * providers built on them are shared by all the screens, while each screen gets a window of its
 * own. A table gives the texts a screen must show and, where needed, a step to run first. faults()
 * compares the window with that table, and a local listener counts connections made for the
 * planted image. The listener must be up before the markup is built, and the markup before the
 * replies that contain it.
 */
#include "account/account_api.h"
#include "account/location_catalogue.h"
#include "account/provider_harness.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "l10n/locale_provider.h"
#include "support/fake_engine_bridge.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui/account/subscription_controller.h"
#include "ui_harness.h"
#include "update/update_provider.h"
#include "update/update_service.h"

#include <QJsonArray>
#include <QNetworkProxy>
#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>

using namespace quorvi;

// Text from outside the program (the account service, the update feed, the engine) with markup in
// it: every screen shows it as written, and nothing it names is fetched.
class TestOutsideText : public QObject
{
    Q_OBJECT

    // What each planted field holds: a word naming the field, then markup with an image at the
    // test's own listener.
    QString m_markup;
    // The leading word tells the fields apart, since the markup after it is the same for all.
    // m_markup is empty until the test has its listener, so a call made earlier would plant no
    // markup at all.
    QString planted(const QString &field) const { return field + u' ' + m_markup; }

    // Every text item of the window (visual children, and items that only the object tree holds,
    // as pop-ups do).
    static QList<QQuickItem *> textItems(QQuickWindow *window)
    {
        // Two searches are joined because neither tree holds everything: a delegate's item may
        // have no place in the object tree, and a pop-up's may not hang below the content item.
        QList<QQuickItem *> items;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            // Matching by class name needs no private Qt Quick headers, and inherits() also
            // accepts types derived from these three, such as those defined in QML.
            if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit")
                || item->inherits("QQuickTextInput")) {
                items.append(item);
            }
            for (QQuickItem *child : item->childItems()) {
                walk(child);
            }
        };
        walk(window->contentItem());
        for (QQuickItem *item : window->findChildren<QQuickItem *>()) {
            // Most items turn up in both trees; the check keeps each in the list once, so a fault
            // isn't reported twice.
            if (!items.contains(item)
                && (item->inherits("QQuickText") || item->inherits("QQuickTextEdit")
                    || item->inherits("QQuickTextInput"))) {
                items.append(item);
            }
        }
        return items;
    }

    // The expected texts that no visible text item of the window shows (an entry starting with "~"
    // is a part of a longer text, the rest the whole text of an item), and every item that reads
    // markup instead of showing it.
    static QStringList faults(QQuickWindow *window, const QStringList &expected)
    {
        // An empty result means the window is right. The caller polls this function, so the items
        // are collected afresh on each call, while the screen may still be filling.
        const QList<QQuickItem *> items = textItems(window);
        QStringList out;
        for (const QString &entry : expected) {
            // With the mark, "~city" is satisfied by any text that contains "city"; without it,
            // "city" has to be the entire text of one item.
            const bool inside = entry.startsWith(u'~');
            const QString value = inside ? entry.mid(1) : entry;
            // isVisible() is false as well when a parent is hidden, so a matching text on a page
            // that is out of sight doesn't count.
            const bool shown = std::any_of(items.begin(), items.end(), [&](QQuickItem *item) {
                const QString text = item->property("text").toString();
                return item->isVisible() && (inside ? text.contains(value) : text == value);
            });
            if (!shown) {
                out.append(u"not shown: "_qs + entry);
            }
        }
        // This pass covers hidden items and texts that no entry expects. It is needed besides the
        // first one because a Text item's text property returns the source string even when the
        // item renders it as rich text.
        for (QQuickItem *item : items) {
            const QString text = item->property("text").toString();
            // Text inputs have no format: they never read markup.
            if (text.contains(u"<b>"_qs, Qt::CaseInsensitive) && item->property("textFormat").isValid()
                && item->property("textFormat").toInt() != 0) {
                // Format 0 is plain text. Automatic detection is reported too, since it would turn
                // to rich text on seeing the tags. The search ignores case because some screens
                // put their texts in capitals, tags included.
                out.append(u"markup read by %1 (%2): %3"_qs.arg(
                    QString::fromLatin1(item->metaObject()->className()), item->objectName(), text));
            }
        }
        return out;
    }

private Q_SLOTS:
    // Runs once before the test, so the user agent is set before any client is built.
    void initTestCase() { UserAgent::init(u"1.0.0"_qs, u"linux"_qs); }

    // Each screen in turn, its outside fields all planted with markup.
    void plantedMarkupShowsAsTyped()
    {
        // The planted image points at this listener. Port 0 lets the system choose a free port,
        // which is known only after listen().
        QTcpServer trap;
        QVERIFY(trap.listen(QHostAddress::LocalHost, 0));
        int fetches = 0;
        // Any connection counts as a fetch, whatever it asks for, so no request is read and no
        // reply is sent.
        connect(&trap, &QTcpServer::newConnection, &trap, [&] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time. The sockets belong to the server and go with it.
            while (QTcpSocket *socket = trap.nextPendingConnection()) {
                ++fetches;
                socket->close();
            }
        });
        m_markup = u"<b>x</b><img src=\"http://127.0.0.1:%1/x\">"_qs.arg(trap.serverPort());

        // Times, ids and amounts stay plain; markup goes into the free-text fields.
        const QString at = u"2026-03-01T10:00:00Z"_qs;
        harness::ScriptedService service;
        // Some planted fields, such as this node's, the SNI and the server's jurisdiction, are in
        // no screen's expected list. For them the check is that no item reads them as markup and
        // that nothing is fetched.
        service.config
            = harness::tunnelConfig({ harness::node(u"10.1.1.1:443"_qs, planted(u"confignode"_qs)) });
        service.script("GET /v1/me",
                       { CannedReply::json(200,
                                           { { u"account_id"_qs, u"acc-1"_qs },
                                             { u"email"_qs, planted(u"email"_qs) },
                                             { u"account_number"_qs, planted(u"number"_qs) },
                                             { u"plan"_qs, planted(u"plan"_qs) },
                                             { u"device_count"_qs, 1 } }) });
        service.script(
            "GET /v1/me/devices",
            { CannedReply::json(200,
                                { { u"devices"_qs,
                                    QJsonArray { QJsonObject { { u"id"_qs, u"d1"_qs },
                                                               { u"name"_qs, planted(u"device"_qs) },
                                                               { u"last_seen"_qs, at },
                                                               { u"created_at"_qs, at } } } } }) });
        service.script(
            "GET /v1/me/sessions",
            { CannedReply::json(
                200,
                { { u"sessions"_qs,
                    QJsonArray { QJsonObject { { u"id"_qs, u"s1"_qs },
                                               { u"device_label"_qs, planted(u"session"_qs) },
                                               { u"user_agent"_qs, planted(u"agent"_qs) },
                                               { u"ip_address"_qs, planted(u"address"_qs) },
                                               { u"created_at"_qs, at },
                                               { u"last_used_at"_qs, at },
                                               { u"expires_at"_qs, u"2027-04-01T10:00:00Z"_qs } } } } }) });
        service.script(
            "GET /v1/me/billing/subscription",
            { CannedReply::json(200,
                                { { u"subscriptions"_qs,
                                    QJsonArray { QJsonObject { { u"id"_qs, u"sub1"_qs },
                                                               { u"plan_code"_qs, planted(u"plancode"_qs) },
                                                               { u"status"_qs, planted(u"status"_qs) },
                                                               { u"start_at"_qs, at },
                                                               { u"end_at"_qs, u"2027-03-01T10:00:00Z"_qs },
                                                               { u"cycle_months"_qs, 12 } } } } }) });
        service.script(
            "GET /v1/me/billing/payments",
            { CannedReply::json(200,
                                { { u"payments"_qs,
                                    QJsonArray { QJsonObject { { u"id"_qs, u"p1"_qs },
                                                               { u"provider"_qs, planted(u"provider"_qs) },
                                                               { u"amount_cents"_qs, 999 },
                                                               { u"currency"_qs, planted(u"currency"_qs) },
                                                               { u"status"_qs, planted(u"paid"_qs) },
                                                               { u"created_at"_qs, at } } } } }) });
        // The reply is a refusal whatever code is sent. The subscription screen's step triggers
        // it.
        service.script("POST /v1/me/promo/redeem",
                       { CannedReply::json(400,
                                           { { u"error"_qs, planted(u"promo"_qs) },
                                             { u"detail"_qs, planted(u"promodetail"_qs) } }) });
        // One reply feeds two screens: the code is expected on the referral screen, the invited
        // address on the statistics screen.
        service.script(
            "GET /v1/me/referrals",
            { CannedReply::json(200,
                                { { u"referral_code"_qs, planted(u"referral"_qs) },
                                  { u"invited_count"_qs, 1 },
                                  { u"pending_rewards"_qs, 1 },
                                  { u"invited"_qs,
                                    QJsonArray { QJsonObject { { u"email"_qs, planted(u"invitee"_qs) },
                                                               { u"created_at"_qs, at },
                                                               { u"reward_status"_qs, planted(u"reward"_qs) },
                                                               { u"reward_amount"_qs, 7 } } } } }) });
        // Used in both the list and the thread reply, so the two screens show the same subject.
        const QJsonObject ticket { { u"id"_qs, u"t1"_qs },
                                   { u"number"_qs, 7 },
                                   { u"subject"_qs, planted(u"subject"_qs) },
                                   { u"status"_qs, planted(u"ticketstatus"_qs) },
                                   { u"updated_at"_qs, at } };
        service.script("GET /v1/support/tickets",
                       { CannedReply::json(200, { { u"tickets"_qs, QJsonArray { ticket } } }) });
        // One message has the author type "user", the other a planted one. Both bodies have to
        // appear, so an author type the client can't know mustn't hide the message.
        service.script(
            "GET /v1/support/tickets/t1",
            { CannedReply::json(200,
                                { { u"ticket"_qs, ticket },
                                  { u"messages"_qs,
                                    QJsonArray { QJsonObject { { u"author_type"_qs, u"user"_qs },
                                                               { u"body"_qs, planted(u"question"_qs) },
                                                               { u"created_at"_qs, at } },
                                                 QJsonObject { { u"author_type"_qs, planted(u"author"_qs) },
                                                               { u"body"_qs, planted(u"reply"_qs) },
                                                               { u"created_at"_qs, at } } } } }) });
        // The host is the one the tunnel is configured with below, and the connect screen is
        // expected to show this entry's country and city.
        const QJsonObject server { { u"id"_qs, u"srv1"_qs },
                                   { u"host"_qs, u"10.1.1.1:443"_qs },
                                   { u"hostname"_qs, planted(u"hostname"_qs) },
                                   { u"jurisdiction"_qs, planted(u"jurisdiction"_qs) },
                                   { u"traffic_log_enabled"_qs, false } };
        // A copy in which only id and host are replaced; the planted hostname and jurisdiction
        // stay the same.
        QJsonObject second = server;
        second.insert(u"id"_qs, u"srv2"_qs);
        second.insert(u"host"_qs, u"10.1.1.2:443"_qs);
        service.script("GET /v1/locations",
                       { CannedReply::json(
                           200,
                           { { u"countries"_qs,
                               QJsonArray { QJsonObject {
                                   { u"code"_qs, planted(u"country"_qs) },
                                   { u"node_count"_qs, 1 },
                                   { u"cities"_qs,
                                     QJsonArray { QJsonObject {
                                         { u"name"_qs, planted(u"city"_qs) },
                                         { u"servers"_qs, QJsonArray { server, second } } } } } } } } }) });
        // The sizes are 1 MiB and 1 GiB; 1 << 30 still fits a 32-bit int.
        service.script("GET /v1/me/usage",
                       { CannedReply::json(200,
                                           { { u"period"_qs, u"7d"_qs },
                                             { u"total_bytes"_qs, 1 << 20 },
                                             { u"quota_remaining"_qs, 1 << 30 },
                                             { u"plan"_qs, planted(u"usageplan"_qs) },
                                             { u"series"_qs,
                                               QJsonArray { QJsonObject { { u"bytes"_qs, 1 << 20 },
                                                                          { u"ts"_qs, at } } } } }) });
        service.script(
            "GET /v1/me/usage/by-node",
            { CannedReply::json(200,
                                { { u"rows"_qs,
                                    QJsonArray { QJsonObject { { u"node_id"_qs, u"n1"_qs },
                                                               { u"hostname"_qs, planted(u"usagenode"_qs) },
                                                               { u"region"_qs, planted(u"region"_qs) },
                                                               { u"bytes_up"_qs, 1 << 20 },
                                                               { u"bytes_down"_qs, 1 << 20 } } } } }) });
        // The version is a number, a blank and the markup, which is exactly what planted() returns
        // for "9.0.0"; the connect screen's entry relies on that.
        service.script("GET /v1/public/updates/linux",
                       { CannedReply::json(200,
                                           { { u"version"_qs, u"9.0.0 "_qs + m_markup },
                                             { u"url"_qs, u"https://quorvi.example/download"_qs } }) });

        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        LocationCatalogue locationCatalogue(account);
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"a1"_qs, u"r1"_qs))));
        // The profile arrives after the session is adopted. Waiting for it here gives each screen
        // a signed-in account with its data.
        QTRY_VERIFY(account.me().has_value());
        waitBlocking(locationCatalogue.ensureLocations());
        QVERIFY(locationCatalogue.hasLocations());

        // The engine refuses with a message of its own.
        FakeEngineBridge engine;
        // A text in startResult makes the start fail with that text as the reason. The tunnel then
        // stays in the Error state, so the connect and routes screens can show the message.
        engine.startResult = planted(u"engine"_qs);
        MemoryPreferences preferences;
        MemorySecureStore secure;
        TunnelProvider::Timing timing;
        // An hour is far longer than the test runs, so no ping gets in between.
        timing.firstPingDelay = std::chrono::hours(1);
        TunnelProvider tunnel(preferences, secure,
                              TunnelProvider::Options {
                                  .engine = &engine, .timing = timing, .resolver = []() -> QCoro::Task<bool> {
                                      // Answers at once, so the connect goes on to the engine
                                      // without a lookup.
                                      co_return true;
                                  } });
        waitBlocking(tunnel.loadConfig());
        TunnelConfig config;
        config.server = u"10.1.1.1:443"_qs;
        config.sni = planted(u"sni"_qs);
        waitBlocking(tunnel.addConfig(config));
        waitBlocking(tunnel.connect());
        // The engine's text is on screen only after a failed connect, so this is checked before
        // any window is opened.
        QCOMPARE(tunnel.state(), TunnelProvider::State::Error);

        // The language is fixed because one expected text, the sentence for a refused promo code,
        // is compared in English.
        LocaleProvider locale(preferences, [] { return QStringList { u"en-US"_qs }; });

        // One pass of the loop below: which harness to load and how, what must be seen, and what
        // to do beforehand.
        struct Screen
        {
            // Used in failure messages only.
            QString name;
            QString harness;
            // Set on the harness's root object as it is created, so its first page can depend on
            // them.
            QVariantMap properties;
            QStringList expected;
            // Runs once the window is exposed and before the texts are checked. It may be empty.
            std::function<void(QQuickWindow *)> act;
        };
        // Turns "account/AccountScreen" into the property startPage with the value
        // "account/AccountScreen.qml"; other properties handed in are kept.
        const auto page = [](const QString &name, QVariantMap properties = {}) {
            properties.insert(u"startPage"_qs, name + u".qml"_qs);
            return properties;
        };
        const QString main = u"qrc:/harness/MainScreenHarness.qml"_qs;
        const QString accountPage = u"qrc:/harness/AccountHarness.qml"_qs;
        // What the screens show of the planted fields: alone, inside a sentence ("~"), in capitals.
        const auto alone = [this](const QString &field) { return planted(field); };
        const auto inside = [this](const QString &field) { return u'~' + planted(field); };
        // The entire planted text is put in capitals, tags and image address included, because a
        // screen that capitalises a field does it to the whole string.
        const auto capitals = [this](const QString &field) { return u'~' + planted(field).toUpper(); };
        const QList<Screen> screens {
            { u"connect"_qs,
              main,
              {},
              { inside(u"engine"_qs), inside(u"9.0.0"_qs), inside(u"country"_qs), alone(u"city"_qs),
                capitals(u"country"_qs) },
              {} },
            { u"account"_qs,
              accountPage,
              page(u"account/AccountScreen"_qs),
              { alone(u"email"_qs), alone(u"number"_qs), inside(u"plan"_qs) },
              {} },
            { u"subscription"_qs,
              accountPage,
              page(u"account/SubscriptionScreen"_qs),
              { capitals(u"plancode"_qs), alone(u"status"_qs), inside(u"provider"_qs),
                capitals(u"currency"_qs), capitals(u"paid"_qs),
                // The promo refusal's code is not one the client knows: its own sentence, not the code.
                u"This code can't be applied directly — use it at checkout."_qs },
              [](QQuickWindow *window) {
                  // In a lambda, the QTRY and QVERIFY macros return from the lambda alone. The
                  // loop therefore asks afterwards whether the step has failed.
                  QTRY_VERIFY(find<SubscriptionController>(window, "subscriptionController"));
                  auto *controller = find<SubscriptionController>(window, "subscriptionController");
                  // The promo code is sent once the first load is over; the wait after it lasts
                  // until the refusal is back, when its sentence can be shown.
                  QTRY_VERIFY(!controller->loading());
                  controller->applyPromo(u"CODE"_qs);
                  QTRY_VERIFY(!controller->promoBusy());
              } },
            { u"referral"_qs,
              accountPage,
              page(u"account/ReferralScreen"_qs),
              { alone(u"referral"_qs) },
              {} },
            { u"referral statistics"_qs,
              accountPage,
              page(u"account/ReferralStatsScreen"_qs),
              { alone(u"invitee"_qs) },
              {} },
            { u"devices"_qs, accountPage, page(u"account/DevicesScreen"_qs), { alone(u"device"_qs) }, {} },
            { u"sessions"_qs,
              accountPage,
              page(u"account/SessionsScreen"_qs),
              { alone(u"session"_qs), alone(u"agent"_qs), inside(u"address"_qs) },
              {} },
            { u"tickets"_qs,
              accountPage,
              page(u"support/SupportTicketsScreen"_qs),
              { alone(u"subject"_qs), alone(u"ticketstatus"_qs) },
              {} },
            { u"thread"_qs,
              accountPage,
              page(u"support/TicketThreadScreen"_qs,
                   { { u"startProperties"_qs, QVariantMap { { u"ticketId"_qs, u"t1"_qs } } } }),
              { inside(u"subject"_qs), alone(u"question"_qs), alone(u"reply"_qs) },
              {} },
            { u"usage"_qs,
              u"qrc:/harness/SpeedTestHarness.qml"_qs,
              { { u"stats"_qs, true } },
              { capitals(u"usageplan"_qs), inside(u"usagenode"_qs), inside(u"region"_qs) },
              {} },
            { u"routes"_qs,
              main,
              {},
              { alone(u"hostname"_qs), inside(u"city"_qs), capitals(u"country"_qs), inside(u"engine"_qs) },
              // A paid plan lists a country's servers.
              [&](QQuickWindow *window) {
                  // The new reply has to be in place before the second session is adopted, since
                  // that makes the account read its profile again. The change lasts, and the
                  // planted plan is gone afterwards, so this screen comes last in the table.
                  service.script("GET /v1/me",
                                 { CannedReply::json(200,
                                                     { { u"account_id"_qs, u"acc-1"_qs },
                                                       { u"email"_qs, planted(u"email"_qs) },
                                                       { u"plan"_qs, u"pro"_qs } }) });
                  QVERIFY(waitBlocking(account.adoptSession(env.session(u"a2"_qs, u"r2"_qs))));
                  QTRY_COMPARE(account.me()->plan, u"pro"_qs);
                  // The tab is opened after the plan has changed, so the list is built for a paid
                  // account.
                  find<QObject>(window, "mainNav")->setProperty("currentTab", 1);
                  // Looked up through the visual tree, because a button made by a list's delegate
                  // may be absent from the object tree.
                  QTRY_VERIFY(findItem(window->contentItem(), u"expandButton"_qs));
                  QMetaObject::invokeMethod(findItem(window->contentItem(), u"expandButton"_qs), "clicked");
              } },
        };

        for (const Screen &screen : screens) {
            UiHarness ui; // the window goes before the models it shows
            UpdateProvider::Options updateOptions;
            // The service is built here so that its requests go straight to the local scripted
            // service, even on a machine with a proxy configured. Ownership passes down: the
            // client takes the network manager, the service takes the client.
            updateOptions.serviceFactory = [](const QString &baseUrl) {
                auto nam = std::make_unique<QNetworkAccessManager>();
                nam->setProxy(QNetworkProxy::NoProxy);
                return std::make_unique<UpdateService>(baseUrl,
                                                       std::make_unique<UserAgentClient>(std::move(nam)));
            };
            updateOptions.urlOpener = &ui.urlOpener;
            // Made after the harness, because it uses the harness's preferences and URL opener.
            UpdateProvider update(ui.preferences, nullptr, updateOptions);
            ModelRegistry &registry = ModelRegistry::instance();
            registry.provide(&locale);
            registry.provide(&tunnel);
            registry.provide(&account);
            registry.provide(&accountApi);
            registry.provide(&locationCatalogue);
            registry.provide(&update);
            update.attachAccount(&account);
            // The banner is up only after the feed's reply is in, so the planted version is
            // already there when the window loads.
            QTRY_VERIFY(update.showBanner());
            // Has to come before load(), which applies the properties while it creates the root
            // object.
            ui.engine.setInitialProperties(screen.properties);
            QQuickWindow *window = ui.load(screen.harness);
            QVERIFY2(window, qPrintable(screen.name));
            QVERIFY(QTest::qWaitForWindowExposed(window));
            if (screen.act) {
                screen.act(window);
                // Stops here if the step failed, as the checks below would only add misleading
                // messages about texts that never had a chance to appear.
                if (QTest::currentTestFailed()) {
                    return;
                }
            }
            QStringList problems;
            // Replies and layout come in over several turns of the event loop, so the check is
            // repeated for up to 5 seconds. All expected texts must be visible at the same moment,
            // and problems keeps the last result for the message.
            const bool shown = QTest::qWaitFor(
                [&] {
                    problems = faults(window, screen.expected);
                    return problems.isEmpty();
                },
                5000);
            if (!shown) {
                // Prints what the window did show, each text cut to 200 characters, so a wrong
                // wording can be told from an absent field.
                for (QQuickItem *item : textItems(window)) {
                    qInfo().noquote()
                        << screen.name << item->objectName() << item->property("text").toString().left(200);
                }
            }
            QVERIFY2(shown, qPrintable(screen.name + u": "_qs + problems.join(u"; "_qs)));
            // A fetch of the image would start while the page lays out its text; give a connection
            // to this machine time enough to arrive.
            QTest::qWait(200);
            // The count runs on across the screens and the test ends at the first one above 0, so
            // the name given is the screen during whose pass a fetch was first seen.
            QVERIFY2(fetches == 0, qPrintable(screen.name));
        }
    }
};

// The class is declared in a source file, so the moc output with its meta-object code is included
// below it.
QTEST_MAIN(TestOutsideText)
#include "tst_outside_text.moc"
