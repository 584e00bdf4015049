#pragma once

#include <QCoroTask>
#include <QString>

namespace quorvi {

// The biometric check before a connect, offered by the app lock.
class ConnectAuthenticator
{
public:
    virtual ~ConnectAuthenticator() = default;
    virtual bool requireBiometricOnConnect() const = 0;
    // True when the user passed; false when cancelled or failed. Never throws.
    virtual QCoro::Task<bool> authenticateForConnect(QString reason) = 0;
};

} // namespace quorvi
