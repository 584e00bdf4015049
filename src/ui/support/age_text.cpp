/*
 * Turns the distance between two moments into a short translated phrase or a date, and an invalid
 * moment into an empty text.
 */
#include "age_text.h"

namespace quorvi {

QString ageText(const QDateTime &moment, const QDateTime &now)
{
    if (!moment.isValid()) {
        return QString();
    }
    const qint64 seconds = moment.secsTo(now);
    if (seconds < 60) {
        return qtTrId("justNow");
    }
    // Integer division drops the remainder: 3599 seconds give 59 minutes.
    if (seconds < 3600) {
        return qtTrId("minutesAgo").arg(seconds / 60);
    }
    if (seconds < 24 * 3600) {
        return qtTrId("hoursAgo").arg(seconds / 3600);
    }
    const qint64 days = seconds / (24 * 3600);
    if (days >= 30) {
        return moment.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    }
    return qtTrId("daysAgo").arg(days);
}

} // namespace quorvi
