/*
 * Checks how a theme provider settles on light or dark from a stored choice and the system's
 * reported brightness, and how it passes the result to the title bar. Most cases build a provider
 * over a fake reader and a recording title bar, steer the reader through its fields, then compare
 * the provider's state, its signals and the calls recorded. The reader is set up before the
 * provider is built, because the first reading is taken during construction. Later readings come
 * from a timer or from an announced change, so cases use either a 1 ms period or one of an hour
 * that keeps the timer out of the way.
 */
#include "platform/fake/fake_theme.h"
#include "support/log_capture.h"
#include "support/memory_preferences.h"
#include "theme/theme_provider.h"

#include <QSignalSpy>
#include <QTest>

#include <chrono>

using namespace quorvi;
using namespace std::chrono_literals;
using platform::FakeSystemThemeSource;
using platform::RecordingTitleBar;
using Mode = ThemeProvider::Mode;

// Lets the enum travel in test data columns. The macro has to stand at global scope, with the
// type's full name.
Q_DECLARE_METATYPE(quorvi::platform::Brightness)

namespace {
// What "reg query ... /v AppsUseLightTheme" prints for a given value.
QString regOutput(const QString &value)
{
    return QStringLiteral(
               "\r\nHKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"
               "\r\n    AppsUseLightTheme    REG_DWORD    %1\r\n\r\n")
        .arg(value);
}

// A provider over a fake reader and title bar; the fakes stay reachable through the raw pointers.
struct Fixture
{
    // The defaults describe a system that reveals nothing: no stored choice, an unknown brightness
    // and a period too long to tick during a test.
    explicit Fixture(QVariantMap stored = {}, std::optional<Brightness> initialReading = Brightness::Unknown,
                     std::chrono::milliseconds period = 1h)
        : preferences(std::move(stored))
    {
        auto ownedSource = std::make_unique<FakeSystemThemeSource>();
        auto ownedTitleBar = std::make_unique<RecordingTitleBar>();
        source = ownedSource.get();
        titleBar = ownedTitleBar.get();
        // Must come before the provider is created, whose constructor already takes a reading; set
        // later, the value would only count from the second reading on.
        source->next = initialReading;
        provider = std::make_unique<ThemeProvider>(preferences, std::move(ownedSource),
                                                   std::move(ownedTitleBar), period);
    }

    // Declared before the provider and therefore destroyed after it, since the provider keeps
    // writing to these preferences.
    MemoryPreferences preferences;
    // Not owned: the provider holds the object, so the pointer is good only while the provider
    // keeps it.
    FakeSystemThemeSource *source = nullptr;
    RecordingTitleBar *titleBar = nullptr;
    std::unique_ptr<ThemeProvider> provider;
};
} // namespace

