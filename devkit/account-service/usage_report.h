#pragma once

#include "account_store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi::devkit {

// Traffic figures for the usage pages. Nothing reports real traffic to this stand-in, so the
// figures are made up, deterministically from the account and the time bucket: the same period
// reads the same on every request, and a new bucket appears as time moves on.

// Days covered by a period text ("1d", "7d", "30d", "90d"); nothing for any other text.
std::optional<int> usagePeriodDays(const QString &period);

// {"period", "total_bytes", "quota_remaining", "plan", "series": [{"ts", "bytes"}...]}; hourly
// points for "1d", daily ones otherwise, oldest first. Free accounts have a 10 GiB quota.
QJsonObject usageReport(const QString &accountId, const QString &period, const QString &plan, qint64 now);

// {"rows": [{"node_id", "hostname", "region", "bytes_up", "bytes_down", "connections",
// "last_seen"}...]}, busiest first.
QJsonObject usageByNode(const QString &accountId, const QString &period,
                        const QList<CatalogueServer> &servers, qint64 now);

} // namespace quorvi::devkit
