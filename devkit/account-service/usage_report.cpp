/*
 * Turns a list of usage records into the JSON objects for the usage pages. One report spreads the
 * records over equal time buckets ending with the current one; the other groups them by server.
 * Both bucket functions take their layout from bucketsOf(), so the start of a period and the
 * points of its series agree. Nothing is stored here, and the current time is passed in by the
 * caller.
 */
#include "usage_report.h"

#include "account_store_p.h"

#include <QHash>

#include <algorithm>

namespace quorvi::devkit {

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kFreeQuotaBytes = 10 * 1024 * kMiB;

// A series layout: the length of one bucket in seconds and how many buckets there are.
struct Buckets
{
    qint64 step;
    int points;
};

Buckets bucketsOf(const QString &period)
{
    // An unknown period falls back to seven days instead of failing. A caller that wants to reject
    // such text has to ask usagePeriodDays() first.
    const int days = usagePeriodDays(period).value_or(7);
    return days == 1 ? Buckets { 3600, 24 } : Buckets { 24 * 3600, days };
}

} // namespace

std::optional<int> usagePeriodDays(const QString &period)
{
    if (period == QLatin1String("1d"))
        return 1;
    if (period == QLatin1String("7d"))
        return 7;
    if (period == QLatin1String("30d"))
        return 30;
    if (period == QLatin1String("90d"))
        return 90;
    return std::nullopt;
}

qint64 usagePeriodStart(const QString &period, qint64 now)
{
    const Buckets b = bucketsOf(period);
    // Rounds down to the start of the current bucket, then goes back over the others; days
    // therefore begin at midnight UTC. For "1d" and now = 1000000, the current hour starts at
    // 997200 and the period 23 hours earlier, at 914400.
    return now - now % b.step - (b.points - 1) * b.step;
}

QJsonObject usageReport(const QString &period, const QString &plan, const QList<UsageRecord> &records,
                        qint64 now)
{
    const Buckets b = bucketsOf(period);
    const qint64 first = usagePeriodStart(period, now);
    QList<qint64> sums(b.points, 0);
    qint64 total = 0;
    for (const UsageRecord &r : records) {
        const qint64 index = (r.at - first) / b.step;
        // The first test is needed although the index is known: division truncates towards zero,
        // so a record one second too early would also get index 0. The second drops records later
        // than the current bucket.
        if (r.at < first || index >= b.points)
            continue;
        sums[index] += r.bytesUp + r.bytesDown;
        total += r.bytesUp + r.bytesDown;
    }
    QJsonArray series;
    for (int i = 0; i < b.points; ++i) {
        series.append(QJsonObject { { QStringLiteral("ts"), store_detail::isoTime(first + i * b.step) },
                                    { QStringLiteral("bytes"), sums[i] } });
    }
    const bool paid = plan != QLatin1String("free");
    // A quota_remaining of -1 stands for a paid plan. For "free" the total of the requested period
    // is subtracted, and the result stops at 0.
    return QJsonObject {
        { QStringLiteral("period"), period },
        { QStringLiteral("total_bytes"), total },
        { QStringLiteral("quota_remaining"), paid ? -1 : std::max<qint64>(0, kFreeQuotaBytes - total) },
        { QStringLiteral("plan"), plan },
        { QStringLiteral("series"), series },
    };
}

QJsonObject usageByNode(const QList<UsageRecord> &records, const QList<CatalogueServer> &servers)
{
    struct Sum
    {
        qint64 up = 0;
        qint64 down = 0;
        qint64 connections = 0;
        qint64 lastSeen = 0;
    };
    QHash<QString, Sum> sums;
    for (const UsageRecord &r : records) {
        Sum &s = sums[r.nodeId];
        s.up += r.bytesUp;
        s.down += r.bytesDown;
        s.connections += 1;
        s.lastSeen = std::max(s.lastSeen, r.at);
    }
    QList<QJsonObject> rows;
    // Going through the catalogue leaves out servers without records, and also records whose node
    // is no longer listed.
    for (const CatalogueServer &server : servers) {
        const auto it = sums.constFind(server.id);
        if (it == sums.cend())
            continue;
        rows.append(QJsonObject {
            { QStringLiteral("node_id"), server.id },
            { QStringLiteral("hostname"), server.hostname },
            { QStringLiteral("region"), server.region },
            { QStringLiteral("bytes_up"), it->up },
            { QStringLiteral("bytes_down"), it->down },
            { QStringLiteral("connections"), it->connections },
            { QStringLiteral("last_seen"), store_detail::isoTime(it->lastSeen) },
        });
    }
    // Compares upload plus download as 64-bit integers. Servers with equal totals come in no
    // particular order.
    std::sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const auto total = [](const QJsonObject &o) {
            return o.value(QStringLiteral("bytes_up")).toInteger()
                + o.value(QStringLiteral("bytes_down")).toInteger();
        };
        return total(a) > total(b);
    });
    QJsonArray list;
    for (const QJsonObject &row : rows)
        list.append(row);
    return QJsonObject { { QStringLiteral("rows"), list } };
}

} // namespace quorvi::devkit
