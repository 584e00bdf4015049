#include "ui/speedtest/speed_test_result_list.h"

namespace quorvi {

using speedtest::FailureKind;

namespace {
QString labelOf(const SpeedTestResultEntry &e)
{
    return e.result.serverLabel.isEmpty() ? e.result.serverAddress : e.result.serverLabel;
}
} // namespace

// Every row that stays is announced on a change of the list: ranks follow positions, and contents
// may have changed in place.
SpeedTestResultList::SpeedTestResultList(QObject *parent)
    : KeyedListModel(
        [](const Entry &e) { return e.key; },
        { { Qt::DisplayRole, {}, labelOf },
          { LabelRole, "label", labelOf },
          { KeyRole, "key", [](const Entry &e) { return e.key; } },
          { RankRole, "rank", {} },
          { SummaryRole, "summary", [](const Entry &e) { return summaryText(e.result.sample); } },
          { FailedRole, "failed", [](const Entry &e) { return e.result.sample.failed(); } },
          { TimeTextRole, "timeText",
            [](const Entry &e) { return e.result.timestamp.toString(u"yyyy-MM-dd HH:mm"); } } },
        parent)
{
}

QVariant SpeedTestResultList::data(const QModelIndex &index, int role) const
{
    if (role == RankRole) {
        return checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
            ? QVariant(index.row() + 1)
            : QVariant();
    }
    return KeyedListModel::data(index, role);
}

void SpeedTestResultList::retranslate()
{
    if (count() > 0)
        Q_EMIT dataChanged(index(0), index(count() - 1), { SummaryRole });
}

QString SpeedTestResultList::summaryText(const SpeedTestSample &s)
{
    if (s.failure)
        return failureText(*s.failure);
    const QString unit = qtTrId("speedTestUnit");
    const QString ms = qtTrId("speedTestMs");
    // The first call fills %1 to %9 and leaves %10, the jitter, to the second. %3 and %8 each
    // occur twice, since both rates share a unit and both times share another.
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
    // Reached only by a value that matches none of the cases.
    return {};
}

} // namespace quorvi
