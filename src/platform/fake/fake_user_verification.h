#pragma once

#include "core/async.h"
#include "core/errors.h"
#include "platform/user_verification.h"

#include <memory>

namespace quorvi::platform {

// A user-verification facility for tests: answers with `availabilityAnswer` and `outcome` (or
// throws when `fail` is set), records the reasons it was shown with, and, while `hold` is set, keeps
// every prompt open until the test calls `release()`.
class FakeUserVerification final : public UserVerification
{
public:
    Availability availabilityAnswer = Availability::Available;
    Outcome outcome = Outcome::Verified;
    bool fail = false;
    bool hold = false;
    int availabilityQueries = 0;
    QStringList reasons;

    QCoro::Task<Availability> availability() override
    {
        ++availabilityQueries;
        if (fail) {
            throw Error(QStringLiteral("verification service failed"));
        }
        co_return availabilityAnswer;
    }

    QCoro::Task<Outcome> verify(QString reason) override
    {
        reasons.append(reason);
        if (hold) {
            const auto gate = m_gate;
            if (!gate->isSettled()) {
                co_await qCoro(gate.get(), &SettleNotifier::settled);
            }
        }
        if (fail) {
            throw Error(QStringLiteral("verification service failed"));
        }
        co_return outcome;
    }

    // Lets the held prompts finish with the current `outcome`.
    void release() { m_gate->settle(); }

private:
    std::shared_ptr<SettleNotifier> m_gate = std::make_shared<SettleNotifier>();
};

} // namespace quorvi::platform
