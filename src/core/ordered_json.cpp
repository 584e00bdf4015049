/*
 * Keeps JSON members in a list and writes them as text in that order. A member whose value is
 * itself an ordered object is held twice: as a QJsonValue, for conversion to QJsonObject, and as
 * finished text, which toJson() prefers because the QJsonValue has lost the order. Key lookups are
 * linear scans.
 */
#include "core/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace quorvi {

namespace {
// The compact text of one JSON value, escaped exactly as QJsonDocument escapes it.
QByteArray valueText(const QJsonValue &value)
{
    if (value.isObject()) {
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    }
    if (value.isArray()) {
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    }
    // QJsonDocument takes only an object or an array at the top, so a scalar is wrapped and the
    // brackets cut off: 5 becomes [5], then 5.
    QByteArray wrapped = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}
} // namespace

OrderedJsonObject::OrderedJsonObject(std::initializer_list<std::pair<QString, QJsonValue>> members)
{
    // A repeated key keeps its first place and takes the last value: a=1, b=2, a=3 gives
    // {"a":3,"b":2}.
    for (const auto &[key, value] : members) {
        insert(key, value);
    }
}

OrderedJsonObject &OrderedJsonObject::insert(const QString &key, const QJsonValue &value)
{
    for (Member &m : m_members) {
        if (m.key == key) {
            m.value = value;
            // Without this, toJson() would go on writing the replaced object's text.
            m.nested.clear();
            return *this;
        }
    }
    m_members.append({ key, value, {} });
    return *this;
}

OrderedJsonObject &OrderedJsonObject::insert(const QString &key, const OrderedJsonObject &value)
{
    // Creates or updates the member and clears its old text; the loop then finds it and stores the
    // ordered text. Both are snapshots, so later changes to the passed object do not show here.
    insert(key, QJsonValue(value.toJsonObject()));
    for (Member &m : m_members) {
        if (m.key == key) {
            m.nested = value.toJson();
        }
    }
    return *this;
}

OrderedJsonObject &OrderedJsonObject::append(const OrderedJsonObject &other)
{
    for (const Member &m : other.m_members) {
        insert(m.key, m.value);
        if (!m.nested.isEmpty()) {
            m_members.last().nested = m.nested;
        }
    }
    return *this;
}

bool OrderedJsonObject::contains(const QString &key) const
{
    for (const Member &m : m_members) {
        if (m.key == key) {
            return true;
        }
    }
    return false;
}

QStringList OrderedJsonObject::keys() const
{
    QStringList out;
    for (const Member &m : m_members) {
        out.append(m.key);
    }
    return out;
}

QJsonObject OrderedJsonObject::toJsonObject() const
{
    QJsonObject out;
    for (const Member &m : m_members) {
        out.insert(m.key, m.value);
    }
    return out;
}

QByteArray OrderedJsonObject::toJson() const
{
    QByteArray out("{");
    bool first = true;
    for (const Member &m : m_members) {
        if (!first) {
            out += ',';
        }
        first = false;
        out += valueText(QJsonValue(m.key));
        out += ':';
        // Empty text can mark a plain value because even an empty ordered object is written as {}.
        out += m.nested.isEmpty() ? valueText(m.value) : m.nested;
    }
    out += '}';
    return out;
}

QByteArray orderedJsonArray(const QList<OrderedJsonObject> &objects)
{
    QByteArray out("[");
    for (qsizetype i = 0; i < objects.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += objects[i].toJson();
    }
    out += ']';
    return out;
}

} // namespace quorvi
