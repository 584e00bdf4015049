#pragma once

// Helpers shared by the store's source files.

#include "api_types.h"

#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <optional>

namespace quorvi::devkit::store_detail {

inline constexpr int kMinPasswordLength = 8;
inline constexpr int kMaxPasswordLength = 1024;

QString normalisedEmail(const QString &email);
// Texts for NOT NULL columns: a null QString would be bound as SQL NULL.
inline QString orEmpty(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}
// invalid_email, weak_password or password_too_long; nothing when both are acceptable.
std::optional<ApiError> checkCredentials(const QString &email, const QString &password);

// "2024-05-01T12:00:00Z"
QString isoTime(qint64 secs);
QJsonValue isoTimeOrNull(const QVariant &secs);

// Rolls back unless committed.
class Transaction
{
public:
    explicit Transaction(const QString &connectionName);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    bool commit();

private:
    QString m_connectionName;
    bool m_active = false;
};

} // namespace quorvi::devkit::store_detail
