#include "support/memory_secure_store.h"

#include "core/errors.h"

#include <QCoroTimer>
#include <QTimer>

namespace quorvi {

namespace {

// Lets the caller's coroutine continue on a later turn of the event loop.
QCoro::Task<> nextTurn()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
}

StoreError refused(const QString &what, const QString &key)
{
    return StoreError(QStringLiteral("secure store %1 of \"%2\" refused").arg(what, key));
}

} // namespace

QCoro::Task<std::optional<QString>> MemorySecureStore::read(QString key)
{
    co_await nextTurn();
    const auto it = m_values.constFind(key);
    if (it == m_values.cend()) {
        co_return std::nullopt;
    }
    co_return *it;
}

QCoro::Task<> MemorySecureStore::write(QString key, QString value)
{
    co_await nextTurn();
    if (m_failWrites) {
        throw refused(QStringLiteral("write"), key);
    }
    m_values.insert(key, value);
}

QCoro::Task<> MemorySecureStore::remove(QString key)
{
    co_await nextTurn();
    if (m_failWrites) {
        throw refused(QStringLiteral("removal"), key);
    }
    m_values.remove(key);
}

QCoro::Task<std::optional<QString>> RefusingSecureStore::read(QString key)
{
    co_await nextTurn();
    throw refused(QStringLiteral("read"), key);
}

QCoro::Task<> RefusingSecureStore::write(QString key, QString)
{
    co_await nextTurn();
    throw refused(QStringLiteral("write"), key);
}

QCoro::Task<> RefusingSecureStore::remove(QString key)
{
    co_await nextTurn();
    throw refused(QStringLiteral("removal"), key);
}

} // namespace quorvi
