/*
 * Covers the two JSON helpers: an object that writes its members in insertion order, and typed
 * reads of a parsed object's fields. The first test builds one object step by step and compares
 * its exact bytes, then parses them back to compare the content. The field reads are table-driven:
 * a row names the read to make on the member "v" and gives either its result or an invalid
 * QVariant when the read must throw.
 */
#include "core/errors.h"
#include "core/json_fields.h"
#include "core/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace quorvi;

class TestJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void orderedObjectKeepsOrderAndEscapes()
    {
        // Neither object has its keys in alphabetical order, because QJsonObject sorts by key and
        // output that passed through it would otherwise look right.
        OrderedJsonObject inner { { u"z"_qs, 1 }, { u"a"_qs, 2 } };
        OrderedJsonObject o { { u"zeta"_qs, u"q\"uote\n"_qs }, { u"alpha"_qs, true } };
        o.insert(u"mid"_qs, inner);
        o.insert(u"list"_qs, QJsonArray { u"x"_qs, 1.5 });
        o.insert(u"alpha"_qs, false); // replaced in place, not moved
        // Appending an object adds its members at the same level: device_id ends up beside list,
        // not nested in it.
        o.append(OrderedJsonObject { { u"device_id"_qs, u"d"_qs } });
        QCOMPARE(o.toJson(),
                 QByteArray("{\"zeta\":\"q\\\"uote\\n\",\"alpha\":false,\"mid\":{\"z\":1,\"a\":2},\"list\":["
                            "\"x\",1.5],\"device_id\":\"d\"}"));
        // The text is valid JSON with the same content.
        QCOMPARE(QJsonDocument::fromJson(o.toJson()).object(), o.toJsonObject());
        QCOMPARE(orderedJsonArray({ inner, inner }), QByteArray("[{\"z\":1,\"a\":2},{\"z\":1,\"a\":2}]"));
    }

    void fieldReads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QVariant>("expected"); // invalid: FormatError
        // The fallback passed by fieldReads() is 9, so a plain zero cannot pass for it. An
        // explicit null is treated like an absent member.
        QTest::newRow("absent int") << QByteArray("{}") << u"int"_qs << QVariant(qint64(9));
        QTest::newRow("null int") << QByteArray("{\"v\":null}") << u"int"_qs << QVariant(qint64(9));
        QTest::newRow("int") << QByteArray("{\"v\":42}") << u"int"_qs << QVariant(qint64(42));
        QTest::newRow("int written 42.0") << QByteArray("{\"v\":42.0}") << u"int"_qs << QVariant(qint64(42));
        QTest::newRow("fraction as int") << QByteArray("{\"v\":1.5}") << u"int"_qs << QVariant();
        QTest::newRow("text as int") << QByteArray("{\"v\":\"12\"}") << u"int"_qs << QVariant();
        // Cut toward zero: -7.9 gives -7, where rounding down would give -8.
        QTest::newRow("truncated") << QByteArray("{\"v\":-7.9}") << u"trunc"_qs << QVariant(qint64(-7));
        QTest::newRow("bool") << QByteArray("{\"v\":true}") << u"bool"_qs << QVariant(true);
        QTest::newRow("int as bool") << QByteArray("{\"v\":1}") << u"bool"_qs << QVariant();
        QTest::newRow("text") << QByteArray("{\"v\":\"x\"}") << u"text"_qs << QVariant(u"x"_qs);
        QTest::newRow("bool as text") << QByteArray("{\"v\":false}") << u"text"_qs << QVariant();
        // Elements that are not strings are turned into text instead of being refused, and null
        // becomes the word "null".
        QTest::newRow("list") << QByteArray("{\"v\":[\"a\",1,null]}") << u"list"_qs
                              << QVariant(QStringList { u"a"_qs, u"1"_qs, u"null"_qs });
        QTest::newRow("object as list") << QByteArray("{\"v\":{}}") << u"list"_qs << QVariant();
        QTest::newRow("required absent") << QByteArray("{}") << u"required"_qs << QVariant();
    }

    void fieldReads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, read);
        QFETCH(QVariant, expected);
        const JsonFields f(QJsonDocument::fromJson(json).object());
        // Returning QVariant lets one column hold the result of every kind of read. A name that
        // matches no branch falls through to requiredText(), so a misspelt one in a row would
        // silently test that read.
        const auto readValue = [&]() -> QVariant {
            if (read == u"int")
                return f.integer(u"v", 9);
            if (read == u"trunc")
                return f.truncatedInteger(u"v", 0);
            if (read == u"bool")
                return f.boolean(u"v", false);
            if (read == u"text")
                return f.text(u"v");
            if (read == u"list")
                return f.textList(u"v");
            return f.requiredText(u"v");
        };
        if (!expected.isValid()) {
            QVERIFY_THROWS_EXCEPTION(FormatError, readValue());
        } else {
            QCOMPARE(readValue(), expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
