#pragma once

#include "core/clock.h"

namespace quorvi {

// A clock that stands still until the test moves it, so that nothing waits for real time.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime::currentDateTime())
        : m_now(std::move(start))
    {
    }

    QDateTime now() const override { return m_now; }
    void set(QDateTime when) { m_now = std::move(when); }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }
    void advanceSecs(qint64 s) { m_now = m_now.addSecs(s); }

private:
    QDateTime m_now;
};

} // namespace quorvi
