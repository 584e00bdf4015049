#pragma once

#include "core/errors.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

// What a ticket is about; it sets the ticket's category and the prefix of its subject.
enum class SupportType { Connection, Billing, Other };

// "connection", "billing", "other".
QString supportCategory(SupportType type);
// "[Connection]", "[Billing]", "[Other]".
QString supportSubjectPrefix(SupportType type);

// The client's state sent with a new ticket. Each member is optional; `platform` is always sent.
struct SupportContext
{
    std::optional<QString> appVersion;
    QString platform;
    std::optional<QString> tunnelState;
    std::optional<QString> activeServer;
    std::optional<QString> activeStrategy;
    std::optional<QString> transport;
    std::optional<QString> email;
    std::optional<QString> plan;

    // The "context" object: the members in this order, leaving out those that are none or empty
    // (but never "platform").
    QJsonObject toMap() const;
};

struct SupportSubmitResult
{
    bool ok = false;
    std::optional<qint64> number; // the ticket's number, when the service gave one
};

// Decoding helpers of the support replies.
// A date-time from a non-empty ISO 8601 text; none for anything else.
std::optional<QDateTime> supportDate(const QJsonValue &value);
// A whole number: numbers truncated toward zero, decimal texts parsed (0 when they do not parse),
// anything else 0.
qint64 supportInt(const QJsonValue &value);

struct SupportTicketSummary
{
    QString id;
    qint64 number = 0;
    QString subject;
    QString status = QStringLiteral("open"); // "open", "pending", "resolved", "closed", or another
    std::optional<QDateTime> updatedAt;

    // Throws FormatError for members of the wrong type.
    static SupportTicketSummary fromJson(const QJsonObject &json);
};

struct SupportTicketMessage
{
    QString authorType = QStringLiteral("operator");
    QString body;
    std::optional<QDateTime> createdAt;

    bool isUser() const { return authorType == QLatin1String("user"); }
    bool isSystem() const { return authorType == QLatin1String("system"); }

    static SupportTicketMessage fromJson(const QJsonObject &json);
};

struct SupportTicketThread
{
    SupportTicketSummary ticket;
    QList<SupportTicketMessage> messages;

    // Only "closed" closes a ticket for replies ("resolved" does not).
    bool isClosed() const { return ticket.status == QLatin1String("closed"); }

    static SupportTicketThread fromJson(const QJsonObject &json);
};

// Listing, reading or replying without a service or a session: "not_logged_in".
class SupportNotLoggedIn : public Error
{
public:
    SupportNotLoggedIn()
        : Error(QStringLiteral("not_logged_in"))
    {
    }
    void raise() const override { throw *this; }
    SupportNotLoggedIn *clone() const override { return new SupportNotLoggedIn(*this); }
};

// A reply with a status other than 2xx and 401: "http_<status>".
class SupportHttpError : public Error
{
public:
    explicit SupportHttpError(int status)
        : Error(QStringLiteral("http_%1").arg(status))
        , m_status(status)
    {
    }
    int status() const { return m_status; }
    void raise() const override { throw *this; }
    SupportHttpError *clone() const override { return new SupportHttpError(*this); }

private:
    int m_status;
};

} // namespace quorvi