// QTest pairs each slot with the one of the same name ending in _data and runs it once per row, so
// a column's name and type must match its QFETCH exactly.
class TestThemeProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesRegistryOutput_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<platform::Brightness>("expected");
        QTest::newRow("0x0 is dark") << regOutput(QStringLiteral("0x0")) << Brightness::Dark;
        QTest::newRow("0x1 is light") << regOutput(QStringLiteral("0x1")) << Brightness::Light;
        QTest::newRow("0x2 is none") << regOutput(QStringLiteral("0x2")) << Brightness::Unknown;
        // The number's value counts and not its text: 0x00000001 must equal 0x1, with tabs as
        // separators and no key line before it.
        QTest::newRow("leading zeros, tabs")
            << QStringLiteral("AppsUseLightTheme\tREG_DWORD\t0x00000001") << Brightness::Light;
        // The low bits alone would read as 1, so a parser that dropped the overflow would answer
        // Light here.
        QTest::newRow("too large for any integer")
            << regOutput(QStringLiteral("0x10000000000000001")) << Brightness::Unknown;
        QTest::newRow("not a DWORD") << QStringLiteral("    AppsUseLightTheme    REG_SZ    0x1")
                                     << Brightness::Unknown;
        QTest::newRow("error text") << QStringLiteral(
            "ERROR: The system was unable to find the specified registry key or value.")
                                    << Brightness::Unknown;
        QTest::newRow("empty") << QString() << Brightness::Unknown;
        // The outer QString matters where string concatenation yields a builder type, which would
        // not fit the column.
        QTest::newRow("first line decides")
            << QString(regOutput(QStringLiteral("0x0")) + regOutput(QStringLiteral("0x1")))
            << Brightness::Dark;
    }

    void parsesRegistryOutput()
    {
        QFETCH(QString, output);
        QFETCH(platform::Brightness, expected);
        QCOMPARE(parseAppsUseLightTheme(output), expected);
    }

    // The stored choice is read at creation; only the two exact texts count.
    void loadsStoredMode_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<ThemeProvider::Mode>("mode");
        // What the title bar is told (possibly more than once); absent when it is told nothing.
        QTest::addColumn<std::optional<bool>>("titleBarDark");
        // An invalid QVariant stands for a missing key; the test below then inserts nothing at
        // all.
        QTest::newRow("absent") << QVariant() << Mode::System << std::optional<bool>();
        QTest::newRow("light") << QVariant(QStringLiteral("light")) << Mode::Light
                               << std::optional<bool>(false);
        QTest::newRow("dark") << QVariant(QStringLiteral("dark")) << Mode::Dark << std::optional<bool>(true);
        QTest::newRow("Dark with a capital")
            << QVariant(QStringLiteral("Dark")) << Mode::System << std::optional<bool>();
        QTest::newRow("system") << QVariant(QStringLiteral("system")) << Mode::System
                                << std::optional<bool>();
        QTest::newRow("wrong type") << QVariant(2) << Mode::System << std::optional<bool>();
    }

    void loadsStoredMode()
    {
        QFETCH(QVariant, stored);
        QFETCH(ThemeProvider::Mode, mode);
        QFETCH(std::optional<bool>, titleBarDark);
        QVariantMap values;
        if (stored.isValid()) {
            values.insert(themekeys::mode, stored);
        }
        // The system's setting stays unknown, so only an explicit choice reaches the title bar.
        Fixture f(values);
        QCOMPARE(f.provider->mode(), mode);
        if (titleBarDark) {
            // Without this check an empty list would pass the next comparison as 0 == 0.
            QVERIFY(!f.titleBar->calls.isEmpty());
            // Holds only if all calls carry the expected value: {true, true} gives 2 == 2, while
            // {false, true} gives 1 against 2.
            QCOMPARE(f.titleBar->calls.count(*titleBarDark), f.titleBar->calls.size());
        } else {
            QCOMPARE(f.titleBar->calls, QList<bool> {});
        }
    }

    void effectiveMode_data()
    {
        QTest::addColumn<ThemeProvider::Mode>("mode");
        QTest::addColumn<platform::Brightness>("system");
        QTest::addColumn<ThemeProvider::Mode>("effective");
        // The title bar's last instruction; absent when it must not be told anything.
        QTest::addColumn<std::optional<bool>>("titleBarDark");
        QTest::newRow("system, unknown")
            << Mode::System << Brightness::Unknown << Mode::System << std::optional<bool>();
        QTest::newRow("system, dark")
            << Mode::System << Brightness::Dark << Mode::Dark << std::optional<bool>(true);
        QTest::newRow("system, light")
            << Mode::System << Brightness::Light << Mode::Light << std::optional<bool>(false);
        QTest::newRow("light over a dark system")
            << Mode::Light << Brightness::Dark << Mode::Light << std::optional<bool>(false);
        QTest::newRow("dark over a light system")
            << Mode::Dark << Brightness::Light << Mode::Dark << std::optional<bool>(true);
    }

    void effectiveMode()
    {
        QFETCH(ThemeProvider::Mode, mode);
        QFETCH(platform::Brightness, system);
        QFETCH(ThemeProvider::Mode, effective);
        QFETCH(std::optional<bool>, titleBarDark);
        Fixture f({}, system);
        // Drops what construction already told the title bar, so the checks below see only the
        // effect of setMode. The "system, dark" row thus requires a call even though the mode was
        // System before.
        f.titleBar->calls.clear();
        f.provider->setMode(mode);
        QCOMPARE(f.provider->systemBrightness(), system);
        QCOMPARE(f.provider->effectiveMode(), effective);
        if (titleBarDark) {
            QVERIFY(!f.titleBar->calls.isEmpty());
            QCOMPARE(f.titleBar->calls.constLast(), *titleBarDark);
        } else {
            QCOMPARE(f.titleBar->calls, QList<bool> {});
        }
    }

    void setModeStoresTheChoice()
    {
        // Starts from a stored choice other than Dark, so that the first setMode is a real change.
        Fixture f({ { themekeys::mode, QStringLiteral("light") } });
        QSignalSpy changed(f.provider.get(), &ThemeProvider::modeChanged);

        f.provider->setMode(Mode::Dark);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.preferences.getString(themekeys::mode), QStringLiteral("dark"));

        // Choosing the system's look removes the key rather than storing a third text.
        f.provider->setMode(Mode::System);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(f.provider->mode(), Mode::System);
        QVERIFY(!f.preferences.contains(themekeys::mode));

        // The same choice again changes nothing visible.
        f.provider->setMode(Mode::System);
        QCOMPARE(changed.size(), 2);
    }

    void setModeWithAFailingStoreKeepsTheChoice()
    {
        Fixture f;
        LogCapture logs;
        f.preferences.setFailWrites(true);
        f.provider->setMode(Mode::Dark);
        QCOMPARE(f.provider->mode(), Mode::Dark);
        // Exactly one call: with no stored choice and an unknown system, construction told the
        // title bar nothing.
        QCOMPARE(f.titleBar->calls, QList<bool> { true });
        QCOMPARE(logs.startingWith(QStringLiteral("ThemeProvider: storing theme_mode failed: ")).size(), 1);
    }

    // The periodic reading picks up a change of the system's setting; refusals and failures keep
    // what was known.
    void watcherFollowsTheSystem()
    {
        Fixture f({}, Brightness::Light, 1ms);
        QVERIFY(f.provider->isWatching());
        QCOMPARE(f.provider->effectiveMode(), Mode::Light);
        QSignalSpy changed(f.provider.get(), &ThemeProvider::effectiveModeChanged);
        QSignalSpy modeChanged(f.provider.get(), &ThemeProvider::modeChanged);

        f.source->next = Brightness::Dark;
        // Runs the event loop until a timer reading has brought the new value; a plain comparison
        // would come before any tick.
        QTRY_COMPARE(f.provider->systemBrightness(), Brightness::Dark);
        QCOMPARE(f.provider->effectiveMode(), Mode::Dark);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(modeChanged.size(), 0);
        QCOMPARE(f.titleBar->calls.constLast(), true);

        // A refused reading (reg exiting with an error) learns nothing.
        f.source->next = std::nullopt;
        int reads = f.source->reads;
        // The brightness must stay as it is, so there is no change to wait for. Two more readings
        // serve as the sign instead: from 5, the wait ends at 7.
        QTRY_VERIFY(f.source->reads >= reads + 2);
        QCOMPARE(f.provider->systemBrightness(), Brightness::Dark);

        // A reading that cannot even start is logged and learns nothing either.
        LogCapture logs;
        f.source->fail = true;
        reads = f.source->reads;
        QTRY_VERIFY(f.source->reads >= reads + 2);
        QCOMPARE(f.provider->systemBrightness(), Brightness::Dark);
        QVERIFY(logs.contains(
            QStringLiteral("ThemeProvider: fake theme reading failed: the reader could not be started")));
        // Still the single signal from Light to Dark; neither the refused nor the failed readings
        // added one.
        QCOMPARE(changed.size(), 1);

        f.provider->dispose();
        QVERIFY(!f.provider->isWatching());
    }

    // A system that announces its change is read at once, without waiting for the next tick.
    void announcedChangeIsReadAtOnce()
    {
        Fixture f({}, Brightness::Unknown, 1h);
        QCOMPARE(f.source->reads, 1);
        f.source->next = Brightness::Dark;
        f.source->announceChange();
        // No event loop runs since the announcement, so the reading and its result must both be
        // through by the time announceChange returns.
        QCOMPARE(f.provider->effectiveMode(), Mode::Dark);

        f.provider->dispose();
        f.source->next = Brightness::Light;
        f.source->announceChange();
        // One reading from construction and one from the first announcement; the announcement
        // after dispose must not add a third. The fake is still used here, so dispose has to leave
        // it alive.
        QCOMPARE(f.source->reads, 2);
        QCOMPARE(f.provider->effectiveMode(), Mode::Dark);
    }

    // Readings that overlap count in the order they started: a slow older one that ends last does not
    // undo what a newer one found.
    void overlappingReadingsKeepTheNewest()
    {
        Fixture f({}, Brightness::Unknown, 1h);
        // Set only after construction, so the first reading is not held back and the list starts
        // with the two announced below.
        f.source->hold = true;
        f.source->next = Brightness::Dark;
        f.source->announceChange();
        f.source->next = Brightness::Light;
        f.source->announceChange();
        QCOMPARE(f.source->held.size(), 2);
        // A baseline, because the reading taken at construction may already be counted.
        const int finished = f.source->finished;

        // Held readings are numbered in the order they started: 0 began with Dark, 1 with Light.
        // Releasing 1 first makes the older one end last.
        f.source->release(1);
        QTRY_COMPARE(f.provider->systemBrightness(), Brightness::Light);
        f.source->release(0);
        // Waits until both have ended; checking the brightness straight away could pass merely
        // because the late Dark had not arrived yet.
        QTRY_COMPARE(f.source->finished, finished + 2);
        QCOMPARE(f.provider->systemBrightness(), Brightness::Light);
        QCOMPARE(f.provider->effectiveMode(), Mode::Light);

        // A reading that starts later counts again.
        f.source->next = Brightness::Dark;
        f.source->announceChange();
        // Released readings keep their places in the list, so the third one has index 2.
        f.source->release(2);
        QTRY_COMPARE(f.provider->systemBrightness(), Brightness::Dark);
    }

    // The watcher starts even when the very first reading fails.
    void watcherStartsAfterAFailedFirstReading()
    {
        // Captures from before the provider exists, as the failure is logged while it is being
        // constructed.
        LogCapture logs;
        auto source = std::make_unique<FakeSystemThemeSource>();
        // Fixture has no parameter for a failing reader and creates its provider at once, so the
        // parts are put together by hand here.
        source->fail = true;
        MemoryPreferences preferences;
        ThemeProvider provider(preferences, std::move(source), std::make_unique<RecordingTitleBar>(), 1h);
        QVERIFY(provider.isWatching());
        QCOMPARE(provider.systemBrightness(), Brightness::Unknown);
        QCOMPARE(logs.startingWith(QStringLiteral("ThemeProvider: fake theme reading failed")).size(), 1);
    }
};

// Runs on a core application without a GUI, which still supplies the event loop that the timers
// and QTRY checks need.
QTEST_GUILESS_MAIN(TestThemeProvider)
#include "tst_theme_provider.moc"
