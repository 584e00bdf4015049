#pragma once

#include "account/account_records.h"
#include "core/keyed_list_model.h"
#include "core/latest_load.h"

#include <QAbstractListModel>
#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

#include <functional>

namespace quorvi {

// A byte count as the usage page shows it: "0 B" for 0 or less; otherwise divided by 1024 while at
// least 1024 (at most to TB), with no decimals from 100, one from 10, else two: "512 B", "1.50 KB",
// "10.0 MB", "5120 TB".
QString formatBytes(qint64 bytes);

// The traffic per server, busiest first, at most 20 rows, keyed by the node id. Roles: nodeId,
// title ("host · region", the node id when there is no host name), totalText, fraction (of the
// busiest).
class StatsNodeList : public QUORVI_KEYED_LIST_MODEL(UsageByNode)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by StatsController")

public:
    enum Role { NodeIdRole = Qt::UserRole + 1, TitleRole, TotalTextRole, FractionRole };
    static constexpr int MaxRows = 20;

    explicit StatsNodeList(QObject *parent = nullptr);

    void setNodes(QList<UsageByNode> nodes);

private:
    qint64 m_max = 0; // the largest total: a row's fraction is its part of it
};

// The usage page: the period, the amount used against the plan's quota, the daily bars and the
// traffic per server. It loads when created, when another period is chosen and on reload; a
// failed load is a state of its own (with the retry), not an account without traffic.
class StatsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList periodLabels READ periodLabels NOTIFY languageChanged)
    Q_PROPERTY(int periodIndex READ periodIndex NOTIFY periodChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // The quota card.
    Q_PROPERTY(QString totalText READ totalText NOTIFY reportChanged)
    Q_PROPERTY(QString quotaLine READ quotaLine NOTIFY reportChanged)
    Q_PROPERTY(bool unlimited READ isUnlimited NOTIFY reportChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY reportChanged)
    Q_PROPERTY(bool warning READ isWarning NOTIFY reportChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY reportChanged)
    Q_PROPERTY(QString planText READ planText NOTIFY reportChanged)
    // The daily bars: each value over the largest (0..1), in the service's order; empty when the
    // report has no points.
    Q_PROPERTY(QList<qreal> bars READ bars NOTIFY reportChanged)
    // Whether the period has any traffic to draw (a series of zeros has none).
    Q_PROPERTY(bool hasPoints READ hasPoints NOTIFY reportChanged)
    // The chart's axis: the first, middle and last bars' days (hours for a one-day period), each
    // {index, text}, in the user's language.
    Q_PROPERTY(QVariantList barLabels READ barLabels NOTIFY reportChanged)
    Q_PROPERTY(quorvi::StatsNodeList *nodes READ nodes CONSTANT)

public:
    enum class Status { Loading, Loaded, Failed };
    Q_ENUM(Status)

    struct Bundle
    {
        UsageReport report;
        QList<UsageByNode> nodes;
    };
    // Loads both for a period; throws on failure.
    using Loader = std::function<QCoro::Task<Bundle>(QString period)>;

    static const QStringList &periods(); // "1d", "7d", "30d", "90d"

    // Loads through the registered account operations.
    explicit StatsController(QObject *parent = nullptr);
    StatsController(Loader loader, QObject *parent = nullptr);

    QStringList periodLabels() const;
    int periodIndex() const { return m_periodIndex; }
    QString period() const { return periods().at(m_periodIndex); }
    Status status() const { return m_status; }
    QString totalText() const;
    QString quotaLine() const;
    bool isUnlimited() const { return m_bundle.report.quotaRemaining < 0; }
    qint64 quota() const;
    double fraction() const;
    bool isWarning() const;
    QString remainingText() const;
    QString planText() const { return m_bundle.report.plan.toUpper(); }
    QList<qreal> bars() const;
    bool hasPoints() const;
    QVariantList barLabels() const;
    StatsNodeList *nodes() { return &m_nodes; }

    // Choosing the current period does nothing.
    Q_INVOKABLE void selectPeriod(int index);
    // Loads again; the returned task settles when the load has (for pull-to-refresh).
    Q_INVOKABLE QCoro::QmlTask reload();

Q_SIGNALS:
    void periodChanged();
    void statusChanged();
    void reportChanged();
    void languageChanged();

private:
    QCoro::Task<> load();
    void setStatus(Status status);

    Loader m_loader;
    int m_periodIndex = 1;
    Status m_status = Status::Loading;
    Bundle m_bundle;
    StatsNodeList m_nodes;
    // The status says whether a load runs; this says which load is the latest.
    LatestLoad m_load;
};

} // namespace quorvi
