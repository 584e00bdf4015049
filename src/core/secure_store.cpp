#include "core/secure_store.h"

#include "core/errors.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QFuture>
#include <QGlobalStatic>
#include <QPromise>
#include <QThread>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

namespace quorvi {

namespace {

// What a keychain job ended with, handed from the keychain's thread to the caller's.
struct JobOutcome
{
    QKeychain::Error error = QKeychain::OtherError;
    QString errorString;
    QString text;
};

// The thread every keychain job of the process runs on. The keyring's client library answers
// through the GLib main loop of the thread that asked, and the first request of a run (connecting
// to the keyring and agreeing a session key) takes tens of milliseconds: on a thread of its own that
// work never waits for the UI thread to be free, nor makes it wait. The job queue of the keychain
// library belongs to the thread that first uses it, so there is one such thread for the whole run.
class KeychainThread
{
public:
    KeychainThread()
    {
        m_thread.setObjectName(QStringLiteral("quorvi-keychain"));
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }

    ~KeychainThread()
    {
        m_thread.quit();
        m_thread.wait();
    }

    // Makes a job on the keychain's thread, lets `setup` fill it in and starts it; the job's outcome
    // completes the returned future. Jobs still queued when the thread ends are cancelled.
    template <typename JobT, typename Setup>
    QFuture<void> run(const QString &service, const QString &key, Setup setup,
                      std::shared_ptr<JobOutcome> outcome)
    {
        auto promise = std::make_shared<QPromise<void>>();
        QFuture<void> future = promise->future();
        promise->start();
        QMetaObject::invokeMethod(&m_context, [service, key, setup = std::move(setup), outcome, promise] {
            auto *job = new JobT(service);
            job->setAutoDelete(false);
            job->setKey(key);
            setup(*job);
            QObject::connect(job, &QKeychain::Job::finished, job, [job, outcome, promise] {
                outcome->error = job->error();
                outcome->errorString = job->errorString();
                if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job)) {
                    outcome->text = read->textData();
                }
                promise->finish();
                job->deleteLater();
            });
            job->start();
        });
        return future;
    }

private:
    QThread m_thread;
    QObject m_context;
};

Q_GLOBAL_STATIC(KeychainThread, keychainThread)

// Starts a job on the keychain's thread; `outcome` holds what it ended with once the returned future
// has finished. A plain function on purpose: the job's setup (which may hold a secret) is never a
// temporary of a co_await expression (see core/async.h).
template <typename JobT, typename Setup>
QFuture<void> startJob(const QString &service, const QString &key, const std::shared_ptr<JobOutcome> &outcome,
                       Setup setup)
{
    KeychainThread *thread = keychainThread();
    if (!thread) {
        throw StoreError(QStringLiteral("secure store used while the application ends"));
    }
    return thread->run<JobT>(service, key, std::move(setup), outcome);
}

void throwIfCancelled(const QFuture<void> &done, const QString &key)
{
    if (done.isCanceled()) {
        throw StoreError(QStringLiteral("secure store job for \"%1\" was cancelled").arg(key));
    }
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    const auto outcome = std::make_shared<JobOutcome>();
    const QFuture<void> done
        = startJob<QKeychain::ReadPasswordJob>(m_service, key, outcome, [](QKeychain::Job &) {});
    co_await done;
    throwIfCancelled(done, key);
    if (outcome->error == QKeychain::EntryNotFound) {
        co_return std::nullopt;
    }
    if (outcome->error != QKeychain::NoError) {
        throw StoreError(
            QStringLiteral("secure store read of \"%1\" failed: %2").arg(key, outcome->errorString));
    }
    co_return outcome->text;
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    const auto outcome = std::make_shared<JobOutcome>();
    const QFuture<void> done = startJob<QKeychain::WritePasswordJob>(
        m_service, key, outcome, [value](QKeychain::WritePasswordJob &job) { job.setTextData(value); });
    co_await done;
    throwIfCancelled(done, key);
    if (outcome->error != QKeychain::NoError) {
        throw StoreError(
            QStringLiteral("secure store write of \"%1\" failed: %2").arg(key, outcome->errorString));
    }
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    const auto outcome = std::make_shared<JobOutcome>();
    const QFuture<void> done
        = startJob<QKeychain::DeletePasswordJob>(m_service, key, outcome, [](QKeychain::Job &) {});
    co_await done;
    throwIfCancelled(done, key);
    if (outcome->error != QKeychain::NoError && outcome->error != QKeychain::EntryNotFound) {
        throw StoreError(
            QStringLiteral("secure store removal of \"%1\" failed: %2").arg(key, outcome->errorString));
    }
}

} // namespace quorvi
