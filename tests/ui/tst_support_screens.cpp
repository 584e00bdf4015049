/*
 * Checks the support controllers and their QML pages from both ends: what they show, through
 * states, model rows and visible items, and what they send, through the requests a scripted server
 * recorded. Replies scripted for a route are handed out in order, so the calls in a test have to
 * follow the order of its script. Requests finish in the event loop, which is why results are
 * awaited with the QTRY macros or waitBlocking. The tests share the user agent and the locale
 * provider set up in initTestCase; servers, accounts and controllers are local to a test. Page
 * tests fill the ModelRegistry before loading QML, and the UiHarness clears it when it goes.
 */
#include "account/account_api.h"
#include "account/location_catalogue.h"
#include "account/provider_harness.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "l10n/locale_provider.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "support/support_service.h"
#include "tunnel/tunnel_provider.h"
#include "ui/support/age_text.h"
#include "ui/support/support_form_controller.h"
#include "ui/support/support_tickets_controller.h"
#include "ui/support/ticket_thread_controller.h"
#include "ui_harness.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvi;

namespace {

QJsonObject ticket(const QString &id, int number, const QString &subject, const QString &status)
{
    // The time lies 7200 seconds back, which the list shows as "2h ago". Ages round down, so a
    // slow run has almost an hour before that text would change.
    return { { u"id"_qs, id },
             { u"number"_qs, number },
             { u"subject"_qs, subject },
             { u"status"_qs, status },
             { u"updated_at"_qs, QDateTime::currentDateTimeUtc().addSecs(-7200).toString(Qt::ISODate) } };
}

CannedReply ticketsReply(const QJsonArray &tickets)
{
    return CannedReply::json(200, { { u"tickets"_qs, tickets } });
}

// Reads the ids through the model's data() in row order, as a view would, so a comparison covers
// both which tickets are there and how they are sorted.
QStringList idsOf(const SupportTicketList &list)
{
    QStringList ids;
    for (int row = 0; row < list.rowCount(); ++row) {
        ids << list.data(list.index(row), SupportTicketList::IdRole).toString();
    }
    return ids;
}

// The services of one test: the scripted server's HTTP client on loopback and no log file.
std::unique_ptr<SupportService> testService(AccountProvider &account, const QString &logPath)
{
    // The log path is either empty or names a file that does not exist, so what a test sends does
    // not depend on a log left on the machine.
    SupportService::Options options;
    options.logPath = logPath;
    return std::make_unique<SupportService>(
        account, harness::Surroundings::loopbackClients()(std::chrono::seconds(15)), std::move(options));
}

} // namespace

// The support pages: the form's rules and what it files, the ticket list and the thread, against
// a scripted service, and the pages themselves offscreen.
class TestSupportScreens : public QObject
{
    Q_OBJECT

private:
    // Page tests hand the registry a plain pointer to this provider, so it has to stay alive until
    // the last UiHarness has cleared the registry.
    std::unique_ptr<LocaleProvider> m_locale;

private Q_SLOTS:
    void initTestCase()
    {
        // These two values come back in formFiles as the app_version "quorvi-windows/2.0.1",
        // whatever platform the test runs on.
        UserAgent::init(u"2.0.1"_qs, u"windows"_qs);
        MemoryPreferences preferences;
        // The language list is fixed to en-US instead of being asked of the machine, since the
        // tests compare English texts.
        m_locale = std::make_unique<LocaleProvider>(preferences, [] { return QStringList { u"en-US"_qs }; });
    }

    // By now the page tests have returned and their harnesses have cleared the registry, so
    // nothing there still points to the provider.
    void cleanupTestCase() { m_locale.reset(); }

