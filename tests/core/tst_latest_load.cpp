#include "core/latest_load.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace quorvi;

class TestLatestLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two loads overlap and end in either order: only the later one is shown, and loading stays on
    // until that one has ended (an older answer ending first does not turn it off).
    void laterLoadWins_data()
    {
        QTest::addColumn<bool>("olderEndsFirst");
        QTest::newRow("older answer first") << true;
        QTest::newRow("older answer last") << false;
    }
    void laterLoadWins()
    {
        QFETCH(bool, olderEndsFirst);
        LatestLoad load;
        QSignalSpy changes(&load, &LatestLoad::loadingChanged);
        const LatestLoad::Ticket older = load.start();
        const LatestLoad::Ticket newer = load.start();
        QVERIFY(load.loading());
        QCOMPARE(changes.count(), 1); // on once, not once per load
        QVERIFY(!older.isLatest());
        QVERIFY(newer.isLatest());
        if (olderEndsFirst) {
            QVERIFY(!older.finish());
            QVERIFY(load.loading());
            QVERIFY(newer.finish());
        } else {
            QVERIFY(newer.finish());
            QVERIFY(!older.finish());
        }
        QVERIFY(!load.loading());
        QCOMPARE(changes.count(), 2);
    }

    // Dropping (a stop, a sign-out) turns loading off and makes every load in flight stale; a step
    // that shows no loading still supersedes the loads before it.
    void droppedAndQuietSteps()
    {
        LatestLoad load;
        const LatestLoad::Ticket running = load.start();
        load.drop();
        QVERIFY(!load.loading());
        QVERIFY(!running.finish());
        QVERIFY(!load.loading());

        const LatestLoad::Ticket loading = load.start();
        QSignalSpy changes(&load, &LatestLoad::loadingChanged);
        const LatestLoad::Ticket clear = load.start(LatestLoad::Shows::Nothing);
        QVERIFY(load.loading()); // what was on stays on until the latest step ends
        QVERIFY(!loading.finish());
        QVERIFY(clear.finish());
        QVERIFY(!load.loading());
        QCOMPARE(changes.count(), 1);

        const LatestLoad::Ticket quiet = load.start(LatestLoad::Shows::Nothing);
        QVERIFY(!load.loading());
        QVERIFY(quiet.finish());
        QCOMPARE(changes.count(), 1);
    }

    // A page closed while its load is on its way: the ticket says it is no longer the latest, without
    // touching the page.
    void ownerGone()
    {
        auto load = std::make_unique<LatestLoad>();
        const LatestLoad::Ticket ticket = load->start();
        const LatestLoad::Ticket copy = ticket;
        load.reset();
        QVERIFY(!ticket.isLatest());
        QVERIFY(!copy.finish());
        QVERIFY(!LatestLoad::Ticket().isLatest());
    }
};

QTEST_GUILESS_MAIN(TestLatestLoad)
#include "tst_latest_load.moc"
