#include "account/account_errors.h"
#include "account/recording_server.h"
#include "core/async.h"
#include "core/errors.h"
#include "platform/app_lifecycle.h"
#include "platform/url_opener.h"
#include "support/free_port.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "update/update_provider.h"
#include "update/update_service.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorvi;

// This type and the optional below are columns of the data tables, which store their values as
// meta types. The declarations must stand before the first use.
Q_DECLARE_METATYPE(CannedReply)
using CheckState = UpdateProvider::CheckState;

Q_DECLARE_METATYPE(std::optional<UpdateInfo>)

namespace {
CannedReply feed(const QByteArray &version, const QByteArray &url = "")
{
    return { 200,
             "{\"platform\":\"linux\",\"version\":\"" + version + "\",\"url\":\"" + url
                 + "\",\"display_name\":\"Quorvi for Linux\"}" };
}

QList<QByteArray> feedPaths(const RecordingServer &server)
{
    QList<QByteArray> paths;
    for (const RecordedRequest &request : server.requests()) {
        paths.append(request.path());
    }
    return paths;
}
} // namespace

// The feed client and its version comparison, and the model that checks the feed on its schedule
// and on request, remembers the dismissed version and opens download pages, against a local
// HTTP server.
class TestUpdate : public QObject
{
    Q_OBJECT

private:
    // Providers get plain pointers or references to the objects below, so a provider must be gone
    // before init() replaces them. The tests keep theirs local for that reason.
    std::unique_ptr<RecordingServer> m_server;
    std::unique_ptr<MemoryPreferences> m_preferences;
    // Stands still until a test advances it, so hours pass at once and the limits of the period
    // can be hit exactly.
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<AppLifecycle> m_lifecycle;
    // Handed to providers by address and not rebuilt for each test, so init() empties its list
    // instead.
    platform::fake::RecordingUrlOpener m_opener;

    std::unique_ptr<UpdateProvider> makeProvider(const QString &runningVersion = u"1.4.0"_qs,
                                                 std::chrono::milliseconds minInterval
                                                 = std::chrono::hours(6))
    {
        UpdateProvider::Options options;
        options.clock = m_clock.get();
        options.urlOpener = &m_opener;
        options.language = [] { return u"ru"_qs; };
        options.platform = u"linux"_qs;
        options.runningVersion = runningVersion;
        options.minInterval = minInterval;
        return std::make_unique<UpdateProvider>(*m_preferences, m_lifecycle.get(), options);
    }

