/*
 * Loads the traffic usage of a chosen period and turns it into texts, fractions and bars for the
 * statistics page. Selecting a period, reloading and construction all lead to load(), which awaits
 * the loader and swaps in the whole bundle, report and nodes together. The getters compute from
 * that bundle on each read, so reportChanged is emitted after it has been replaced. A ticket from
 * m_load makes sure that when loads overlap, the latest one alone changes what is shown. The node
 * list sorts and trims its rows and scales each against the largest.
 */
#include "ui/stats/stats_controller.h"

#include "account/account_api.h"
#include "core/log.h"
#include "ui/model_registry.h"
#include "ui/shell/language_change_watcher.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace quorvi {

namespace {
const Log log(lcUi, u"StatsScreen: ");

qint64 totalOf(const UsageByNode &n)
{
    return n.bytesUp + n.bytesDown;
}
} // namespace

QString formatBytes(qint64 bytes)
{
    if (bytes <= 0)
        return QStringLiteral("0 B");
    static const char *const units[] = { "B", "KB", "MB", "GB", "TB" };
    double value = double(bytes);
    int unit = 0;
    // The limit of 4 is the last index of `units`.
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : 2;
    return QString::number(value, 'f', decimals) + u' ' + QLatin1String(units[unit]);
}

// ---- StatsNodeList ----

namespace {
// Falls back to the node id when there is no host name, and adds the region when there is one.
QString titleOf(const UsageByNode &n)
{
    QString title = n.hostname.isEmpty() ? n.nodeId : n.hostname;
    if (!n.region.isEmpty())
        title += QStringLiteral(" · ") + n.region;
    return title;
}
} // namespace

StatsNodeList::StatsNodeList(QObject *parent)
    : KeyedListModel(
        [](const UsageByNode &n) { return n.nodeId; },
        { { NodeIdRole, "nodeId", [](const UsageByNode &n) { return n.nodeId; } },
          { Qt::DisplayRole, {}, titleOf },
          { TitleRole, "title", titleOf },
          { TotalTextRole, "totalText", [](const UsageByNode &n) { return formatBytes(totalOf(n)); } },
          { FractionRole, "fraction",
            [this](const UsageByNode &n) {
                // m_max is read when the role is asked for, so it must already belong to the rows
                // shown. Without traffic it is 0, and the test avoids dividing by it.
                return m_max > 0 ? std::clamp(double(totalOf(n)) / double(m_max), 0.0, 1.0) : 0.0;
            } } },
        parent)
{
}

// Sorts before cutting to MaxRows, so the nodes with the least traffic are the ones dropped.
// Totals of 300 and 150 give the fractions 1.0 and 0.5.
void StatsNodeList::setNodes(QList<UsageByNode> nodes)
{
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const UsageByNode &a, const UsageByNode &b) { return totalOf(a) > totalOf(b); });
    if (nodes.size() > MaxRows)
        nodes.resize(MaxRows);
    // Every row that stays is announced by setRows() (its fraction follows the new largest total),
    // so the total is the new one before the rows change.
    m_max = nodes.isEmpty() ? 0 : totalOf(nodes.first());
    setRows(nodes);
}

// ---- StatsController ----

const QStringList &StatsController::periods()
{
    // The order is shared with periodLabels() and with the index given to selectPeriod(); a new
    // period must take the same place in both lists.
    static const QStringList list { QStringLiteral("1d"), QStringLiteral("7d"), QStringLiteral("30d"),
                                    QStringLiteral("90d") };
    return list;
}

// Supplies a loader that makes two requests in turn. An exception from either one leaves load()
// without a bundle, so a report is not shown without its nodes.
StatsController::StatsController(QObject *parent)
    : StatsController(
        [](QString period) -> QCoro::Task<Bundle> {
            AccountApi *api = ModelRegistry::instance().get<AccountApi>();
            if (!api)
                throw std::runtime_error("no account operations");
            // The object may be destroyed during the first request, so the guard is tested before
            // the second call through the raw pointer.
            QPointer<AccountApi> guard(api);
            Bundle bundle;
            bundle.report = co_await api->fetchUsage(period);
            if (!guard)
                throw std::runtime_error("the account operations went away");
            bundle.nodes = co_await api->fetchUsageByNode(period);
            co_return bundle;
        },
        parent)
{
}

StatsController::StatsController(Loader loader, QObject *parent)
    : QObject(parent)
    , m_loader(std::move(loader))
{
    // Gives quotaLine() a period to name before the first load has finished.
    m_bundle.report.period = period();
    auto *watcher = new LanguageChangeWatcher(this);
    connect(watcher, &LanguageChangeWatcher::languageChanged, this, [this] {
        Q_EMIT languageChanged();
        Q_EMIT reportChanged();
    });
    // After the page has bound to us.
    QTimer::singleShot(0, this, [this] { load(); });
}

QStringList StatsController::periodLabels() const
{
    return { qtTrId("statsPeriod1d"), qtTrId("statsPeriod7d"), qtTrId("statsPeriod30d"),
             qtTrId("statsPeriod90d") };
}

QString StatsController::totalText() const
{
    return formatBytes(m_bundle.report.totalBytes);
}

