// The engine's answer to a server test.

#include "core/errors.h"
#include "engine/quorvi_bridge.h"
#include "fuzz_support.h"

using namespace quorvi;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A FormatError is an accepted way to refuse the input; an exception of another type leaves
    // this function.
    try {
        const ConnectionTestResult result = QuorviBridge::decodeTestResult(fuzz::text(data, size));
        // Decoding the same text twice must give equal results.
        FUZZ_CHECK(QuorviBridge::decodeTestResult(fuzz::text(data, size)) == result);
    } catch (const FormatError &) {
    }
    return 0;
}