    void ages_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        // The rows sit close to the edges of the units. 59 * 60 + 59 is 3599 seconds, one short of
        // an hour, and must give 59m, not 60m or 1h; 29 days and 100 seconds must round down to
        // 29d. A negative value puts the time after now, as a clock running behind the server's
        // would.
        const qint64 day = 24 * 3600;
        QTest::newRow("in the future") << qint64(-300) << u"just now"_qs;
        QTest::newRow("59 seconds") << qint64(59) << u"just now"_qs;
        QTest::newRow("90 seconds") << qint64(90) << u"1m ago"_qs;
        QTest::newRow("59 minutes") << qint64(59 * 60 + 59) << u"59m ago"_qs;
        QTest::newRow("25 hours") << qint64(25 * 3600) << u"1d ago"_qs;
        QTest::newRow("29 days") << qint64(29 * day + 100) << u"29d ago"_qs;
    }

    void ages()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // A fixed noon makes the result independent of when the test runs; the QDateTime is in
        // local time, like the date expected below. Thirty days before 31 March 2026 is 1 March,
        // so that text is "2026-03-01". This last check uses no column and simply runs again with
        // each row.
        const QDateTime now(QDate(2026, 3, 31), QTime(12, 0));
        QCOMPARE(ageText(now.addSecs(-secondsAgo), now), text);
        // From 30 days on: the local date.
        QCOMPARE(ageText(now.addDays(-30), now), now.addDays(-30).date().toString(u"yyyy-MM-dd"_qs));
    }

    void descriptionRule_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("accepted");
        // With its blanks this text has 17 characters and would pass a plain length check; trimmed
        // it has 9, one below the limit of ten that the next row just meets.
        QTest::newRow("nine characters and blanks") << u"   123456789 \n\n  "_qs << false;
        QTest::newRow("ten characters") << u"1234567890"_qs << true;
        QTest::newRow("empty") << u""_qs << false;
    }

    void descriptionRule()
    {
        QFETCH(QString, description);
        QFETCH(bool, accepted);
        // The rule returns the error text itself, and an empty string means the description is
        // accepted. It is called without a controller, so no account or tunnel is needed.
        QCOMPARE(SupportFormController::descriptionErrorFor(description).isEmpty(), accepted);
    }

    // The form files the ticket with the client's state; an anonymous ticket leaves out the e-mail and
    // the plan but still goes with the session; a failure keeps the form.
    void formFiles()
    {
        harness::ScriptedService server;
        // One reply for each submit that gets through, in this order: a ticket with a number, a
        // success without one, and a server error. The submits refused by the form must not use
        // any of them up.
        server.script("POST /v1/support/tickets",
                      { CannedReply::json(201, { { u"number"_qs, 77 } }), CannedReply::json(201, {}),
                        CannedReply { 500, "{}" } });
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(server.baseUrl()));
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"access-1"_qs, u"refresh-1"_qs, 900))));
        // The profile may arrive after the session has been adopted. The first ticket is expected
        // to carry its e-mail and plan, so submitting before this point could send a context
        // without them.
        QTRY_VERIFY(account.me().has_value());
        MemoryPreferences tunnelPreferences;
        MemorySecureStore tunnelSecure;
        // The tunnel takes both stores by reference, so they are declared before it and destroyed
        // after it. It is never connected, hence the "disconnected" state expected in the ticket.
        auto tunnel = localTunnel(tunnelPreferences, tunnelSecure);
        waitBlocking(tunnel->loadConfig());
        QTemporaryDir dir;

        SupportFormController form(&account, tunnel.get());
        // The factory lets the form talk to the loopback server instead of building its own
        // client. The lambda holds the folder by reference, so the folder is declared before the
        // form and outlives it.
        form.setServiceFactory(
            [&dir](AccountProvider &a) { return testService(a, dir.filePath(u"none.log"_qs)); });
        QSignalSpy succeeded(&form, &SupportFormController::succeeded);
        QSignalSpy failed(&form, &SupportFormController::failed);

        // "too short" has 9 characters, one below the limit. The refusal is immediate: submit()
        // returns false, sets the error and sends no request.
        QVERIFY(!form.submit(u"too short"_qs));
        QCOMPARE(form.descriptionError(), u"Please describe the issue in at least a few words"_qs);
        QCOMPARE(server.count("POST /v1/support/tickets"), 0);

        form.setType(SupportFormController::Type::Billing);
        // The blanks around the text must be gone in the body compared below.
        QVERIFY(form.submit(u"  Charged twice this month  "_qs));
        QVERIFY(form.submitting());
        // This text is long enough by itself, so the submission still under way is the only reason
        // for the refusal. No event loop runs between the two calls, so the first cannot have
        // finished yet.
        QVERIFY(!form.submit(u"Charged twice this month"_qs)); // one at a time
        QTRY_COMPARE(succeeded.count(), 1);
        QVERIFY(form.descriptionError().isEmpty());
        // The second argument of the signal is the message for the user; its 77 is the number in
        // the first scripted reply.
        QCOMPARE(succeeded.first().at(1).toString(),
                 u"Ticket #77 created. Replies arrive in your account email."_qs);
        QJsonObject sent
            = QJsonDocument::fromJson(server.requests("POST /v1/support/tickets").at(0).body).object();
        QCOMPARE(sent.value(u"body"_qs).toString(), u"Charged twice this month"_qs);
        QCOMPARE(sent.value(u"category"_qs).toString(), u"billing"_qs);
        QJsonObject context = sent.value(u"context"_qs).toObject();
        QCOMPARE(context.value(u"email"_qs).toString(), u"user@example.com"_qs);
        QCOMPARE(context.value(u"plan"_qs).toString(), u"pro"_qs);
        QCOMPARE(context.value(u"tunnel_state"_qs).toString(), u"disconnected"_qs);
        QCOMPARE(context.value(u"app_version"_qs).toString(), u"quorvi-windows/2.0.1"_qs);

        form.setAnonymous(true);
        QVERIFY(form.submit(u"Another question about it"_qs));
        QTRY_COMPARE(succeeded.count(), 2);
        // The reply is an empty object. A missing number does not make the submission fail, it
        // only leaves the number out of the message.
        QCOMPARE(succeeded.last().at(1).toString(),
                 u"Your ticket has been created. Replies arrive in your account email."_qs);
        // Index 1 is the anonymous ticket only because the two refused submits above sent nothing.
        const RecordedRequest anonymous = server.requests("POST /v1/support/tickets").at(1);
        sent = QJsonDocument::fromJson(anonymous.body).object();
        context = sent.value(u"context"_qs).toObject();
        QVERIFY(!context.contains(u"email"_qs));
        QVERIFY(!context.contains(u"plan"_qs));
        QCOMPARE(sent.value(u"anonymous"_qs), QJsonValue(true));
        // Anonymous concerns what the ticket says, not how it is sent: the request still carries
        // the session's bearer token.
        QVERIFY(anonymous.header("Authorization").startsWith("Bearer "));

        QVERIFY(form.submit(u"A third one that fails"_qs));
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(0).toString(), u"Couldn't submit the ticket. Please try again later."_qs);
        // A failure has to end the submission too, or the one-at-a-time rule would block every
        // further try.
        QVERIFY(!form.submitting());
    }

    // The list follows the service by ticket id; failures and an empty list are states of their own.
    void ticketList()
    {
        harness::ScriptedService server;
        // Four loads in a row: three tickets, the same list changed, a server error and an empty
        // list. In the second, "b" is gone, "d" is new, "c" moves from row 2 to row 0 and has a
        // new status, and "a" moves from row 0 to row 2.
        server.script("GET /v1/support/tickets",
                      { ticketsReply({ ticket(u"a"_qs, 1001, u"First"_qs, u"open"_qs),
                                       ticket(u"b"_qs, 1002, u""_qs, u"weird"_qs),
                                       ticket(u"c"_qs, 1003, u"Third"_qs, u"closed"_qs) }),
                        ticketsReply({ ticket(u"c"_qs, 1003, u"Third"_qs, u"resolved"_qs),
                                       ticket(u"d"_qs, 1004, u"Fourth"_qs, u"pending"_qs),
                                       ticket(u"a"_qs, 1001, u"First"_qs, u"open"_qs) }),
                        CannedReply { 500, "{}" }, ticketsReply({}) });
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(server.baseUrl()));
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"access-1"_qs, u"refresh-1"_qs, 900))));

        SupportTicketsController controller(&account, [](AccountProvider &a) { return testService(a, {}); });
        // The tester watches the model's signals during each change and fails the test when an
        // insert, move or removal does not match the rows the model then reports.
        QAbstractItemModelTester tester(controller.tickets(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Nobody has called reload() yet: the controller starts its first load when it is made,
        // and is in the Loading state before any answer arrives.
        QCOMPARE(controller.state(), SupportTicketsController::State::Loading);
        QTRY_COMPARE(controller.state(), SupportTicketsController::State::Shown);
        SupportTicketList &list = *controller.tickets();
        QCOMPARE(idsOf(list), (QStringList { u"a"_qs, u"b"_qs, u"c"_qs }));
        // Ticket "b" has no subject, so its number 1002 serves as the title. Its unknown status is
        // shown as it came, while a known one such as "closed" gets its label.
        QCOMPARE(list.data(list.index(1), SupportTicketList::TitleRole).toString(), u"#1002"_qs);
        QCOMPARE(list.data(list.index(1), SupportTicketList::StatusTextRole).toString(), u"weird"_qs);
        QCOMPARE(list.data(list.index(2), SupportTicketList::StatusTextRole).toString(), u"Closed"_qs);
        QCOMPARE(list.data(list.index(0), SupportTicketList::AgeRole).toString(), u"2h ago"_qs);

        // A persistent index follows its row through moves but turns invalid when the row is
        // removed or the model is reset. It would therefore show a list rebuilt from scratch,
        // which idsOf() alone could not.
        QPersistentModelIndex first(list.index(0));
        controller.reload();
        // The state was already Shown before the reload, so it could not tell when the new answer
        // is in; loading() can, because it is set by the time reload() returns.
        QTRY_VERIFY(!controller.loading());
        QCOMPARE(idsOf(list), (QStringList { u"c"_qs, u"d"_qs, u"a"_qs }));
        QCOMPARE(first.row(), 2); // ticket "a" kept its row object and moved
        QCOMPARE(list.data(list.index(0), SupportTicketList::StatusTextRole).toString(), u"Resolved"_qs);

        controller.reload();
        QTRY_COMPARE(controller.state(), SupportTicketsController::State::Failed);
        controller.reload();
        QTRY_COMPARE(controller.state(), SupportTicketsController::State::Empty);

        waitBlocking(account.logout());
        controller.reload();
        QTRY_COMPARE(controller.state(), SupportTicketsController::State::Failed); // not signed in
    }

    // The list loaded again, and the thread page turned to another ticket, while the first answer
    // is still on its way: that answer, arriving last, must not replace the newer one.
    void olderAnswerNeverOverwritesNewer()
    {
        harness::ScriptedService server;
        CannedReply heldList = ticketsReply({ ticket(u"old"_qs, 901, u"Old list"_qs, u"open"_qs) });
        // The server keeps this body back until releaseBodies(), so the first request is answered
        // after the second, however fast the machine is.
        heldList.hold = CannedReply::Hold::body;
        server.script("GET /v1/support/tickets",
                      { heldList,
                        ticketsReply({ ticket(u"n1"_qs, 1001, u"New"_qs, u"open"_qs),
                                       ticket(u"n2"_qs, 1002, u"Newer"_qs, u"pending"_qs) }) });
        CannedReply heldThread
            = CannedReply::json(200,
                                { { u"ticket"_qs, ticket(u"t1"_qs, 1001, u"First ticket"_qs, u"open"_qs) },
                                  { u"messages"_qs,
                                    QJsonArray { QJsonObject { { u"author_type"_qs, u"user"_qs },
                                                               { u"body"_qs, u"about the first"_qs } } } } });
        heldThread.hold = CannedReply::Hold::body;
        server.script("GET /v1/support/tickets/t1", { heldThread });
        // This answer has no messages, while the held one for "t1" has one. Should the older
        // answer win, the heading, the closed flag and the message count would all give it away.
        server.script(
            "GET /v1/support/tickets/t2",
            { CannedReply::json(
                200, { { u"ticket"_qs, ticket(u"t2"_qs, 1002, u"Second ticket"_qs, u"closed"_qs) } }) });
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(server.baseUrl()));
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"access-1"_qs, u"refresh-1"_qs, 900))));
        const auto factory = [](AccountProvider &a) { return testService(a, {}); };

        SupportTicketsController list(&account, factory);
        QAbstractItemModelTester listTester(list.tickets(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Replies go out in order of arrival, so the first request has to be at the server before
        // the reload. Otherwise the second one might get the held reply.
        QTRY_COMPARE(server.count("GET /v1/support/tickets"), 1);
        list.reload();
        QTRY_COMPARE(idsOf(*list.tickets()), (QStringList { u"n1"_qs, u"n2"_qs }));

        TicketThreadController thread(&account);
        QAbstractItemModelTester threadTester(thread.messages(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The factory has to be in place before the id, because setting an id starts the request.
        thread.setServiceFactory(factory);
        thread.setTicketId(u"t1"_qs);
        // Turning to "t2" before this request has reached the server might leave no older answer
        // to hold back, and the test would prove nothing.
        QTRY_COMPARE(server.count("GET /v1/support/tickets/t1"), 1);
        thread.setTicketId(u"t2"_qs);
        QTRY_COMPARE(thread.state(), TicketThreadController::State::Shown);
        QCOMPARE(thread.heading(), u"#1002 — Second ticket"_qs);

        // The conditions below are true already, so a QTRY macro would pass at once without seeing
        // the late answers. Only a fixed wait after the release gives them a chance to do damage.
        server.server().releaseBodies();
        // Loopback delivers the held answers within milliseconds; leave them time to (wrongly) land.
        QTest::qWait(200);
        QCOMPARE(idsOf(*list.tickets()), (QStringList { u"n1"_qs, u"n2"_qs }));
        QCOMPARE(list.state(), SupportTicketsController::State::Shown);
        QVERIFY(!list.loading());
        QCOMPARE(thread.heading(), u"#1002 — Second ticket"_qs);
        QVERIFY(thread.closed());
        QCOMPARE(thread.messages()->count(), 0);
        QVERIFY(!thread.loading());
    }

    // The thread page offscreen: a resolved ticket takes replies, a closed one shows its notice, an
    // empty thread says so, and a reply goes out trimmed and the thread reloads.
    void threadPage()
    {
        harness::ScriptedService server;
        // The second message names no author type; the page must then show it as coming from
        // "Support".
        const QJsonObject resolved {
            { u"ticket"_qs, ticket(u"t1"_qs, 1001, u"No handshake"_qs, u"resolved"_qs) },
            { u"messages"_qs,
              QJsonArray { QJsonObject { { u"author_type"_qs, u"user"_qs }, { u"body"_qs, u"help"_qs } },
                           QJsonObject { { u"body"_qs, u"try again"_qs } } } }
        };
        // The JSON classes copy on write and value() returns a copy, so appending to the array
        // changes neither object. It has to be inserted again, and the first scripted reply keeps
        // its two messages.
        QJsonObject answered = resolved;
        QJsonArray more = resolved.value(u"messages"_qs).toArray();
        more.append(QJsonObject { { u"author_type"_qs, u"user"_qs }, { u"body"_qs, u"still broken"_qs } });
        answered.insert(u"messages"_qs, more);
        server.script("GET /v1/support/tickets/t1",
                      { CannedReply::json(200, resolved), CannedReply::json(200, answered) });
        server.script("GET /v1/support/tickets/t2",
                      { CannedReply::json(
                          200, { { u"ticket"_qs, ticket(u"t2"_qs, 1002, u"Old"_qs, u"closed"_qs) } }) });
        server.script("POST /v1/support/tickets/t1/messages", { CannedReply::json(201, {}) });
        harness::Surroundings env;
        MemoryPreferences tunnelPreferences;
        MemorySecureStore tunnelSecure;
        auto tunnel = localTunnel(tunnelPreferences, tunnelSecure);
        AccountProvider account(env.preferences, env.secure, env.options(server.baseUrl()));
        AccountApi accountApi(account);
        LocationCatalogue locationCatalogue(account);
        waitBlocking(account.load());
        QVERIFY(waitBlocking(account.adoptSession(env.session(u"access-1"_qs, u"refresh-1"_qs, 900))));

        // Made after the models it is given, so it is destroyed before them: the registry is
        // cleared and the QML engine gone while the objects the page uses still exist.
        UiHarness ui;
        ModelRegistry::instance().provide(m_locale.get());
        ModelRegistry::instance().provide(&account);
        ModelRegistry::instance().provide(&accountApi);
        ModelRegistry::instance().provide(&locationCatalogue);
        ModelRegistry::instance().provide(tunnel.get());
        // Initial properties go to the root object of the next load, so they have to be set before
        // it.
        ui.engine.setInitialProperties(
            { { u"startPage"_qs, u"support/TicketThreadScreen.qml"_qs },
              { u"startProperties"_qs, QVariantMap { { u"ticketId"_qs, u"t1"_qs } } } });
        QQuickWindow *window = ui.load(u"qrc:/harness/AccountHarness.qml"_qs);
        QVERIFY(window);
        // The page makes its own controller, which may not exist yet when load() returns. The
        // macro only waits for it, so the next line looks it up again.
        QTRY_VERIFY(find<TicketThreadController>(window, "ticketThreadController"));
        auto *controller = find<TicketThreadController>(window, "ticketThreadController");
        QAbstractItemModelTester tester(controller->messages(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_COMPARE(controller->state(), TicketThreadController::State::Shown);
        QCOMPARE(controller->heading(), u"#1001 — No handshake"_qs);
        QCOMPARE(controller->messages()->count(), 2);
        QCOMPARE(controller->messages()
                     ->data(controller->messages()->index(1), SupportMessageList::AuthorRole)
                     .toString(),
                 u"Support"_qs);
        QTRY_VERIFY(find(window, "composer")->isVisible());
        QVERIFY(!find(window, "closedBanner")->isVisible());

        // Only blanks are left after trimming, so there is nothing to send. One POST reply is
        // scripted, and the real reply below must be the first request recorded.
        QVERIFY(!controller->send(u"  \n "_qs));
        auto *field = find<QObject>(window, "replyField");
        field->setProperty("text", u"  still broken \n"_qs);
        QSignalSpy sent(controller, &TicketThreadController::sent);
        // Emits the button's own clicked signal, so the page's handler takes the text from the
        // field and passes it on, without the need to aim a mouse event.
        QVERIFY(QMetaObject::invokeMethod(find<QObject>(window, "sendReply"), "clicked"));
        QTRY_COMPARE(sent.count(), 1);
        // The three messages are compared below without a further wait, so sending() has to stay
        // true until the thread has been loaded again, not just until the reply is accepted.
        QTRY_VERIFY(!controller->sending());
        // The whole object is compared, so a field added beside the body would fail here, as would
        // blanks left around the text.
        QCOMPARE(QJsonDocument::fromJson(server.requests("POST /v1/support/tickets/t1/messages").at(0).body)
                     .object(),
                 (QJsonObject { { u"body"_qs, u"still broken"_qs } }));
        // The field is emptied once the reply is out, so a second click cannot send it twice.
        QCOMPARE(field->property("text").toString(), QString());
        QCOMPARE(controller->messages()->count(), 3);

        // The same controller and page turn to another ticket, so the composer and the messages of
        // "t1" have to give way without a new page.
        controller->setTicketId(u"t2"_qs);
        QTRY_VERIFY(controller->closed());
        QTRY_VERIFY(find(window, "closedBanner")->isVisible());
        QVERIFY(!find(window, "composer")->isVisible());
        QCOMPARE(controller->messages()->count(), 0);
        // The notice may hang in the visual tree only or be reachable as a child object, so both
        // searches are tried. The pointer is assigned inside the condition, which is evaluated
        // until one of them finds it.
        QQuickItem *empty = nullptr;
        QTRY_VERIFY((empty = findItem(window->contentItem(), u"threadEmpty"_qs))
                    || (empty = find(window, "threadEmpty")));
        QTRY_VERIFY(empty->isVisible());
        // The text is not blank, so the closed ticket is the only reason for the refusal.
        QVERIFY(!controller->send(u"anything"_qs)); // closed
    }

    // The form on its page: the "describe the issue" error shown by a submit goes as soon as the
    // description is long enough, and comes back only with the next submit.
    void descriptionErrorFollowsTheText()
    {
        // Nothing is scripted, because no submit in this test may reach the server; the count at
        // the end confirms it.
        harness::ScriptedService server;
        harness::Surroundings env;
        MemoryPreferences tunnelPreferences;
        MemorySecureStore tunnelSecure;
        auto tunnel = localTunnel(tunnelPreferences, tunnelSecure);
        AccountProvider account(env.preferences, env.secure, env.options(server.baseUrl()));
        AccountApi accountApi(account);
        LocationCatalogue locationCatalogue(account);
        // No session is adopted here: the length of the description is checked without one.
        waitBlocking(account.load());
        UiHarness ui;
        ModelRegistry::instance().provide(m_locale.get());
        ModelRegistry::instance().provide(&account);
        ModelRegistry::instance().provide(&accountApi);
        ModelRegistry::instance().provide(&locationCatalogue);
        ModelRegistry::instance().provide(tunnel.get());
        ui.engine.setInitialProperties({ { u"startPage"_qs, u"support/SupportScreen.qml"_qs } });
        QQuickWindow *window = ui.load(u"qrc:/harness/AccountHarness.qml"_qs);
        QVERIFY(window);
        QTRY_VERIFY(find(window, "supportDescription"));
        QObject *description = find<QObject>(window, "supportDescription");
        // The error item exists from the start and is only hidden, so one pointer serves for the
        // whole test.
        QQuickItem *error = find(window, "supportDescriptionError");

        description->setProperty("text", u"too short"_qs);
        QVERIFY(!error->isVisible()); // nothing said before a submit
        QVERIFY(QMetaObject::invokeMethod(find<QObject>(window, "supportSubmit"), "clicked"));
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(), u"Please describe the issue in at least a few words"_qs);
        // Now 14 characters, above the limit of ten, and the error goes without another submit.
        description->setProperty("text", u"too short, now"_qs);
        QTRY_VERIFY(!error->isVisible());
        // Five characters break the rule again, but the error stays away: typing can only clear
        // it, and only a submit can raise it.
        description->setProperty("text", u"short"_qs);
        QVERIFY(!error->isVisible());
        QCOMPARE(server.count("POST /v1/support/tickets"), 0);
    }
};

// Creates the application object that windows need, then runs the private slots in the order they
// are declared, with initTestCase first and cleanupTestCase last. A slot with a matching _data
// function runs once for each row.
QTEST_MAIN(TestSupportScreens)
#include "tst_support_screens.moc"
