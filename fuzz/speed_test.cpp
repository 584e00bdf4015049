// The stored speed-test history (a JSON text in the preferences, written by earlier runs and
// possibly by hand), and a new result stored in front of it.

#include "fuzz_support.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "tunnel/speed_test_service.h"

#include <cmath>

using namespace quorvi;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ManualClock clock(QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    const QString key = QString::fromLatin1(SpeedTestService::HistoryKey);
    MemoryPreferences preferences;
    preferences.setString(key, fuzz::text(data, size));
    const QList<SpeedTestResult> history = SpeedTestService::readHistory(preferences, clock);
    for (const SpeedTestResult &result : history) {
        FUZZ_CHECK(result.timestamp.isValid());
    }

    SpeedTestResult fresh;
    fresh.timestamp = clock.now();
    fresh.serverLabel = u"Fuzz"_qs;
    fresh.serverAddress = u"127.0.0.1:443"_qs;
    fresh.sample.downloadMbps = 12.5;
    fresh.sample.latencyMs = 20;
    SpeedTestService::storeResult(preferences, fresh, clock);
    const QList<SpeedTestResult> after = SpeedTestService::readHistory(preferences, clock);
    // The new result first, at most ten kept.
    FUZZ_CHECK(!after.isEmpty());
    FUZZ_CHECK(after.size() <= SpeedTestService::HistoryLimit);
    FUZZ_CHECK(after.first().serverLabel == fresh.serverLabel);
    FUZZ_CHECK(after.first().sample.downloadMbps == fresh.sample.downloadMbps);
    return 0;
}
