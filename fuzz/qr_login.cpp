// A scanned QR sign-in code, and the code this device shows for a nonce.

#include "account/qr_login.h"

#include "fuzz_support.h"

using namespace quorvi;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::text(data, size);
    if (const std::optional<QString> nonce = parseQrLoginNonce(text)) {
        FUZZ_CHECK(!nonce->isEmpty());
        FUZZ_CHECK(text.startsWith(u"quorvi-login://"));
    }
    // Any nonce the service may hand out comes back unchanged from the code shown for it.
    if (!text.isEmpty()) {
        const std::optional<QString> back = parseQrLoginNonce(qrLoginPayload(text));
        FUZZ_CHECK(back.has_value());
        FUZZ_CHECK(*back == text);
    }
    return 0;
}
