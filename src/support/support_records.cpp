#include "support/support_records.h"

#include "core/json_fields.h"

#include <QJsonArray>

#include <cmath>

namespace quorvi {

QString supportCategory(SupportType type)
{
    switch (type) {
    case SupportType::Connection:
        return QStringLiteral("connection");
    case SupportType::Billing:
        return QStringLiteral("billing");
    case SupportType::Other:
        break;
    }
    return QStringLiteral("other");
}

QString supportSubjectPrefix(SupportType type)
{
    switch (type) {
    case SupportType::Connection:
        return QStringLiteral("[Connection]");
    case SupportType::Billing:
        return QStringLiteral("[Billing]");
    case SupportType::Other:
        break;
    }
    return QStringLiteral("[Other]");
}

QJsonObject SupportContext::toMap() const
{
    QJsonObject map;
    const auto put = [&map](const char *key, const std::optional<QString> &value) {
        if (value && !value->isEmpty()) {
            map.insert(QLatin1String(key), *value);
        }
    };
    put("app_version", appVersion);
    map.insert(QStringLiteral("platform"), platform);
    put("tunnel_state", tunnelState);
    put("active_server", activeServer);
    put("active_strategy", activeStrategy);
    put("transport", transport);
    put("email", email);
    put("plan", plan);
    return map;
}

std::optional<QDateTime> supportDate(const QJsonValue &value)
{
    if (!value.isString() || value.toString().isEmpty()) {
        return std::nullopt;
    }
    const QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        return std::nullopt;
    }
    return parsed;
}

qint64 supportInt(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = std::trunc(value.toDouble());
        if (!std::isfinite(number) || std::abs(number) > 9.0e15) {
            return 0;
        }
        return qint64(number);
    }
    if (value.isString()) {
        bool ok = false;
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok, 10);
        return ok ? parsed : 0;
    }
    return 0;
}

namespace {
// Members that may come and are not kept: checked for their type all the same.
void checkOptionalText(const JsonFields &fields, QStringView key)
{
    fields.optionalText(key);
}
} // namespace

SupportTicketSummary SupportTicketSummary::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    SupportTicketSummary summary;
    summary.id = fields.text(u"id");
    summary.number = supportInt(json.value(u"number"));
    summary.subject = fields.text(u"subject");
    summary.status = fields.text(u"status", QStringLiteral("open"));
    summary.updatedAt = supportDate(json.value(u"updated_at"));
    checkOptionalText(fields, u"channel");
    checkOptionalText(fields, u"category");
    checkOptionalText(fields, u"created_at");
    return summary;
}

SupportTicketMessage SupportTicketMessage::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    SupportTicketMessage message;
    message.authorType = fields.text(u"author_type", QStringLiteral("operator"));
    message.body = fields.text(u"body");
    message.createdAt = supportDate(json.value(u"created_at"));
    checkOptionalText(fields, u"id");
    return message;
}

SupportTicketThread SupportTicketThread::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    SupportTicketThread thread;
    thread.ticket = SupportTicketSummary::fromJson(fields.objectValue(u"ticket"));
    for (const QJsonValue &item : fields.arrayValue(u"messages")) {
        if (!item.isObject()) {
            throw FormatError(QStringLiteral("a message of the thread is not an object"));
        }
        thread.messages.append(SupportTicketMessage::fromJson(item.toObject()));
    }
    return thread;
}

} // namespace quorvi
