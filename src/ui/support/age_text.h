#pragma once

#include <QDateTime>
#include <QString>

namespace quorvi {

// The short age of a moment as the account pages show it: "just now" under a minute (and for a
// moment in the future), minutes under an hour, hours under a day, days under 30 days, and from
// 30 days on the local date as yyyy-MM-dd. Whole units, rounded down.
QString ageText(const QDateTime &moment, const QDateTime &now = QDateTime::currentDateTime());

} // namespace quorvi
