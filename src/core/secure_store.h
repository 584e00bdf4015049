#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <optional>

namespace quorvi {

// The OS-protected per-user store of secrets (session tokens, tunnel credentials, PIN digest, device
// id). Every operation completes later on the calling thread and throws StoreError on failure;
// reading an absent key gives nullopt, removing one is not an error.
class SecureStore
{
public:
    virtual ~SecureStore() = default;

    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

// The system keychain through qtkeychain: the Windows credential store, the Secret Service on Linux.
// Its jobs run on one thread of their own for the whole process, so they never wait for the UI
// thread (nor it for them).
class KeychainSecureStore final : public SecureStore
{
public:
    explicit KeychainSecureStore(QString service = QStringLiteral("Quorvi"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
};

} // namespace quorvi