    void resume()
    {
        m_lifecycle->setWindowVisibility(QWindow::Minimized);
        m_lifecycle->setWindowVisibility(QWindow::Windowed);
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<RecordingServer>();
        m_preferences = std::make_unique<MemoryPreferences>();
        m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 3, 1), QTime(12, 0)));
        m_lifecycle = std::make_unique<AppLifecycle>();
        m_opener.opened.clear();
    }

    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("patch as a number, not as text") << u"1.2.10"_qs << u"1.2.9"_qs << 1;
        QTest::newRow("minor as a number") << u"1.9.9"_qs << u"1.10.0"_qs << -1;
        QTest::newRow("missing piece is 0") << u"1.3"_qs << u"1.3.0"_qs << 0;
        QTest::newRow("pre-release before its release") << u"1.2.3-rc1"_qs << u"1.2.3"_qs << -1;
        QTest::newRow("pre-release after the release before") << u"1.2.3-rc1"_qs << u"1.2.2"_qs << 1;
        QTest::newRow("pre-release of a short version") << u"2.0-beta"_qs << u"2.0.0"_qs << -1;
        QTest::newRow("pre-release numbered as a number") << u"1.2.3-rc.2"_qs << u"1.2.3-rc.10"_qs << -1;
        QTest::newRow("pre-release words as text") << u"1.2.3-alpha"_qs << u"1.2.3-beta"_qs << -1;
        QTest::newRow("pre-release glued number as text") << u"1.2.3-rc2"_qs << u"1.2.3-rc10"_qs << 1;
        QTest::newRow("pre-release number before word") << u"1.2.3-1"_qs << u"1.2.3-alpha"_qs << -1;
        QTest::newRow("pre-release shorter tag first") << u"1.2.3-rc"_qs << u"1.2.3-rc.1"_qs << -1;
        QTest::newRow("pre-release huge numbers")
            << u"1.0.0-99999999999999999999999"_qs << u"1.0.0-100000000000000000000000"_qs << -1;
        QTest::newRow("same pre-release") << u"1.2.3-rc1"_qs << u"1.2.3-rc1+9"_qs << 0;
        QTest::newRow("pre-release with a build") << u"1.2.3-rc1+9"_qs << u"1.2.3"_qs << -1;
        QTest::newRow("build suffix ignored") << u"1.2.3+45"_qs << u"1.2.3"_qs << 0;
        QTest::newRow("build suffix with a dash") << u"1.2.3+build-7"_qs << u"1.2.3"_qs << 0;
        QTest::newRow("unparsable first piece") << u"v1.2.3"_qs << u"0.2.3"_qs << 0;
        QTest::newRow("blanks trimmed") << u" 1.2.3 "_qs << u"1.2.3"_qs << 0;
        QTest::newRow("fourth piece ignored") << u"1.2.3.9"_qs << u"1.2.3"_qs << 0;
        QTest::newRow("signs are not numbers") << u"1.+5.0"_qs << u"1.0.0"_qs << 0;
        QTest::newRow("too large for a number") << u"99999999999999999999999.0.0"_qs << u"1.0.0"_qs << -1;
        QTest::newRow("empty") << u""_qs << u"0.0.0"_qs << 0;
        QTest::newRow("major decides") << u"2.0.0"_qs << u"1.99.99"_qs << 1;
    }
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int forward = UpdateService::compareVersions(a, b);
        const int backward = UpdateService::compareVersions(b, a);
        QCOMPARE((forward > 0) - (forward < 0), sign);
        QCOMPARE((backward > 0) - (backward < 0), -sign);
        QCOMPARE(UpdateService::isNewer(a, b), sign > 0);
    }

    void fetchLatest_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<UpdateInfo>>("expected");
        QTest::addColumn<bool>("throws");
        const std::optional<UpdateInfo> none;
        QTest::newRow("entry") << 200 << feed("2.0.0", "https://quorvi.example/dl").body
                               << std::optional(UpdateInfo { u"2.0.0"_qs, u"https://quorvi.example/dl"_qs })
                               << false;
        QTest::newRow("no url") << 200 << QByteArray("{\"version\":\"2.0.0\"}")
                                << std::optional(UpdateInfo { u"2.0.0"_qs, {} }) << false;
        QTest::newRow("no content") << 204 << QByteArray() << none << false;
        QTest::newRow("not modified") << 304 << QByteArray() << none << false;
        QTest::newRow("no feed for the platform")
            << 404 << QByteArray("{\"error\":\"unknown_platform\"}") << none << false;
        QTest::newRow("server error") << 500 << QByteArray("oops") << none << false;
        QTest::newRow("array") << 200 << QByteArray("[{\"version\":\"2.0.0\"}]") << none << false;
        QTest::newRow("empty version")
            << 200 << QByteArray("{\"version\":\"\",\"url\":\"https://x.example\"}") << none << false;
        QTest::newRow("malformed JSON") << 200 << QByteArray("{\"version\":\"2.0.0\"") << none << true;
        QTest::newRow("version not a text") << 200 << QByteArray("{\"version\":2}") << none << true;
        QTest::newRow("display name not a text")
            << 200 << QByteArray("{\"version\":\"2.0.0\",\"display_name\":[]}") << none << true;
    }
    void fetchLatest()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<UpdateInfo>, expected);
        QFETCH(bool, throws);
        m_server->setReply({ status, body });
        UpdateService service(m_server->baseUrl());
        std::optional<UpdateInfo> result;
        bool threw = false;
        try {
            result = waitBlocking(service.fetchLatest(u"linux"_qs));
        } catch (const FormatError &) {
            threw = true;
        }
        QCOMPARE(threw, throws);
        QCOMPARE(result, expected);
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->last().method, QByteArray("GET"));
        QCOMPARE(m_server->last().path(), QByteArray("/v1/public/updates/linux"));
        QCOMPARE(m_server->last().header("Accept"), QByteArray("application/json"));
        QVERIFY(!m_server->last().hasHeader("Authorization"));
    }

    void fetchWithoutServiceThrowsTransportError()
    {
        const RefusingPort closed;
        QVERIFY(closed.port() != 0);
        UpdateService service(u"http://127.0.0.1:%1/api"_qs.arg(closed.port()));
        QVERIFY_THROWS_EXCEPTION(TransportException, waitBlocking(service.fetchLatest(u"linux"_qs)));
    }

    // The user's check against what the feed says.
    void checkNow_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<CannedReply>("reply");
        QTest::addColumn<CheckState>("state");
        QTest::addColumn<QString>("offered");
        QTest::newRow("newer") << u"1.4.0"_qs << feed("1.4.1") << CheckState::Available << u"1.4.1"_qs;
        QTest::newRow("equal") << u"1.4.0"_qs << feed("1.4") << CheckState::UpToDate << QString();
        QTest::newRow("older") << u"1.4.0"_qs << feed("1.3.99") << CheckState::UpToDate << QString();
        QTest::newRow("release after the running pre-release")
            << u"1.4.0-rc1"_qs << feed("1.4.0") << CheckState::Available << u"1.4.0"_qs;
        QTest::newRow("pre-release of the running release")
            << u"1.4.0"_qs << feed("1.4.0-rc2") << CheckState::UpToDate << QString();
        QTest::newRow("running build without a version")
            << u"0.0.0"_qs << feed("9.0.0") << CheckState::UpToDate << QString();
        QTest::newRow("no feed") << u"1.4.0"_qs << CannedReply { 404, "{}" } << CheckState::UpToDate
                                 << QString();
        QTest::newRow("malformed JSON")
            << u"1.4.0"_qs << CannedReply { 200, "{\"version\"" } << CheckState::Error << QString();
    }
    void checkNow()
    {
        QFETCH(QString, running);
        QFETCH(CannedReply, reply);
        QFETCH(CheckState, state);
        QFETCH(QString, offered);
        m_server->setReply(reply);
        auto provider = makeProvider(running);
        QSignalSpy states(provider.get(), &UpdateProvider::stateChanged);
        provider->attachServerUrl(m_server->baseUrl());
        QTRY_VERIFY(!provider->checking());
        QCOMPARE(states.count(), 0); // the automatic check leaves the user's state alone
        QCOMPARE(provider->state(), CheckState::Idle);

        waitBlocking(provider->checkNow());
        QCOMPARE(provider->state(), state);
        QCOMPARE(states.count(), 2); // Checking, then the outcome
        QCOMPARE(provider->availableVersion(), offered);
        QCOMPARE(provider->showBanner(), !offered.isEmpty());
        QCOMPARE(m_server->requests().size(), 2);
        // A failed request does not count as a check.
        QCOMPARE(m_preferences->contains(updatekeys::lastCheckMs), state != CheckState::Error);
    }

    // Before an account service is known there is nothing to ask: the check by hand fails.
    void checkWithoutFeedIsNoSuccess()
    {
        // No address is attached, so the check ends in Error. UpToDate would claim something that
        // was never asked, and a stored time would hold off the first real check.
        auto provider = makeProvider();
        waitBlocking(provider->checkNow());
        QCOMPARE(provider->state(), CheckState::Error);
        QVERIFY(!provider->lastCheckMs());
    }

    void failedCheckKeepsWhatWasFound()
    {
        m_server->setReply(feed("1.5.0"));
        auto provider = makeProvider();
        provider->attachServerUrl(m_server->baseUrl());
        QTRY_COMPARE(provider->availableVersion(), u"1.5.0"_qs);
        const auto lastCheck = provider->lastCheckMs();
        // Moves the clock so that a time wrongly stored by the failed check would differ from the
        // one kept before.
        m_clock->advanceSecs(60);
        m_server->setReply({ 200, "not json" });
        // Set up after the first offer arrived, so any signal counted here would come from the
        // failed check.
        QSignalSpy available(provider.get(), &UpdateProvider::availableChanged);
        waitBlocking(provider->checkNow());
        QCOMPARE(provider->state(), CheckState::Error);
        QCOMPARE(provider->availableVersion(), u"1.5.0"_qs);
        QCOMPARE(provider->lastCheckMs(), lastCheck);
        QCOMPARE(available.count(), 0);
    }

    // A manual check while a request is on its way does not start another one nor wait for it.
    void manualCheckDuringRequestEndsAtOnce()
    {
        // The server keeps the body back until it is released, so the request stays on its way for
        // as long as the test needs.
        CannedReply held = feed("2.0.0");
        held.hold = CannedReply::Hold::body;
        m_server->setReply(held);
        auto provider = makeProvider();
        provider->attachServerUrl(m_server->baseUrl());
        QTRY_VERIFY(provider->checking());
        QTRY_COMPARE(m_server->requests().size(), 1);
        waitBlocking(provider->checkNow());
        // The check by hand ends with what is known so far. Nothing has been found yet, so that is
        // UpToDate, even though the held reply offers 2.0.0.
        QCOMPARE(provider->state(), CheckState::UpToDate);
        QCOMPARE(m_server->requests().size(), 1);
        m_server->releaseBodies();
        QTRY_VERIFY(!provider->checking());
        // The first request was neither cancelled nor forgotten: its reply still brings the offer.
        QCOMPARE(provider->availableVersion(), u"2.0.0"_qs);
    }

    // Dismissing hides that version only, also in the next run; a higher version is offered again.
    void snoozeHidesOneVersion()
    {
        m_server->setReply(feed("2.0.0"));
        auto provider = makeProvider();
        provider->attachServerUrl(m_server->baseUrl());
        QTRY_VERIFY(provider->showBanner());
        QSignalSpy banner(provider.get(), &UpdateProvider::bannerChanged);
        provider->snooze();
        QVERIFY(!provider->showBanner());
        QCOMPARE(banner.count(), 1);
        QVERIFY(provider->hasUpdate()); // the settings row still offers it
        QCOMPARE(m_preferences->getString(updatekeys::snoozedVersion), u"2.0.0"_qs);

        // Ends the first run. The preferences stay, and they are the only way the next provider
        // can know of the dismissed version.
        provider.reset();
        // Seven hours is past the period of six, otherwise the stored time of the last check would
        // hold off the next provider's first request.
        m_clock->advanceSecs(7 * 3600);
        auto next = makeProvider();
        next->attachServerUrl(m_server->baseUrl());
        QTRY_COMPARE(next->availableVersion(), u"2.0.0"_qs);
        QVERIFY(!next->showBanner());

        m_server->setReply(feed("2.0.1"));
        waitBlocking(next->checkNow());
        QVERIFY(next->showBanner());
        QCOMPARE(next->bannerVersion(), u"2.0.1"_qs);
    }

    void snoozeWithUnwritableStoreHoldsForTheRun()
    {
        m_server->setReply(feed("2.0.0"));
        auto provider = makeProvider();
        provider->attachServerUrl(m_server->baseUrl());
        QTRY_VERIFY(provider->showBanner());
        // Writes fail only from here on, after the offer has arrived. The dismissal cannot be
        // stored, so the banner has to stay hidden from memory alone.
        m_preferences->setFailWrites(true);
        provider->snooze();
        QVERIFY(!provider->showBanner());
    }

    // Automatic checks: on a new address, on resume, on the timer, at most once per period.
    void automaticChecksKeepToThePeriod()
    {
        m_server->setReply(feed("1.4.0"));
        auto provider = makeProvider();
        // A blank address is no address and sends nothing. The next one has a trailing blank that
        // is trimmed away, which is why the same address without it counts as unchanged further
        // down.
        provider->attachServerUrl(u"  "_qs);
        provider->attachServerUrl(m_server->baseUrl() + u" "_qs);
        QTRY_COMPARE(m_server->requests().size(), 1);
        QTRY_VERIFY(!provider->checking());
        provider->attachServerUrl(m_server->baseUrl()); // the same address: nothing new
        m_clock->advanceSecs(5 * 3600);
        resume();
        // Gives a request that should not be sent the time to arrive, since its absence cannot be
        // waited for. The other waits of this length do the same.
        QTest::qWait(50);
        QCOMPARE(m_server->requests().size(), 1);
        // Five hours and one more make exactly six: a check is due once the full period has
        // passed, not only after it.
        m_clock->advanceSecs(3600);
        resume();
        QTRY_COMPARE(m_server->requests().size(), 2);
        QTRY_VERIFY(!provider->checking());

        // A failed automatic check is tried again at the next resume.
        m_clock->advanceSecs(6 * 3600);
        m_server->setReply({ 200, "garbage" });
        resume();
        QTRY_COMPARE(m_server->requests().size(), 3);
        QTRY_VERIFY(!provider->checking());
        m_server->setReply(feed("1.4.0"));
        // The clock has not moved since the failed check. That this resume sends a request shows
        // that the failure stored no time.
        resume();
        QTRY_COMPARE(m_server->requests().size(), 4);
        QTRY_VERIFY(!provider->checking());
        QCOMPARE(provider->state(), CheckState::Idle);

        // A clock set back behind the last check does not stop the checks.
        m_clock->advanceSecs(-24 * 3600);
        resume();
        QTRY_COMPARE(m_server->requests().size(), 5);
        QTRY_VERIFY(!provider->checking());

        provider->dispose();
        // Far past the period, so a check would be due and only dispose() can keep the resume from
        // sending one.
        m_clock->advanceSecs(30 * 3600);
        resume();
        QTest::qWait(50);
        QCOMPARE(m_server->requests().size(), 5);
    }

    void storedLastCheckHoldsOffTheFirstCheck()
    {
        m_server->setReply(feed("2.0.0"));
        // One hour ago in milliseconds, well within the period of six hours, so attaching the
        // address must not send a request.
        m_preferences->setInt(updatekeys::lastCheckMs, m_clock->nowMs() - 3600 * 1000);
        auto provider = makeProvider();
        provider->attachServerUrl(m_server->baseUrl());
        QTest::qWait(50);
        QCOMPARE(m_server->requests().size(), 0);
        waitBlocking(provider->checkNow()); // the user's check is not held off
        QCOMPARE(provider->state(), CheckState::Available);
    }

    // The last check as the next run reads it back: a run a minute short of the period later asks
    // nothing, one at the period asks again.
    void lastCheckSurvivesARestart()
    {
        m_server->setReply(feed("1.4.0"));
        {
            auto first = makeProvider();
            first->attachServerUrl(m_server->baseUrl());
            QTRY_COMPARE(m_server->requests().size(), 1);
            QTRY_VERIFY(!first->checking());
        }
        m_clock->advanceSecs(6 * 3600 - 60);
        {
            auto second = makeProvider();
            second->attachServerUrl(m_server->baseUrl());
            QTest::qWait(50);
            QCOMPARE(m_server->requests().size(), 1);
            QCOMPARE(second->lastCheckMs(),
                     std::optional<qint64>(m_clock->nowMs() - (6 * 3600 - 60) * 1000LL));
        }
        m_clock->advanceSecs(60);
        auto third = makeProvider();
        third->attachServerUrl(m_server->baseUrl());
        QTRY_COMPARE(m_server->requests().size(), 2);
    }

    void timerChecksALongRun()
    {
        m_server->setReply(feed("1.4.0"));
        // The short period lets the timer fire in real time without a long wait. Whether a check
        // is due still goes by the manual clock, so a second request has to wait until that is
        // moved. No resume happens here, which leaves the timer as the only cause.
        auto provider = makeProvider(u"1.4.0"_qs, std::chrono::milliseconds(40));
        provider->attachServerUrl(m_server->baseUrl());
        QTRY_COMPARE(m_server->requests().size(), 1);
        QTRY_VERIFY(!provider->checking());
        m_clock->advanceSecs(1);
        QTRY_COMPARE(m_server->requests().size(), 2);
        QCOMPARE(feedPaths(*m_server).last(), QByteArray("/v1/public/updates/linux"));
    }

    // Only https pages are opened (and http on loopback); a feed entry without a page opens the
    // service's download page in the interface language.
    void openDownloadPage_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("opened");
        QTest::newRow("https page") << u"https://quorvi.example/get?v=2"_qs
                                    << u"https://quorvi.example/get?v=2"_qs;
        QTest::newRow("default page") << u""_qs << u"http://127.0.0.1:%1/ru/download"_qs;
        QTest::newRow("http on loopback") << u"http://localhost:8000/dl"_qs << u"http://localhost:8000/dl"_qs;
        QTest::newRow("http elsewhere") << u"http://quorvi.example/dl"_qs << QString();
        QTest::newRow("script") << u"javascript:alert(1)"_qs << QString();
        QTest::newRow("local file") << u"file:///etc/passwd"_qs << QString();
        QTest::newRow("executable over ftp") << u"ftp://quorvi.example/setup.exe"_qs << QString();
        QTest::newRow("user information") << u"https://quorvi.example@evil.example/"_qs << QString();
        QTest::newRow("does not parse") << u"https://exa mple.com/"_qs << QString();
    }
    void openDownloadPage()
    {
        QFETCH(QString, url);
        QFETCH(QString, opened);
        m_server->setReply({ 200, "{\"version\":\"2.0.0\",\"url\":\"" + url.toUtf8() + "\"}" });
        auto provider = makeProvider();
        QVERIFY(!provider->openDownloadPage()); // nothing offered yet
        provider->attachServerUrl(m_server->baseUrl());
        QTRY_VERIFY(provider->hasUpdate());
        const bool expected = !opened.isEmpty();
        QCOMPARE(provider->openDownloadPage(), expected);
        const QString port = QString::number(QUrl(m_server->baseUrl()).port());
        const QString page = opened.contains(u"%1") ? opened.arg(port) : opened;
        QCOMPARE(m_opener.opened, expected ? QList<QUrl> { QUrl(page) } : QList<QUrl> {});
    }
};

// No window is involved, so an application without a GUI is enough. The network, the timer and the
// waits still need its event loop.
QTEST_GUILESS_MAIN(TestUpdate)
#include "tst_update.moc"
