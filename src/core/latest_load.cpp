/*
 * Stamps each load with a counter value; start() and drop() outdate all earlier tickets just by
 * incrementing it, while finish() leaves it alone, so the latest ticket stays the latest.
 */
#include "core/latest_load.h"

namespace quorvi {

LatestLoad::LatestLoad(QObject *parent)
    : QObject(parent)
{
}

LatestLoad::Ticket LatestLoad::start(Shows shows)
{
    const Ticket ticket(this, ++m_generation);
    if (shows == Shows::Loading) {
        setLoading(true);
    }
    return ticket;
}

bool LatestLoad::Ticket::finish() const
{
    if (!isLatest()) {
        return false;
    }
    m_owner->setLoading(false);
    return true;
}

void LatestLoad::drop()
{
    ++m_generation;
    setLoading(false);
}

void LatestLoad::setLoading(bool loading)
{
    // Signals real changes only: a reload during a load emits nothing.
    if (m_loading != loading) {
        m_loading = loading;
        Q_EMIT loadingChanged();
    }
}

} // namespace quorvi
