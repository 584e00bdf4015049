#pragma once

#include "core/preferences.h"

#include <QVariantMap>

namespace quorvi {

// An in-memory store for tests. `failWrites` makes every later write and removal throw.
class MemoryPreferences final : public Preferences
{
public:
    MemoryPreferences() = default;
    explicit MemoryPreferences(QVariantMap values)
        : m_values(std::move(values))
    {
    }

    void remove(const QString &key) override;
    void setFailWrites(bool fail) { m_failWrites = fail; }
    const QVariantMap &values() const { return m_values; }
    // Stores a raw value of any type, bypassing the typed setters (to plant wrong-typed data).
    void setRaw(const QString &key, const QVariant &value) { m_values.insert(key, value); }

protected:
    QVariant readValue(const QString &key) const override { return m_values.value(key); }
    void writeValue(const QString &key, const QVariant &value) override;

private:
    QVariantMap m_values;
    bool m_failWrites = false;
};

} // namespace quorvi
