#pragma once

#include <QAbstractListModel>
#include <QList>

#include <algorithm>

namespace quorvi {

// Brings `rows` of `model` to `fresh` by identity (`key` of a row): rows whose key is gone are
// removed, new ones inserted, the others moved into the new order and updated in place, so that
// views keep their delegates for the rows that stay.
template <typename Row, typename Key, typename Model>
void updateKeyedRows(Model &model, QList<Row> &rows, const QList<Row> &fresh, Key key)
{
    for (int row = int(rows.size()) - 1; row >= 0; --row) {
        const auto id = key(rows.at(row));
        if (std::none_of(fresh.begin(), fresh.end(), [&](const Row &r) { return key(r) == id; })) {
            model.beginRemoveRows({}, row, row);
            rows.removeAt(row);
            model.endRemoveRows();
        }
    }
    for (int row = 0; row < fresh.size(); ++row) {
        const auto id = key(fresh.at(row));
        int at = -1;
        for (int i = row; i < rows.size(); ++i) {
            if (key(rows.at(i)) == id) {
                at = i;
                break;
            }
        }
        if (at < 0) {
            model.beginInsertRows({}, row, row);
            rows.insert(row, fresh.at(row));
            model.endInsertRows();
            continue;
        }
        if (at != row) {
            model.beginMoveRows({}, at, at, {}, row);
            rows.move(at, row);
            model.endMoveRows();
        }
        rows[row] = fresh.at(row);
        Q_EMIT model.dataChanged(model.index(row), model.index(row));
    }
}

} // namespace quorvi
