// The usage page: byte formatting, the quota card's arithmetic, the bars, the busiest servers,
// loading, failure and period changes through a scripted loader, and the page offscreen.
#include "l10n/locale_provider.h"
#include "support/memory_preferences.h"
#include "ui/stats/stats_controller.h"
#include "ui_harness.h"

#include <QAbstractItemModelTester>
#include <QCoroTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace quorvi;
using namespace std::chrono_literals;

namespace {
// The LL suffix makes the product 64-bit, so multiples such as 9 * GiB do not overflow an int.
constexpr qint64 GiB = 1024LL * 1024 * 1024;

// One usage row. Host and region default to empty, the case in which the list shows the bare id as
// title.
UsageByNode node(const QString &id, qint64 up, qint64 down, const QString &host = {},
                 const QString &region = {})
{
    UsageByNode n;
    n.nodeId = id;
    n.hostname = host;
    n.region = region;
    n.bytesUp = up;
    n.bytesDown = down;
    return n;
}

// A loader that answers what the test put in `answers` (by period) after `delay`, throws for a
// period listed in `failing`, and records what it was asked.
struct ScriptedLoader
{
    // Looked up when the delay is over, not when the request is made. A period without an entry
    // yields a default Bundle, not an error.
    QHash<QString, StatsController::Bundle> answers;
    QSet<QString> failing;
    // A period not listed takes 1 ms, so no answer arrives within the call that asked for it and
    // the Loading state can be observed.
    QHash<QString, std::chrono::milliseconds> delays;
    // Filled at the start of a request, in order, so it also lists requests whose answer is later
    // discarded.
    QStringList asked;

    // The returned function keeps a pointer to this object, so the script must outlive the
    // controller; the tests declare it first for that reason.
    StatsController::Loader loader()
    {
        // The period is taken by value: the coroutine is suspended in the sleep, and a reference
        // to the caller's string might be dangling when it resumes.
        return [this](QString period) -> QCoro::Task<StatsController::Bundle> {
            asked.append(period);
            co_await QCoro::sleepFor(delays.value(period, 1ms));
            // Thrown after the pause, so a failure reaches the controller asynchronously, just as
            // an answer does.
            if (failing.contains(period))
                throw std::runtime_error("network_error");
            co_return answers.value(period);
        };
    }
};

// Builds an answer with the parts a test cares about. A negative `remaining` means an unlimited
// plan. The points get no time, which is enough for bar heights; barLabels_data() rows need times,
// so barLabels() appends its own points.
StatsController::Bundle bundle(qint64 total, qint64 remaining, const QString &period = u"7d"_qs,
                               QList<qint64> points = {}, QList<UsageByNode> nodes = {})
{
    StatsController::Bundle b;
    b.report.period = period;
    b.report.totalBytes = total;
    b.report.quotaRemaining = remaining;
    b.report.plan = u"free"_qs;
    for (qint64 p : points)
        b.report.series.append(UsagePoint { p, {} });
    b.nodes = nodes;
    return b;
}
} // namespace

// Most tests file an answer in a ScriptedLoader, build a controller over it with make() and wait
// with settle(). A new controller starts loading "7d" by itself, so the answer has to be in place
// first. page() differs: there the page creates its own controller.
class TestStatsScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<StatsController> make(ScriptedLoader &script)
    {
        auto controller = std::make_unique<StatsController>(script.loader());
        new QAbstractItemModelTester(
            controller->nodes(), QAbstractItemModelTester::FailureReportingMode::QtTest, controller.get());
        return controller;
    }

    // True once the controller has left Loading, with success or failure alike, so callers check
    // the status where it matters. False after 2 s. It looks at the current status only and does
    // not wait for superseded requests still under way.
    static bool settle(StatsController &c)
    {
        return QTest::qWaitFor([&] { return c.status() != StatsController::Status::Loading; }, 2000);
    }

    // The English texts, as the user sees them.
    MemoryPreferences m_localePrefs;
    LocaleProvider m_english { m_localePrefs, [] { return QStringList { u"en"_qs }; } };

