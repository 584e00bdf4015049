#pragma once

#include <QJsonObject>
#include <QStringList>

#include <optional>

namespace quorvi {

// The object a stored JSON text holds; nothing when the text is not a JSON object.
std::optional<QJsonObject> jsonObjectOf(const QByteArray &utf8);
std::optional<QJsonObject> jsonObjectOf(const QString &text);

// Typed reads of one JSON object with the decoding rules the client uses everywhere:
// an absent or null member takes the given default; a present member of another type throws
// FormatError naming the member, so that the caller's whole decode fails.
class JsonFields
{
public:
    explicit JsonFields(const QJsonObject &object)
        : m_object(object)
    {
    }

    const QJsonObject &object() const { return m_object; }
    bool has(QStringView key) const; // present and not null

    QString text(QStringView key, const QString &fallback = {}) const;
    std::optional<QString> optionalText(QStringView key) const;
    bool boolean(QStringView key, bool fallback) const;
    // An integer: a JSON number without a fractional part.
    qint64 integer(QStringView key, qint64 fallback) const;
    std::optional<qint64> optionalInteger(QStringView key) const;
    // Any JSON number, truncated toward zero.
    qint64 truncatedInteger(QStringView key, qint64 fallback) const;
    double number(QStringView key, double fallback) const;
    // Any JSON array, read as a list of texts (non-text elements in their JSON text form).
    QStringList textList(QStringView key) const;
    QJsonObject objectValue(QStringView key) const;
    QJsonArray arrayValue(QStringView key) const;

    // Required members: absent or null throws too.
    QString requiredText(QStringView key) const;
    qint64 requiredInteger(QStringView key) const;

    [[noreturn]] void typeError(QStringView key, const char *expected) const;

private:
    QJsonValue value(QStringView key) const;

    QJsonObject m_object;
};

// Whether a JSON value is a number with no fractional part that fits in 64 bits.
bool isJsonInteger(const QJsonValue &value);

} // namespace quorvi
