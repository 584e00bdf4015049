// The engine's statistics text, decoded as the bridge decodes each once-a-second snapshot.

#include "engine/tunnel_stats.h"

#include "core/errors.h"
#include "fuzz_support.h"

#include <QJsonDocument>

using namespace quorvi;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(fuzz::text(data, size).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return 0;
    }
    try {
        const TunnelStats stats = TunnelStats::fromJson(document.object());
        // What the screens show of it.
        FUZZ_CHECK(!stats.formattedUp().isEmpty());
        FUZZ_CHECK(!stats.formattedDown().isEmpty());
        FUZZ_CHECK(TunnelStats::fromJson(document.object()) == stats);
    } catch (const FormatError &) {
    }
    return 0;
}
