#pragma once

#include "core/async.h"
#include "tunnel/tunnel_provider.h"

// Hands the tunnel's biometric check to `target`; no check while there is none.
class ForwardingAuthenticator : public quorvi::ConnectAuthenticator
{
public:
    bool requireBiometricOnConnect() const override { return target && target->requireBiometricOnConnect(); }
    QCoro::Task<bool> authenticateForConnect(QString reason) override
    {
        return target->authenticateForConnect(std::move(reason));
    }

    quorvi::ConnectAuthenticator *target = nullptr;
};

// A biometric prompt that stays open until the test answers it, to hold a connect in "connecting".
class HeldAuthenticator : public quorvi::ConnectAuthenticator
{
public:
    bool requireBiometricOnConnect() const override { return true; }
    QCoro::Task<bool> authenticateForConnect(QString reason) override
    {
        lastReason = reason;
        ++prompts;
        if (!m_answered.isSettled()) {
            co_await qCoro(&m_answered, &quorvi::SettleNotifier::settled);
        }
        co_return m_pass;
    }
    void answer(bool pass)
    {
        m_pass = pass;
        m_answered.settle();
    }

    QString lastReason;
    int prompts = 0;

private:
    quorvi::SettleNotifier m_answered;
    bool m_pass = false;
};
