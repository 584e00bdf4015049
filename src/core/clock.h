#pragma once

#include <QDateTime>

namespace quorvi {

// The time as the models see it. Production code uses SystemClock; tests pass a ManualClock and
// move it forward without sleeping.
class Clock
{
public:
    virtual ~Clock() = default;
    // Local wall-clock time.
    virtual QDateTime now() const = 0;
    // Milliseconds since the epoch, UTC.
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }

    // The process-wide system clock.
    static Clock &system();
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace quorvi