private Q_SLOTS:
    // Steps are 1024, and the decimals shrink as the number grows: 1536 bytes are 1.50 KB,
    // 10485760 are 10.0 MB, and from 100 up there are none. Negative input reads as 0 B.
    void formatBytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << qint64(-5) << u"0 B"_qs;
        QTest::newRow("zero") << qint64(0) << u"0 B"_qs;
        QTest::newRow("bytes") << qint64(512) << u"512 B"_qs;
        QTest::newRow("just under a KB") << qint64(1023) << u"1023 B"_qs;
        QTest::newRow("two decimals") << qint64(1536) << u"1.50 KB"_qs;
        QTest::newRow("one decimal") << qint64(10485760) << u"10.0 MB"_qs;
        QTest::newRow("none from 100") << qint64(150) * 1024 * 1024 << u"150 MB"_qs;
        // 5 * 1024 * 1024 GiB is 5120 TB: the largest unit is TB, and the number grows past 1024
        // instead of moving on.
        QTest::newRow("beyond TB stays TB") << qint64(5) * 1024 * 1024 * GiB << u"5120 TB"_qs;
    }
    void formatBytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        // The qualification is needed, since inside the class the plain name means this test slot
        // and hides the function under test.
        QCOMPARE(quorvi::formatBytes(bytes), text);
    }

    // The allowance is used plus remaining: 9 GB used and 1 GB left read "of 10.0 GB" with a
    // fraction of 0.9. With both at zero the fraction is 0, not a division by zero. A negative
    // remainder means unlimited: no fraction, no warning and no remaining text, and the line names
    // the period instead.
    void quotaCard_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("remainingText");
        QTest::newRow("nine of ten GB")
            << 9 * GiB << GiB << u"7d"_qs << u"of 10.0 GB"_qs << 0.9 << true << u"1.00 GB remaining"_qs;
        QTest::newRow("half") << 5 * GiB << 5 * GiB << u"7d"_qs << u"of 10.0 GB"_qs << 0.5 << false
                              << u"5.00 GB remaining"_qs;
        QTest::newRow("nothing of nothing")
            << qint64(0) << qint64(0) << u"7d"_qs << u"of 0 B"_qs << 0.0 << false << u"0 B remaining"_qs;
        QTest::newRow("unlimited, 1d")
            << GiB << qint64(-1) << u"1d"_qs << u"in the last 1d"_qs << 0.0 << false << QString();
        QTest::newRow("unlimited, any negative")
            << GiB << qint64(-7) << u"90d"_qs << u"in the last 90d"_qs << 0.0 << false << QString();
        // A period the controller does not know, here 12h, is worded as 7d.
        QTest::newRow("unlimited, unknown period")
            << GiB << qint64(-1) << u"12h"_qs << u"in the last 7d"_qs << 0.0 << false << QString();
    }
    void quotaCard()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, remaining);
        QFETCH(QString, period);
        QFETCH(QString, line);
        QFETCH(double, fraction);
        QFETCH(bool, warning);
        QFETCH(QString, remainingText);
        ScriptedLoader script;
        // Filed under 7d, the period a new controller asks for, while the report inside may name
        // another one. The expected lines thus show that the wording follows the report's period
        // and not the selected one.
        script.answers.insert(u"7d"_qs, bundle(total, remaining, period));
        auto c = make(script);
        QVERIFY(settle(*c));
        QCOMPARE(c->quotaLine(), line);
        QVERIFY(qAbs(c->fraction() - fraction) < 1e-9);
        QCOMPARE(c->isWarning(), warning);
        QCOMPARE(c->remainingText(), remainingText);
        QCOMPARE(c->isUnlimited(), remaining < 0);
    }

    // Bars are shares of the largest point; a period whose points are all zero has no data to draw
    // and says so (it showed an empty chart).
    void bars_data()
    {
        // With a largest point of 200, the value 50 gives 50 / 200 = 0.25 and 100 gives 0.5. Three
        // zero points still give three bars of height 0, but hasPoints() is false, as it is for an
        // empty series.
        QTest::addColumn<QList<qint64>>("points");
        QTest::addColumn<QList<qreal>>("bars");
        QTest::addColumn<bool>("hasPoints");
        QTest::newRow("shares") << QList<qint64> { 50, 200, 0, 100 } << QList<qreal> { 0.25, 1, 0, 0.5 }
                                << true;
        QTest::newRow("all zero") << QList<qint64> { 0, 0, 0 } << QList<qreal> { 0, 0, 0 } << false;
        QTest::newRow("none") << QList<qint64> {} << QList<qreal> {} << false;
    }
    void bars()
    {
        QFETCH(QList<qint64>, points);
        QFETCH(QList<qreal>, bars);
        QFETCH(bool, hasPoints);
        ScriptedLoader script;
        script.answers.insert(u"7d"_qs, bundle(1, -1, u"7d"_qs, points));
        auto c = make(script);
        QVERIFY(settle(*c));
        QCOMPARE(c->bars(), bars);
        QCOMPARE(c->hasPoints(), hasPoints);
    }

    // The chart's axis names the days of its first, middle and last bars; a one-day period its
    // hours.
    void barLabels_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("count");
        QTest::addColumn<QVariantList>("labels");
        // The shape of one entry of barLabels(): the bar's index and the text under it.
        const auto label = [](int index, const QString &text) {
            return QVariant(QVariantMap { { u"index"_qs, index }, { u"text"_qs, text } });
        };
        // The middle label belongs to bar count / 2 in whole numbers: 7 / 2 = 3 here and 24 / 2 =
        // 12 for the hours.
        QTest::newRow("7 days") << u"7d"_qs << 24 * 3600 << 7
                                << QVariantList { label(0, u"1 Mar"_qs), label(3, u"4 Mar"_qs),
                                                  label(6, u"7 Mar"_qs) };
        // The expected hours are formatted through the default locale, because the short time
        // format differs between machines.
        QTest::newRow("one day, by hour")
            << u"1d"_qs << 3600 << 24
            << QVariantList { label(0, QLocale().toString(QTime(0, 0), QLocale::ShortFormat)),
                              label(12, QLocale().toString(QTime(12, 0), QLocale::ShortFormat)),
                              label(23, QLocale().toString(QTime(23, 0), QLocale::ShortFormat)) };
        // First, middle and last are the same bar here, and it must be labelled once, not three
        // times.
        QTest::newRow("one point") << u"7d"_qs << 24 * 3600 << 1 << QVariantList { label(0, u"1 Mar"_qs) };
    }
    void barLabels()
    {
        QFETCH(QString, period);
        QFETCH(int, step);
        QFETCH(int, count);
        QFETCH(QVariantList, labels);
        StatsController::Bundle b = bundle(1, -1, period);
        const QDateTime first(QDate(2026, 3, 1), QTime(0, 0)); // local time
        for (int i = 0; i < count; ++i) {
            // Point i lies i steps after local midnight, so in the hourly row bar 12 falls on
            // 12:00. The values start at 100 to keep each point above zero.
            b.report.series.append(UsagePoint { 100 + i, first.addSecs(qint64(i) * step) });
        }
        ScriptedLoader script;
        script.answers.insert(period, b);
        auto c = make(script);
        // Index 0 is the one-day period. It is chosen while the automatic 7d load is still
        // pending, so that load's empty answer must not end up in the labels.
        if (period != u"7d"_qs) {
            c->selectPeriod(0);
        }
        QVERIFY(settle(*c));
        QCOMPARE(c->barLabels(), labels);
    }

    // The busiest 20 of 25, by up plus down; a node without host or region is its id alone.
    void busiestServers()
    {
        // Even-numbered nodes get 500 extra bytes down, so n24 totals 24,500 and n23 totals
        // 23,000. The input runs from quiet to busy with the busiest appended last, so an unsorted
        // list would fail at the first row.
        QList<UsageByNode> nodes;
        for (int i = 0; i < 25; ++i)
            nodes.append(
                node(u"n%1"_qs.arg(i), i * 1000, (i % 2) ? 0 : 500, u"h%1.example"_qs.arg(i), u"EU"_qs));
        nodes.append(node(u"bare"_qs, 30'000, 30'000)); // the busiest of all
        ScriptedLoader script;
        script.answers.insert(u"7d"_qs, bundle(1, -1, u"7d"_qs, {}, nodes));
        auto c = make(script);
        QVERIFY(settle(*c));
        StatsNodeList *list = c->nodes();
        QCOMPARE(list->rowCount(), 20);
        QCOMPARE(list->index(0).data(StatsNodeList::TitleRole).toString(), u"bare"_qs);
        QCOMPARE(list->index(0).data(StatsNodeList::FractionRole).toDouble(), 1.0);
        QCOMPARE(list->index(1).data(StatsNodeList::NodeIdRole).toString(), u"n24"_qs);
        QCOMPARE(list->index(1).data(StatsNodeList::TitleRole).toString(), u"h24.example · EU"_qs);
        // 24,500 / 1024 = 23.93, shown with one decimal because it is between 10 and 100.
        QCOMPARE(list->index(1).data(StatsNodeList::TotalTextRole).toString(), u"23.9 KB"_qs);
        // The share is relative to the busiest node's 60,000 bytes, about 0.41, and not to the sum
        // of all nodes.
        QCOMPARE(list->index(1).data(StatsNodeList::FractionRole).toDouble(), 24'500.0 / 60'000.0);
        // n5 (5000) is the last kept; n4 (4500) and below are dropped.
        QCOMPARE(list->index(19).data(StatsNodeList::NodeIdRole).toString(), u"n6"_qs);
    }

    // A failed load is its own state, not an empty account; retry loads again.
    void failureAndRetry()
    {
        ScriptedLoader script;
        script.failing.insert(u"7d"_qs);
        auto c = make(script);
        QVERIFY(settle(*c));
        QCOMPARE(c->status(), StatsController::Status::Failed);
        QCOMPARE(c->nodes()->rowCount(), 0);
        // The same period now succeeds, so the outcome changes through reload() alone.
        script.failing.clear();
        script.answers.insert(u"7d"_qs, bundle(GiB, GiB, u"7d"_qs, { 1, 2 }, { node(u"a"_qs, 1, 1) }));
        c->reload();
        // Loading must be set before reload() returns. Otherwise settle() would see the old Failed
        // status and end the wait at once.
        QCOMPARE(c->status(), StatsController::Status::Loading);
        QVERIFY(settle(*c));
        QCOMPARE(c->status(), StatsController::Status::Loaded);
        QCOMPARE(c->quotaLine(), u"of 2.00 GB"_qs);
        QCOMPARE(c->nodes()->rowCount(), 1);
        // The retry asks for the period that failed, and it asks exactly once.
        QCOMPARE(script.asked, (QStringList { u"7d"_qs, u"7d"_qs }));
    }

    // Choosing the current period does nothing; a slow answer for a period left behind never
    // overwrites the newer one.
    void periodChanges()
    {
        ScriptedLoader script;
        script.answers.insert(u"7d"_qs, bundle(7 * GiB, -1, u"7d"_qs));
        script.answers.insert(u"1d"_qs, bundle(1 * GiB, -1, u"1d"_qs));
        script.answers.insert(u"30d"_qs, bundle(30 * GiB, -1, u"30d"_qs));
        // Far slower than the 1 ms of the others, so the answer for 1d arrives after the one for
        // 30d although it was requested first.
        script.delays.insert(u"1d"_qs, 300ms);
        auto c = make(script);
        QVERIFY(settle(*c));
        // The indexes run 1d, 7d, 30d from zero, so the initial 7d is index 1, and selecting 1
        // again must emit nothing.
        QCOMPARE(c->periodIndex(), 1);
        QSignalSpy periods(c.get(), &StatsController::periodChanged);
        c->selectPeriod(1);
        QCOMPARE(periods.size(), 0);
        c->selectPeriod(0); // slow
        c->selectPeriod(2); // quick
        QVERIFY(settle(*c));
        // settle() returns when 30d is in, while 1d is still sleeping. 400 ms outlasts its 300 ms
        // delay, so the late answer has arrived before the values are checked.
        QTest::qWait(400);
        QCOMPARE(c->totalText(), u"30.0 GB"_qs);
        QCOMPARE(c->quotaLine(), u"in the last 30d"_qs);
        QCOMPARE(script.asked, (QStringList { u"7d"_qs, u"1d"_qs, u"30d"_qs }));
    }

    // The page: a spinner, then the cards; the failure card with its retry.
    void page()
    {
        UiHarness ui;
        ModelRegistry::instance().provide(&m_english);
        // Must come before load(), since initial properties apply when the root object is created.
        // With `stats` set, the harness file shared with the speed test page shows the usage page.
        ui.engine.setInitialProperties({ { u"stats"_qs, true } });
        QQuickWindow *window = ui.load(u"qrc:/harness/SpeedTestHarness.qml"_qs);
        QVERIFY(window);
        // The page made its own controller over the registered account model (none here): it
        // fails, which the page shows as a failure.
        QVERIFY(QTest::qWaitFor([&] { return find(window, "statsScreen"); }, 2000));
        auto *controller = find(window, "statsScreen")->property("controller").value<StatsController *>();
        // The cast yields null if the property is missing or holds another type, so this check has
        // to precede the dereference below.
        QVERIFY(controller);
        QVERIFY(settle(*controller));
        QCOMPARE(controller->status(), StatsController::Status::Failed);
        // Polled because the button need not exist at the moment the status changes.
        QVERIFY(QTest::qWaitFor([&] { return findItem(window->contentItem(), u"retryButton"_qs); }, 2000));
        QVERIFY(findItem(window->contentItem(), u"retryButton"_qs)->isVisible());
        // The quota card exists but must be hidden: a failed load may not look like an account
        // without usage.
        QVERIFY(!findItem(window->contentItem(), u"quotaCard"_qs)->isVisible());
    }
};

// The platform is set before the application object is constructed, since it has no effect
// afterwards; with it the page needs no display.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestStatsScreen test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_stats_screen.moc"
