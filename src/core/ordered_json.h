#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <utility>

namespace quorvi {

// A JSON object that keeps its members in insertion order when written as text. QJsonObject sorts
// its keys; request bodies and stored records are written in a fixed order instead.
class OrderedJsonObject
{
public:
    OrderedJsonObject() = default;
    OrderedJsonObject(std::initializer_list<std::pair<QString, QJsonValue>> members);

    // Appends a member, or replaces the value of an existing one in place.
    OrderedJsonObject &insert(const QString &key, const QJsonValue &value);
    OrderedJsonObject &insert(const QString &key, const OrderedJsonObject &value);
    // Appends every member of another object (the "identity" keys after a body's own keys).
    OrderedJsonObject &append(const OrderedJsonObject &other);

    bool contains(const QString &key) const;
    QStringList keys() const;
    qsizetype size() const { return m_members.size(); }

    QJsonObject toJsonObject() const;
    // Compact UTF-8 JSON text with the members in order.
    QByteArray toJson() const;

private:
    struct Member
    {
        QString key;
        QJsonValue value;
        QByteArray nested; // set when the value is an ordered object
    };
    QList<Member> m_members;
};

// Compact JSON text of an array of ordered objects, in list order.
QByteArray orderedJsonArray(const QList<OrderedJsonObject> &objects);

} // namespace quorvi
