// Stored tunnel configurations in every form a start may find them: the list in the secure store,
// the older copy of the list in the preferences, and the single-server keys of the oldest releases.
// The first byte picks the form; the rest is the stored text (for the single-server keys, one
// value a line in the order of tunnelkeys::legacyServerKeys).

#include "core/async.h"
#include "core/errors.h"
#include "fuzz_support.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_config_store.h"

using namespace quorvi;

namespace {

// What decodes is stored in a form that decodes to the same configurations. (Texts that are not
// valid Unicode, such as a lone "\ud800" escape, are stored with a replacement character: from
// then on the stored form stays the same.)
void checkRoundTrip(const QList<TunnelConfig> &configs)
{
    const QByteArray encoded = TunnelConfigStore::encodeList(configs);
    QList<TunnelConfig> again;
    try {
        again = TunnelConfigStore::decodeList(QString::fromUtf8(encoded));
    } catch (const FormatError &) {
        FUZZ_CHECK(!"the stored form of decoded configurations does not decode");
    }
    FUZZ_CHECK(again.size() == configs.size());
    FUZZ_CHECK(TunnelConfigStore::encodeList(again) == encoded);
    if (QString::fromUtf8(encoded).isValidUtf16() && !encoded.contains("\\ud")) {
        for (qsizetype i = 0; i < configs.size(); ++i) {
            if (configs[i].server.isValidUtf16() && configs[i].psk.isValidUtf16()) {
                FUZZ_CHECK(again[i].server == configs[i].server);
                FUZZ_CHECK(again[i].psk == configs[i].psk);
            }
        }
    }
}

void storedList(const QString &text)
{
    QList<TunnelConfig> configs;
    try {
        configs = TunnelConfigStore::decodeList(text);
    } catch (const FormatError &) {
        return;
    }
    checkRoundTrip(configs);
}

// A start reading the stored list: a damaged text is kept aside, never lost.
void secureStoreList(const QString &text)
{
    MemoryPreferences preferences;
    MemorySecureStore secureStore;
    waitBlocking(secureStore.write(tunnelkeys::savedConfigs, text));
    TunnelConfigStore store(preferences, secureStore);
    const QList<TunnelConfig> configs = waitBlocking(store.readSavedConfigs());
    if (configs.isEmpty()) {
        const bool kept = secureStore.values().value(tunnelkeys::savedConfigs) == text;
        FUZZ_CHECK(kept);
    }
    checkRoundTrip(configs);
}

// The older copy in the preferences: moved into the secure store only when it decodes.
void preferencesList(const QString &text)
{
    MemoryPreferences preferences;
    preferences.setString(tunnelkeys::savedConfigs, text);
    MemorySecureStore secureStore;
    TunnelConfigStore store(preferences, secureStore);
    QList<TunnelConfig> configs;
    try {
        configs = waitBlocking(store.readSavedConfigs());
    } catch (const FormatError &) {
        FUZZ_CHECK(preferences.getString(tunnelkeys::savedConfigs) == text);
        FUZZ_CHECK(secureStore.values().isEmpty());
        return;
    }
    FUZZ_CHECK(secureStore.values().value(tunnelkeys::savedConfigs) == text);
    checkRoundTrip(configs);
}

void legacyServer(const QString &text)
{
    const QStringList lines = text.split(u'\n');
    MemoryPreferences preferences;
    for (qsizetype i = 0; i < lines.size() && i < tunnelkeys::legacyServerKeys.size(); ++i) {
        preferences.setString(tunnelkeys::legacyServerKeys.at(i), lines.at(i));
    }
    MemorySecureStore secureStore;
    TunnelConfigStore store(preferences, secureStore);
    const QList<TunnelConfig> configs = waitBlocking(store.migrateLegacyServer({}));
    FUZZ_CHECK(configs.size() == (lines.first().isEmpty() ? 0 : 1));
    checkRoundTrip(configs);
    if (!configs.isEmpty()) {
        // What was migrated is what the next start reads.
        TunnelConfigStore next(preferences, secureStore);
        FUZZ_CHECK(waitBlocking(next.readSavedConfigs()) == configs);
        FUZZ_CHECK(next.readActiveIndex(configs.size()) == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::setUp(argc, argv, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const QString text = fuzz::text(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        storedList(text);
        break;
    case 1:
        secureStoreList(text);
        break;
    case 2:
        preferencesList(text);
        break;
    case 3:
        legacyServer(text);
        break;
    }
    return 0;
}
