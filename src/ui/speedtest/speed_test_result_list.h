#pragma once

#include "core/keyed_list_model.h"
#include "tunnel/speed_test_service.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace quorvi {

// One row of a result list: the result and its identity.
struct SpeedTestResultEntry
{
    QString key;
    SpeedTestResult result;
};

// Speed test results as a list for the screen: the leaderboard of a visit (best download first) or
// the stored history (newest first). Rows are keyed by the result's identity (its key), so that a
// new result slides in at its place and the rows already shown stay where their content is.
//
// Roles: key, rank (1, 2, ...), label (the server label, or its address when the label is empty),
// summary (two lines of figures, or the failure's text), failed, timeText ("2026-12-15 18:30").
class SpeedTestResultList : public QUORVI_KEYED_LIST_MODEL(SpeedTestResultEntry)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by SpeedTestController")

public:
    enum Role { KeyRole = Qt::UserRole + 1, RankRole, LabelRole, SummaryRole, FailedRole, TimeTextRole };
    Q_ENUM(Role)

    using Entry = SpeedTestResultEntry;

    explicit SpeedTestResultList(QObject *parent = nullptr);

    // The rank follows the row's position; the other roles come from the row.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Brings the rows to `entries` in that order by key: rows whose key is gone are removed, the
    // others are moved, updated or inserted.
    void setEntries(const QList<Entry> &entries) { setRows(entries); }
    const QList<Entry> &entries() const { return rows(); }
    // The texts were built for another language.
    void retranslate();

    // The figures of a result in two lines, or the text of its failure.
    static QString summaryText(const SpeedTestSample &sample);
    static QString failureText(const SpeedTestFailure &failure);
};

} // namespace quorvi
