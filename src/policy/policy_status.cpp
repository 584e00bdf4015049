/*
 * Turns the engine's JSON status text into a PolicyStatus, or into a reason why it could not.
 * PolicyStatus::decode parses the text, then reads the members through small typed helpers that
 * throw DecodeError on a wrong type; decode catches it, so its caller gets std::nullopt and the
 * message. An absent or null member is no error and takes a default, while one malformed member
 * rejects the whole status.
 */
#include "policy/policy_status.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace quorvi {

namespace {

// Carries the message from a helper straight up to decode(), the one place that catches it.
struct DecodeError
{
    QString text;
};

// A member of `object`: absent or null gives `fallback`; another type than the expected one fails.
QString text(const QJsonObject &object, const char *key, const QString &fallback = {})
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        return fallback;
    }
    if (!value.isString()) {
        throw DecodeError { QStringLiteral("\"%1\" is not a text").arg(QLatin1String(key)) };
    }
    return value.toString();
}

// Keeps "not given" apart from false: a category with server_enabled true and user_override false
// is disabled, while one with user_override null follows the server.
std::optional<bool> flag(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    if (!value.isBool()) {
        throw DecodeError { QStringLiteral("\"%1\" is not a boolean").arg(QLatin1String(key)) };
    }
    return value.toBool();
}

// With `integral` false a fraction is cut toward zero: 12.7 gives 12, but with `integral` true it
// throws. The bound of 9.0e15 lies just under 2^53, so a double still holds each whole number
// exactly and the cast to qint64 cannot overflow.
qint64 number(const QJsonObject &object, const char *key, bool integral)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        return 0;
    }
    const double d = value.toDouble();
    if (!value.isDouble() || !std::isfinite(d) || (integral && d != std::trunc(d)) || std::abs(d) > 9.0e15) {
        throw DecodeError { QStringLiteral("\"%1\" is not %2")
                                .arg(QLatin1String(key),
                                     integral ? QStringLiteral("an integer") : QStringLiteral("a number")) };
    }
    return qint64(std::trunc(d));
}

PolicyCategory category(const QJsonValue &value)
{
    if (!value.isObject()) {
        throw DecodeError { QStringLiteral("a category is not an object") };
    }
    const QJsonObject object = value.toObject();
    PolicyCategory c;
    c.code = text(object, "code");
    c.name = text(object, "name");
    c.description = text(object, "description");
    c.defaultAction = text(object, "default_action", QStringLiteral("tunnel"));
    c.serverEnabled = flag(object, "server_enabled").value_or(false);
    c.userOverride = flag(object, "user_override");
    c.actionOverride = text(object, "action_override");
    c.ruleCount = number(object, "rule_count", true);
    return c;
}

} // namespace

PolicyStatus PolicyStatus::parseError()
{
    PolicyStatus status;
    status.reason = QStringLiteral("parse_error");
    return status;
}

std::optional<PolicyStatus> PolicyStatus::decode(const QString &statusText, QString *error)
{
    QJsonParseError parseError {};
    const QJsonDocument document = QJsonDocument::fromJson(statusText.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error) {
            *error = parseError.errorString();
        }
        return std::nullopt;
    }
    if (!document.isObject()) {
        if (error) {
            *error = QStringLiteral("the status is not a JSON object");
        }
        return std::nullopt;
    }
    try {
        const QJsonObject object = document.object();
        PolicyStatus status;
        status.active = flag(object, "active").value_or(false);
        status.reason = text(object, "reason");
        status.bundleRevision = number(object, "bundle_rev", false);
        status.activeRuleCount = number(object, "active_rule_count", true);
        const QJsonValue categories = object.value(QLatin1String("categories"));
        if (!categories.isUndefined() && !categories.isNull()) {
            if (!categories.isArray()) {
                throw DecodeError { QStringLiteral("\"categories\" is not a list") };
            }
            for (const QJsonValue &item : categories.toArray()) {
                status.categories.append(category(item));
            }
        }
        return status;
    } catch (const DecodeError &failure) {
        if (error) {
            *error = failure.text;
        }
        return std::nullopt;
    }
}

// The match is exact and case-sensitive: "Block" gives false, and so does the empty text, which in
// PolicyCategory::actionOverride means that there is no override.
bool isPolicyAction(const QString &action)
{
    return action == QLatin1String("bypass") || action == QLatin1String("tunnel")
        || action == QLatin1String("block");
}

} // namespace quorvi
