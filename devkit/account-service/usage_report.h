#pragma once

#include "account_store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi::devkit {

// Traffic figures for the usage pages, summed from the account's usage records (a seeded history
// for a new account, and the traffic recorded since).

// Days covered by a period text ("1d", "7d", "30d", "90d"); nothing for any other text.
std::optional<int> usagePeriodDays(const QString &period);

// {"period", "total_bytes", "quota_remaining", "plan", "series": [{"ts", "bytes"}...]}; hourly
// points for "1d", daily ones otherwise, oldest first. Free accounts have a 10 GiB quota.
QJsonObject usageReport(const QString &period, const QString &plan, const QList<UsageRecord> &records,
                        qint64 now);

// The first second a period covers: the start of its oldest bucket.
qint64 usagePeriodStart(const QString &period, qint64 now);

// {"rows": [{"node_id", "hostname", "region", "bytes_up", "bytes_down", "connections",
// "last_seen"}...]}, busiest first.
QJsonObject usageByNode(const QList<UsageRecord> &records, const QList<CatalogueServer> &servers);

} // namespace quorvi::devkit
