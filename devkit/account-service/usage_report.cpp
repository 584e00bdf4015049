#include "usage_report.h"

#include "account_store_p.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>

namespace quorvi::devkit {

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kFreeQuotaBytes = 10 * 1024 * kMiB;

// A stable pseudo-random number for (account, label, bucket).
quint64 figure(const QString &accountId, const QString &label, qint64 bucket)
{
    const QByteArray seed
        = (accountId + QLatin1Char('|') + label + QLatin1Char('|') + QString::number(bucket)).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(seed, QCryptographicHash::Sha256);
    return qFromBigEndian<quint64>(digest.constData());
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

QJsonObject usageReport(const QString &accountId, const QString &period, const QString &plan, qint64 now)
{
    const int days = usagePeriodDays(period).value_or(7);
    const qint64 step = days == 1 ? 3600 : 24 * 3600;
    const int points = days == 1 ? 24 : days;
    const qint64 newest = now - now % step;

    QJsonArray series;
    qint64 total = 0;
    for (int i = points - 1; i >= 0; --i) {
        const qint64 bucket = newest - i * step;
        const qint64 bytes = qint64(figure(accountId, QStringLiteral("usage"), bucket)
                                    % quint64((days == 1 ? 40 : 400) * kMiB));
        total += bytes;
        series.append(QJsonObject { { QStringLiteral("ts"), store_detail::isoTime(bucket) },
                                    { QStringLiteral("bytes"), bytes } });
    }
    const bool paid = plan != QLatin1String("free");
    return QJsonObject {
        { QStringLiteral("period"), period },
        { QStringLiteral("total_bytes"), total },
        { QStringLiteral("quota_remaining"), paid ? -1 : std::max<qint64>(0, kFreeQuotaBytes - total) },
        { QStringLiteral("plan"), plan },
        { QStringLiteral("series"), series },
    };
}

QJsonObject usageByNode(const QString &accountId, const QString &period,
                        const QList<CatalogueServer> &servers, qint64 now)
{
    const int days = usagePeriodDays(period).value_or(7);
    const qint64 day = now - now % (24 * 3600);
    QList<QJsonObject> rows;
    for (const CatalogueServer &server : servers) {
        const quint64 seed = figure(accountId, server.id, day + days);
        if (seed % 3 == 0) // not every node was used
            continue;
        const qint64 down = qint64(seed % quint64(days * 300 * kMiB));
        rows.append(QJsonObject {
            { QStringLiteral("node_id"), server.id },
            { QStringLiteral("hostname"), server.hostname },
            { QStringLiteral("region"), server.region },
            { QStringLiteral("bytes_up"), down / 8 },
            { QStringLiteral("bytes_down"), down },
            { QStringLiteral("connections"), qint64(seed % 200) + 1 },
            { QStringLiteral("last_seen"),
              store_detail::isoTime(now - qint64(seed % quint64(days * 24 * 3600))) },
        });
    }
    std::sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(QStringLiteral("bytes_down")).toInteger()
            > b.value(QStringLiteral("bytes_down")).toInteger();
    });
    QJsonArray list;
    for (const QJsonObject &row : rows)
        list.append(row);
    return QJsonObject { { QStringLiteral("rows"), list } };
}

} // namespace quorvi::devkit
