// A "quorvi://" configuration link, as pasted or read from a QR code.

#include "tunnel/config_uri.h"

#include "fuzz_support.h"
#include "tunnel/tunnel_config_store.h"

using namespace quorvi;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzz::text(data, size);
    const ConfigUriImport result = importConfigUri(text);
    switch (result.outcome) {
    case ConfigUriImport::Outcome::Imported: {
        FUZZ_CHECK(result.problem == ConfigUriImport::Problem::None);
        // A server with a port, whose host is what the list shows.
        FUZZ_CHECK(!result.config.server.isEmpty());
        FUZZ_CHECK(!TunnelConfig::hostOf(result.config.server).isEmpty());
        FUZZ_CHECK(result.config.transport == u"tls" || result.config.transport == u"obfs");
        // The imported configuration survives being stored.
        const QList<TunnelConfig> list { result.config };
        const QList<TunnelConfig> stored
            = TunnelConfigStore::decodeList(QString::fromUtf8(TunnelConfigStore::encodeList(list)));
        FUZZ_CHECK(stored.size() == 1 && stored.first().server == result.config.server);
        break;
    }
    case ConfigUriImport::Outcome::WrongScheme:
        FUZZ_CHECK(!text.trimmed().startsWith(u"quorvi://"));
        break;
    case ConfigUriImport::Outcome::Invalid:
        FUZZ_CHECK(result.problem != ConfigUriImport::Problem::None);
        // A refused field is named by its key, never by text taken from the link.
        if (result.problem == ConfigUriImport::Problem::BadField) {
            static const QStringList keys { u"tr"_qs, u"sni"_qs, u"fp"_qs, u"tp"_qs, u"dns"_qs };
            FUZZ_CHECK(keys.contains(result.field));
        } else {
            FUZZ_CHECK(result.field.isEmpty());
        }
        break;
    }
    return 0;
}