// The quota is derived from what is used and what remains: 30 used and 70 left make 100. Unlimited
// is reported as -1.
qint64 StatsController::quota() const
{
    return isUnlimited() ? -1 : m_bundle.report.totalBytes + m_bundle.report.quotaRemaining;
}

double StatsController::fraction() const
{
    const qint64 q = quota();
    // A quota below 1 would make the division meaningless, so it counts as nothing used.
    if (isUnlimited() || q < 1)
        return 0;
    return std::clamp(double(m_bundle.report.totalBytes) / double(q), 0.0, 1.0);
}

// True from 90 % of the quota on.
bool StatsController::isWarning() const
{
    return !isUnlimited() && quota() >= 1 && fraction() >= 0.9;
}

QString StatsController::quotaLine() const
{
    if (isUnlimited()) {
        // Names the period of the loaded report, not the one selected, as the two differ while a
        // load is under way. An unknown period gives -1 and falls back to label 1, the seven days.
        const qsizetype index = periods().indexOf(m_bundle.report.period);
        const QStringList labels = periodLabels();
        return qtTrId("statsUsedInPeriod").arg(labels.at(index == 0 || index == 2 || index == 3 ? index : 1));
    }
    return qtTrId("statsUsedOf").arg(formatBytes(quota()));
}

QString StatsController::remainingText() const
{
    if (isUnlimited())
        return {};
    return qtTrId("statsRemaining").arg(formatBytes(m_bundle.report.quotaRemaining));
}

// Heights are relative to the largest point: 10, 40, 20 become 0.25, 1, 0.5. Negative values are
// raised to 0, and a series without traffic gives all zeros.
QList<qreal> StatsController::bars() const
{
    qint64 top = 0;
    for (const UsagePoint &p : m_bundle.report.series)
        top = std::max(top, p.bytes);
    QList<qreal> out;
    for (const UsagePoint &p : m_bundle.report.series)
        out.append(top > 0 ? std::max<qreal>(0, qreal(p.bytes) / qreal(top)) : 0);
    return out;
}

bool StatsController::hasPoints() const
{
    return std::any_of(m_bundle.report.series.cbegin(), m_bundle.report.series.cend(),
                       [](const UsagePoint &p) { return p.bytes > 0; });
}

// Labels the first, middle and last points: 24 points give the indices 0, 12 and 23, two points 0
// and 1, a single point just 0.
QVariantList StatsController::barLabels() const
{
    const QList<UsagePoint> &series = m_bundle.report.series;
    QVariantList out;
    if (series.isEmpty()) {
        return out;
    }
    // The gap between the first two points decides for the whole series: under a day shows times,
    // otherwise dates. A single point shows its date.
    const bool hourly = series.size() > 1 && series.at(0).at.secsTo(series.at(1).at) < 24 * 3600;
    const QLocale locale;
    QList<qsizetype> indices { 0 };
    if (series.size() > 2) {
        indices.append(series.size() / 2);
    }
    if (series.size() > 1) {
        indices.append(series.size() - 1);
    }
    for (const qsizetype index : indices) {
        const QDateTime at = series.at(index).at.toLocalTime();
        const QString text = hourly ? locale.toString(at.time(), QLocale::ShortFormat)
                                    : locale.toString(at.date(), QStringLiteral("d MMM"));
        out.append(QVariantMap { { QStringLiteral("index"), int(index) }, { QStringLiteral("text"), text } });
    }
    return out;
}

void StatsController::selectPeriod(int index)
{
    // Choosing the current period again does not start another load.
    if (index < 0 || index >= periods().size() || index == m_periodIndex)
        return;
    m_periodIndex = index;
    Q_EMIT periodChanged();
    load();
}

QCoro::QmlTask StatsController::reload()
{
    return load();
}

// While the request is under way the previous figures stay in place beside the Loading status. An
// exception is logged and leaves `bundle` empty, which is handled as a failure below.
QCoro::Task<> StatsController::load()
{
    const LatestLoad::Ticket ticket = m_load.start();
    // Kept as a copy, because the selection may change during the wait and a failure must be
    // recorded for the period that was asked for.
    const QString asked = period();
    setStatus(Status::Loading);
    std::optional<Bundle> bundle;
    try {
        bundle = co_await m_loader(asked);
    } catch (const std::exception &error) {
        logWarning(log, QStringLiteral("loading %1 failed: %2").arg(asked, QString::fromUtf8(error.what())));
    }
    // The page has gone, or another load has started since.
    if (!ticket.finish())
        co_return;
    if (!bundle) {
        // Clears the old figures so that they do not stand under a period they do not belong to.
        m_bundle = Bundle {};
        m_bundle.report.period = asked;
        m_nodes.setNodes({});
        Q_EMIT reportChanged();
        setStatus(Status::Failed);
        co_return;
    }
    m_bundle = std::move(*bundle);
    m_nodes.setNodes(m_bundle.nodes);
    Q_EMIT reportChanged();
    // Set last, so that whoever reacts to the status finds the new report and nodes in place.
    setStatus(Status::Loaded);
}

void StatsController::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

} // namespace quorvi
