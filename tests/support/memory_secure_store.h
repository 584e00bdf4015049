#pragma once

#include "core/secure_store.h"

#include <QHash>

namespace quorvi {

// A store in memory, for tests. Operations complete on the next turn of the event loop, as the
// real store's do.
class MemorySecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    const QHash<QString, QString> &values() const { return m_values; }
    // Makes later writes (and removals) fail, as a locked or broken keychain would.
    void setFailWrites(bool fail) { m_failWrites = fail; }

private:
    QHash<QString, QString> m_values;
    bool m_failWrites = false;
};

// A store that refuses everything, as on a machine without a usable keychain.
class RefusingSecureStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
};

} // namespace quorvi
