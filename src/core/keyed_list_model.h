#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <concepts>
#include <functional>
#include <utility>

namespace quorvi {

// What every keyed list model shows QML beside its rows: their number, with one change signal.
// The rows themselves are in KeyedListModel<Row> below (a template cannot be a QObject of its own).
class KeyedListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }

Q_SIGNALS:
    void countChanged();
};

// A list model of `Row`s keyed by a stable identity (`key` of a row), never by position. A model
// gives its key function and its role table (role, name for QML, value of a row) and gets
// rowCount, count, data by role and roleNames. setRows() brings the rows to a new list by
// identity: rows whose key is gone are removed, new ones inserted, the others moved into the new
// order and updated in place, so that views keep their delegates for the rows that stay. Every row
// that stays is announced as changed (its texts may depend on the time, an age say), unless the
// model asked for quiet unchanged rows (for a Row with ==): then a row equal to before announces
// nothing, so that a poll bringing the same list changes nothing.
//
// A list whose rows have no identity passes no key function and replaces its rows with
// resetRows(), or, when a row's place is its identity, with setRowsByPlace().
//
// A role with an empty name (Qt::DisplayRole, say) is answered by data() but not offered to QML.
// A model whose row value depends on more than the row (its position, the time) overrides data()
// for that role (its table entry names it and gives no value) and hands the others to
// KeyedListModel::data().
template <typename Row, typename Key = QString> class KeyedListModel : public KeyedListModelBase
{
public:
    using KeyOf = std::function<Key(const Row &)>;
    using ValueOf = std::function<QVariant(const Row &)>;
    struct Role
    {
        int role;
        QByteArray name;
        ValueOf value;
    };

    KeyedListModel(KeyOf key, QList<Role> roles, QObject *parent = nullptr)
        : KeyedListModelBase(parent)
        , m_key(std::move(key))
    {
        for (Role &role : roles) {
            if (!role.name.isEmpty()) {
                m_roleNames.insert(role.role, role.name);
            }
            m_values.insert(role.role, std::move(role.value));
        }
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
            return {};
        }
        const auto value = m_values.constFind(role);
        return value == m_values.cend() || !*value ? QVariant() : (*value)(m_rows.at(index.row()));
    }

    QHash<int, QByteArray> roleNames() const override { return m_roleNames; }

    const QList<Row> &rows() const { return m_rows; }
    Key keyOf(const Row &row) const { return m_key(row); }

    // The position of the row with `key`, or -1.
    int rowOf(const Key &key) const
    {
        for (int row = 0; row < int(m_rows.size()); ++row) {
            if (m_key(m_rows.at(row)) == key) {
                return row;
            }
        }
        return -1;
    }

    // The row with `key`, or null.
    const Row *find(const Key &key) const
    {
        const int row = rowOf(key);
        return row < 0 ? nullptr : &m_rows.at(row);
    }

    void setRows(const QList<Row> &fresh)
    {
        const int before = int(m_rows.size());
        QSet<Key> kept;
        kept.reserve(fresh.size());
        for (const Row &row : fresh) {
            kept.insert(m_key(row));
        }
        for (int row = int(m_rows.size()) - 1; row >= 0; --row) {
            if (!kept.contains(m_key(m_rows.at(row)))) {
                beginRemoveRows({}, row, row);
                m_rows.removeAt(row);
                endRemoveRows();
            }
        }
        for (int row = 0; row < int(fresh.size()); ++row) {
            const Key key = m_key(fresh.at(row));
            int at = -1;
            for (int i = row; i < int(m_rows.size()); ++i) {
                if (m_key(m_rows.at(i)) == key) {
                    at = i;
                    break;
                }
            }
            if (at < 0) {
                beginInsertRows({}, row, row);
                m_rows.insert(row, fresh.at(row));
                endInsertRows();
                continue;
            }
            if (at != row) {
                beginMoveRows({}, at, at, {}, row);
                m_rows.move(at, row);
                endMoveRows();
            }
            replaceRow(row, fresh.at(row));
        }
        if (before != int(m_rows.size())) {
            Q_EMIT countChanged();
        }
    }

    // For rows without an identity of their own: the list is replaced as a whole (views make new
    // delegates for every row).
    void resetRows(QList<Row> rows)
    {
        const int before = int(m_rows.size());
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        if (before != int(m_rows.size())) {
            Q_EMIT countChanged();
        }
    }

    // For a list that only grows at its end, where a row's identity is its place: rows kept are
    // updated in place, the rows past the new end removed, the new ones appended.
    void setRowsByPlace(const QList<Row> &fresh)
    {
        const int before = int(m_rows.size());
        if (fresh.size() < m_rows.size()) {
            beginRemoveRows({}, int(fresh.size()), before - 1);
            m_rows.resize(fresh.size());
            endRemoveRows();
        }
        for (int row = 0; row < int(m_rows.size()); ++row) {
            replaceRow(row, fresh.at(row));
        }
        if (fresh.size() > m_rows.size()) {
            beginInsertRows({}, int(m_rows.size()), int(fresh.size()) - 1);
            m_rows = fresh;
            endInsertRows();
        }
        if (before != int(m_rows.size())) {
            Q_EMIT countChanged();
        }
    }

    // Replaces the row at `row` in place (same key) and announces it (see quietUnchangedRows()).
    void replaceRow(int row, const Row &value)
    {
        if constexpr (std::equality_comparable<Row>) {
            if (m_quietUnchanged && m_rows.at(row) == value) {
                return;
            }
        }
        m_rows[row] = value;
        const QModelIndex changed = index(row);
        Q_EMIT dataChanged(changed, changed);
    }

    // Every row's texts were built for another language: they are announced as changed.
    void announceAllChanged()
    {
        if (!m_rows.isEmpty()) {
            Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
        }
    }

protected:
    // A row replaced by an equal one is not announced.
    void quietUnchangedRows()
    {
        static_assert(std::equality_comparable<Row>, "quiet unchanged rows need a Row with ==");
        m_quietUnchanged = true;
    }

private:
    bool m_quietUnchanged = false;
    KeyOf m_key;
    QHash<int, QByteArray> m_roleNames;
    QHash<int, ValueOf> m_values;
    QList<Row> m_rows;
};

// The base of a keyed list model, written `class DeviceList : public QUORVI_KEYED_LIST_MODEL(TunnelDevice)`.
// moc and the QML type registrar see the QObject base: the template adds no meta-object of its own,
// and the registrar cannot follow a template argument, so QML would not know the rows' `count`.
#ifdef Q_MOC_RUN
#define QUORVI_KEYED_LIST_MODEL(...) quorvi::KeyedListModelBase
#else
#define QUORVI_KEYED_LIST_MODEL(...) quorvi::KeyedListModel<__VA_ARGS__>
#endif

} // namespace quorvi
