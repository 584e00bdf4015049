#include "support/memory_preferences.h"

#include "core/errors.h"

namespace quorvi {

void MemoryPreferences::writeValue(const QString &key, const QVariant &value)
{
    if (m_failWrites) {
        throw StoreError(QStringLiteral("preferences write refused"));
    }
    m_values.insert(key, value);
}

void MemoryPreferences::remove(const QString &key)
{
    if (m_failWrites) {
        throw StoreError(QStringLiteral("preferences write refused"));
    }
    m_values.remove(key);
}

} // namespace quorvi
