// The engine's policy status text.

#include "policy/policy_status.h"

#include "fuzz_support.h"

using namespace quorvi;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const std::optional<PolicyStatus> status = PolicyStatus::decode(fuzz::text(data, size), &error);
    // A refusal always says why; a decoded status is what the same text decodes to again.
    FUZZ_CHECK(status.has_value() || !error.isEmpty());
    if (status) {
        FUZZ_CHECK(PolicyStatus::decode(fuzz::text(data, size), nullptr) == status);
        for (const PolicyCategory &category : status->categories) {
            FUZZ_CHECK(!category.effectiveAction().isNull());
        }
    }
    return 0;
}
