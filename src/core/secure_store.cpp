#include "core/secure_store.h"

#include "core/errors.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

namespace quorvi {

namespace {

struct JobDeleter
{
    void operator()(QKeychain::Job *job) const { job->deleteLater(); }
};

template <typename JobT>
std::unique_ptr<JobT, JobDeleter> makeJob(const QString &service, const QString &key)
{
    std::unique_ptr<JobT, JobDeleter> job(new JobT(service));
    job->setAutoDelete(false);
    job->setKey(key);
    return job;
}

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

KeychainSecureStore::KeychainSecureStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, key);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (job->error() != QKeychain::NoError) {
        throw StoreError(QStringLiteral("secure store read of \"%1\" failed: %2").arg(key, job->errorString()));
    }
    co_return job->textData();
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, key);
    job->setTextData(value);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError) {
        throw StoreError(QStringLiteral("secure store write of \"%1\" failed: %2").arg(key, job->errorString()));
    }
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, key);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
        throw StoreError(QStringLiteral("secure store removal of \"%1\" failed: %2").arg(key, job->errorString()));
    }
}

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
