/*
 * Checks that a keyed list model reaches a new list through row-level signals, so that views keep
 * their delegates. Short texts such as "a1 b2" are turned into items, given to the model, and read
 * back through its roles as the same kind of text. The main test fills the model, starts recording
 * signals, applies a second list, and compares the signal counts, the announced rows and the
 * surviving persistent indexes. The other tests cover role names, lookups by key, updates by
 * position, and a full reset.
 */
#include "core/keyed_list_model.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

using namespace quorvi;

namespace {

struct Item
{
    QString id;
    int value = 0;
    // Compares both fields, so the same id with another value makes a different item.
    bool operator==(const Item &) const = default;
};

enum { IdRole = Qt::UserRole + 1, ValueRole };

// The first argument extracts an item's key; the table then gives each role its number, its name
// and the function that reads it. Qt::DisplayRole has an empty name, which keeps it out of
// roleNames().
class ItemList : public QUORVI_KEYED_LIST_MODEL(Item)
{
public:
    explicit ItemList(bool quiet = false)
        : KeyedListModel([](const Item &i) { return i.id; },
                         { { IdRole, "itemId", [](const Item &i) { return i.id; } },
                           { Qt::DisplayRole, {}, [](const Item &i) { return i.id; } },
                           { ValueRole, "value", [](const Item &i) { return i.value; } } })
    {
        // In quiet mode, rows whose content stays the same are left out of dataChanged; otherwise
        // each row that stays is announced.
        if (quiet) {
            quietUnchangedRows();
        }
    }
};

// "a1 b2 c3": items a, b, c with the values 1, 2, 3.
QList<Item> items(const QString &text)
{
    QList<Item> out;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The id is exactly one character and the rest is the value: "a12" gives id a and value
        // 12.
        out.append({ word.left(1), word.mid(1).toInt() });
    }
    return out;
}

// Reads through index() and data() rather than rows(), so the role functions are tested along with
// the order.
QString shown(const QAbstractItemModel &model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        out.append(index.data(IdRole).toString() + index.data(ValueRole).toString());
    }
    return out.join(u' ');
}

} // namespace

class TestKeyedListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows are brought to the new list by identity. `changed` lists the rows (by id) announced as
    // changed; a row that stays keeps its persistent index (a view's delegate), wherever it moves.
    void setRows_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("quiet");
        // These three columns count signals. setRows() signals each row separately: emptying a
        // list of two gives two removals, though the rows are adjacent.
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("moved");
        QTest::addColumn<QString>("changed");

        QTest::newRow("insert in the middle") << "a1 c3"
                                              << "a1 b2 c3" << false << 0 << 1 << 0 << "a c";
        QTest::newRow("remove the first") << "a1 b2 c3"
                                          << "b2 c3" << false << 1 << 0 << 0 << "b c";
        // Two moves are enough: c to the front gives c a b, then b ahead of a gives c b a.
        QTest::newRow("reverse") << "a1 b2 c3"
                                 << "c3 b2 a1" << false << 0 << 0 << 2 << "c b a";
        // The last row moves to the front while the front row's value changes: positions and
        // identities differ, so a model keyed by position would show c's value in a's row.
        QTest::newRow("move and update") << "a1 b2 c3"
                                         << "c3 a9 b2" << true << 0 << 0 << 1 << "a";
        QTest::newRow("update in place") << "a1 b2"
                                         << "a1 b5" << true << 0 << 0 << 0 << "b";
        QTest::newRow("same list, quiet") << "a1 b2"
                                          << "a1 b2" << true << 0 << 0 << 0 << "";
        QTest::newRow("same list, announced") << "a1 b2"
                                              << "a1 b2" << false << 0 << 0 << 0 << "a b";
        // Removing b and d leaves a c, e is inserted, and c moves ahead of a. Only a is announced,
        // since c keeps its value 3 and the inserted e is not a change.
        QTest::newRow("all at once") << "a1 b2 c3 d4"
                                     << "e5 c3 a7" << true << 2 << 1 << 1 << "a";
        QTest::newRow("to empty") << "a1 b2"
                                  << "" << false << 2 << 0 << 0 << "";
        QTest::newRow("from empty") << ""
                                    << "a1 b2" << false << 0 << 2 << 0 << "";
    }
    void setRows()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, quiet);
        QFETCH(int, removed);
        QFETCH(int, inserted);
        QFETCH(int, moved);
        QFETCH(QString, changed);

        ItemList list(quiet);
        // Checks the model's consistency on every signal and reports a violation as a test
        // failure.
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setRows(items(before));
        QHash<QString, QPersistentModelIndex> delegates;
        for (int row = 0; row < list.rowCount(); ++row) {
            delegates.insert(list.rows().at(row).id, QPersistentModelIndex(list.index(row)));
        }

        // The spies are created after the first setRows(), so its insertions are not counted.
        QSignalSpy removes(&list, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserts(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy moves(&list, &QAbstractItemModel::rowsMoved);
        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&list, &KeyedListModelBase::countChanged);
        QStringList changes;
        // A single signal may span several rows, so the range is expanded. Ids are looked up at
        // the moment of the signal, which makes the recorded order that of the rows then.
        connect(&list, &QAbstractItemModel::dataChanged, this,
                [&](const QModelIndex &from, const QModelIndex &to) {
                    for (int row = from.row(); row <= to.row(); ++row) {
                        changes.append(list.index(row).data(IdRole).toString());
                    }
                });

        list.setRows(items(after));

        QCOMPARE(shown(list), after);
        QCOMPARE(list.count(), int(items(after).size()));
        // One signal for the whole update, and only if the size differs: going from four rows to
        // three gives one, however many rows came and went.
        QCOMPARE(counts.count(), items(before).size() == items(after).size() ? 0 : 1);
        QCOMPARE(removes.count(), removed);
        QCOMPARE(inserts.count(), inserted);
        QCOMPARE(moves.count(), moved);
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.join(u' '), changed);
        for (const Item &item : items(after)) {
            const auto delegate = delegates.constFind(item.id);
            // Items that are new in the second list had no index before and are skipped.
            if (delegate != delegates.cend()) {
                QVERIFY2(delegate->isValid(), qPrintable(item.id));
                QCOMPARE(delegate->data(IdRole).toString(), item.id);
                // The old index must show the new value: after "c3 a9 b2", the one taken for a
                // reads 9.
                QCOMPARE(delegate->data(ValueRole).toInt(), item.value);
            }
        }
    }

    // What QML and the other roles see: the role names offered (a role without a name is not), data
    // by role, nothing for an unknown role, and lookups by key.
    void rolesAndLookups()
    {
        ItemList list;
        list.setRows(items(u"a1 b2"_qs));
        const QHash<int, QByteArray> names { { IdRole, "itemId" }, { ValueRole, "value" } };
        QCOMPARE(list.roleNames(), names);
        QCOMPARE(list.index(1).data(Qt::DisplayRole).toString(), u"b"_qs);
        QCOMPARE(list.index(1).data(ValueRole).toInt(), 2);
        QVERIFY(!list.index(1).data(Qt::UserRole + 99).isValid());
        QCOMPARE(list.rowOf(u"b"_qs), 1);
        QCOMPARE(list.rowOf(u"z"_qs), -1);
        QVERIFY(list.find(u"a"_qs) && list.find(u"a"_qs)->value == 1);
        QVERIFY(!list.find(u"z"_qs));
    }

    // Rows whose identity is their place (a thread that grows at its end), and rows with none.
    void byPlaceAndReset()
    {
        ItemList list;
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setRowsByPlace(items(u"a1 b2"_qs));
        const QPersistentModelIndex first(list.index(0));
        QSignalSpy inserts(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy removes(&list, &QAbstractItemModel::rowsRemoved);
        // Row 1 takes b3 in place of b2 and c4 is added at the end, so there is a single
        // insertion.
        list.setRowsByPlace(items(u"a1 b3 c4"_qs));
        QCOMPARE(shown(list), u"a1 b3 c4"_qs);
        QCOMPARE(inserts.count(), 1);
        QCOMPARE(first.row(), 0);
        list.setRowsByPlace(items(u"a1"_qs));
        QCOMPARE(shown(list), u"a1"_qs);
        // Two rows leave the end in one removal signal, unlike the signal per row of setRows().
        QCOMPARE(removes.count(), 1);
        QVERIFY(first.isValid());

        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        // Created here so that the size changes above are not counted; the reset itself goes from
        // one row to two.
        QSignalSpy counts(&list, &KeyedListModelBase::countChanged);
        list.resetRows(items(u"x1 y2"_qs));
        QCOMPARE(shown(list), u"x1 y2"_qs);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(counts.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestKeyedListModel)
#include "tst_keyed_list_model.moc"
