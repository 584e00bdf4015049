/*
 * Parses JSON text into an object and reads its members with strict type checks. Each typed read
 * fetches the member through value(), treats undefined and null alike as absent, and hands a wrong
 * type to typeError(), which throws. The reads with a fallback for texts and integers are built on
 * the optional ones, and the required reads test has() first and then use the plain ones. Nothing
 * is converted between types, except that textList() turns array elements into text.
 */
#include "core/json_fields.h"

#include "core/errors.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>

namespace quorvi {

std::optional<QJsonObject> jsonObjectOf(const QString &text)
{
    return jsonObjectOf(text.toUtf8());
}

std::optional<QJsonObject> jsonObjectOf(const QByteArray &utf8)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(utf8, &error);
    // Valid JSON is not enough: "[1]" parses but holds an array, so it gives nothing, as does
    // empty text, which is a parse error.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return document.object();
}

namespace {
const char *typeName(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return "null";
    case QJsonValue::Bool:
        return "a boolean";
    case QJsonValue::Double:
        return "a number";
    case QJsonValue::String:
        return "a text";
    case QJsonValue::Array:
        return "an array";
    case QJsonValue::Object:
        return "an object";
    case QJsonValue::Undefined:
        break;
    }
    return "nothing";
}
} // namespace

// Accepts whole numbers up to 2^53 in size, the range in which a double holds every integer
// exactly. So 3.0 passes, while 3.5 and 1e16 do not.
bool isJsonInteger(const QJsonValue &value)
{
    if (!value.isDouble()) {
        return false;
    }
    const double d = value.toDouble();
    return std::isfinite(d) && std::trunc(d) == d && std::fabs(d) <= 9.007199254740992e15;
}

QJsonValue JsonFields::value(QStringView key) const
{
    // A missing key comes back as Undefined, not Null, which is why the callers test for both.
    return m_object.value(key);
}

bool JsonFields::has(QStringView key) const
{
    const QJsonValue v = value(key);
    return !v.isUndefined() && !v.isNull();
}

// Never returns, and the reads rely on that: they go on to convert the value without another
// check. A text under "port" read as an integer gives: "port" should be an integer, got a text.
void JsonFields::typeError(QStringView key, const char *expected) const
{
    throw FormatError(
        QStringLiteral("\"%1\" should be %2, got %3")
            .arg(key.toString(), QLatin1StringView(expected), QLatin1StringView(typeName(value(key)))));
}

QString JsonFields::text(QStringView key, const QString &fallback) const
{
    // The fallback covers only an absent or null member; an empty text is present and is returned
    // as it is.
    return optionalText(key).value_or(fallback);
}

std::optional<QString> JsonFields::optionalText(QStringView key) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull()) {
        return std::nullopt;
    }
    if (!v.isString()) {
        typeError(key, "a text");
    }
    return v.toString();
}

bool JsonFields::boolean(QStringView key, bool fallback) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull()) {
        return fallback;
    }
    if (!v.isBool()) {
        typeError(key, "a boolean");
    }
    return v.toBool();
}

qint64 JsonFields::integer(QStringView key, qint64 fallback) const
{
    return optionalInteger(key).value_or(fallback);
}

std::optional<qint64> JsonFields::optionalInteger(QStringView key) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull()) {
        return std::nullopt;
    }
    if (!isJsonInteger(v)) {
        typeError(key, "an integer");
    }
    // The cast is exact, since isJsonInteger() has already limited the value to whole numbers
    // within 2^53.
    return static_cast<qint64>(v.toDouble());
}

qint64 JsonFields::truncatedInteger(QStringView key, qint64 fallback) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull()) {
        return fallback;
    }
    // NaN must be stopped here: it would fail both comparisons with the limit below and reach the
    // cast.
    if (!v.isDouble() || !std::isfinite(v.toDouble())) {
        typeError(key, "a number");
    }
    // Clamped: a number beyond the 64-bit range must not overflow the conversion.
    const double d = std::trunc(v.toDouble());
    // Slightly below 2^63, so that the cast only sees values a qint64 can hold. For example -2.7
    // gives -2, and 1e19 gives the largest qint64.
    constexpr double limit = 9.2233720368547e18;
    return d >= limit ? std::numeric_limits<qint64>::max()
        : d <= -limit ? std::numeric_limits<qint64>::min()
                      : static_cast<qint64>(d);
}

double JsonFields::number(QStringView key, double fallback) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull()) {
        return fallback;
    }
    if (!v.isDouble()) {
        typeError(key, "a number");
    }
    return v.toDouble();
}

QStringList JsonFields::textList(QStringView key) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull()) {
        return {};
    }
    if (!v.isArray()) {
        typeError(key, "an array");
    }
    QStringList out;
    const QJsonArray array = v.toArray();
    out.reserve(array.size());
    for (const QJsonValue &item : array) {
        // Elements are never refused for their type: ["a", null, true, {"b":1}] gives the texts a,
        // null, true and {"b":1}. A null element therefore reads the same as the text "null".
        if (item.isString()) {
            out.append(item.toString());
        } else if (item.isNull()) {
            out.append(QStringLiteral("null"));
        } else if (item.isArray() || item.isObject()) {
            const QJsonDocument doc
                = item.isArray() ? QJsonDocument(item.toArray()) : QJsonDocument(item.toObject());
            out.append(QString::fromUtf8(doc.toJson(QJsonDocument::Compact)));
        } else {
            out.append(item.toVariant().toString());
        }
    }
    return out;
}

QJsonObject JsonFields::objectValue(QStringView key) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull()) {
        // An absent member and an empty object look the same to the caller; has() tells them
        // apart.
        return {};
    }
    if (!v.isObject()) {
        typeError(key, "an object");
    }
    return v.toObject();
}

QJsonArray JsonFields::arrayValue(QStringView key) const
{
    const QJsonValue v = value(key);
    if (v.isUndefined() || v.isNull()) {
        return {};
    }
    if (!v.isArray()) {
        typeError(key, "an array");
    }
    return v.toArray();
}

QString JsonFields::requiredText(QStringView key) const
{
    // Checked first because text() would turn an absent member into an empty text. A present but
    // empty text is accepted.
    if (!has(key)) {
        throw FormatError(QStringLiteral("\"%1\" is required").arg(key.toString()));
    }
    return text(key);
}

qint64 JsonFields::requiredInteger(QStringView key) const
{
    if (!has(key)) {
        throw FormatError(QStringLiteral("\"%1\" is required").arg(key.toString()));
    }
    return integer(key, 0);
}

} // namespace quorvi
