#include "ui/speedtest/speed_test_result_list.h"

namespace quorvi {

using speedtest::FailureKind;

SpeedTestResultList::SpeedTestResultList(QObject *parent)
    : QAbstractListModel(parent)
{
}

int SpeedTestResultList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SpeedTestResultList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries[index.row()];
    const SpeedTestResult &r = entry.result;
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return r.serverLabel.isEmpty() ? r.serverAddress : r.serverLabel;
    case KeyRole:
        return entry.key;
    case RankRole:
        return index.row() + 1;
    case SummaryRole:
        return summaryText(r.sample);
    case FailedRole:
        return r.sample.failed();
    case TimeTextRole:
        return r.timestamp.toString(u"yyyy-MM-dd HH:mm");
    default:
        return {};
    }
}

QHash<int, QByteArray> SpeedTestResultList::roleNames() const
{
    return { { KeyRole, "key" },         { RankRole, "rank" },     { LabelRole, "label" },
             { SummaryRole, "summary" }, { FailedRole, "failed" }, { TimeTextRole, "timeText" } };
}

void SpeedTestResultList::setEntries(const QList<Entry> &entries)
{
    const int before = int(m_entries.size());
    QSet<QString> wanted;
    for (const Entry &e : entries)
        wanted.insert(e.key);
    for (int row = int(m_entries.size()) - 1; row >= 0; --row) {
        if (!wanted.contains(m_entries[row].key)) {
            beginRemoveRows({}, row, row);
            m_entries.removeAt(row);
            endRemoveRows();
        }
    }
    for (int i = 0; i < entries.size(); ++i) {
        const Entry &want = entries[i];
        int found = -1;
        for (int row = i; row < m_entries.size(); ++row) {
            if (m_entries[row].key == want.key) {
                found = row;
                break;
            }
        }
        if (found < 0) {
            beginInsertRows({}, i, i);
            m_entries.insert(i, want);
            endInsertRows();
            continue;
        }
        if (found != i) {
            beginMoveRows({}, found, found, {}, i);
            m_entries.move(found, i);
            endMoveRows();
        }
        m_entries[i] = want;
    }
    // Ranks follow positions, and contents may have changed in place.
    if (!m_entries.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_entries.size()) - 1));
    if (before != m_entries.size())
        Q_EMIT countChanged();
}

void SpeedTestResultList::retranslate()
{
    if (!m_entries.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_entries.size()) - 1), { SummaryRole });
}

QString SpeedTestResultList::summaryText(const SpeedTestSample &s)
{
    if (s.failure)
        return failureText(*s.failure);
    const QString unit = qtTrId("speedTestUnit");
    const QString ms = qtTrId("speedTestMs");
    return QStringLiteral("%1: %2 %3\n%4: %5 %3   %6: %7%8   %9: %10%8")
        .arg(qtTrId("speedTestDownload"), QString::number(s.downloadMbps, 'f', 1), unit,
             qtTrId("speedTestUpload"), QString::number(s.uploadMbps, 'f', 1), qtTrId("speedTestLatency"),
             QString::number(s.latencyMs, 'f', 0), ms, qtTrId("speedTestJitter"))
        .arg(QString::number(s.jitterMs, 'f', 1));
}

QString SpeedTestResultList::failureText(const SpeedTestFailure &f)
{
    switch (f.kind) {
    case FailureKind::None:
        return {};
    case FailureKind::InvalidListen:
    case FailureKind::InvalidPort:
        //% "The tunnel's proxy address %1 cannot be used"
        return qtTrId("speedErrorProxyAddress").arg(f.details);
    case FailureKind::InvalidTarget:
        //% "The measuring address %1 is not an IPv4 address"
        return qtTrId("speedErrorTarget").arg(f.details);
    case FailureKind::NoAuthRefused:
        //% "The tunnel's proxy refused a connection without a password"
        return qtTrId("speedErrorNoAuth");
    case FailureKind::ConnectRefused:
        //% "The tunnel refused the connection to the measuring service (code %1)"
        return qtTrId("speedErrorConnectRefused").arg(f.code);
    case FailureKind::Timeout:
        //% "The measuring service did not answer in time"
        return qtTrId("speedErrorTimeout");
    case FailureKind::ConnectionError:
        //% "The connection to the measuring service failed: %1"
        return qtTrId("speedErrorConnection").arg(f.details);
    case FailureKind::Other:
        //% "The speed test failed: %1"
        return qtTrId("speedErrorOther").arg(f.details);
    }
    return {};
}

} // namespace quorvi
