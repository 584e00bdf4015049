#include "seed_data.h"

namespace quorvi::devkit {

const SeedPlan &seedPlan()
{
    static const SeedPlan plan { QStringLiteral("pro"), 999, QStringLiteral("usd"), 1 };
    return plan;
}

const QList<SeedServer> &seedServers()
{
    // The ".test" names never resolve; the client only sends them as the TLS name.
    static const QList<SeedServer> servers = {
        { "de-fra-1", "DE", "eu", "Frankfurt", "de-fra-1.nodes.quorvi.test", 92, "DE" },
        { "de-fra-2", "DE", "eu", "Frankfurt", "de-fra-2.nodes.quorvi.test", 85, "DE" },
        { "de-ber-1", "DE", "eu", "Berlin", "de-ber-1.nodes.quorvi.test", 78, "DE" },
        { "nl-ams-1", "NL", "eu", "Amsterdam", "nl-ams-1.nodes.quorvi.test", 95, "NL" },
        { "nl-ams-2", "NL", "eu", "Amsterdam", "nl-ams-2.nodes.quorvi.test", 70, "NL" },
        { "us-nyc-1", "US", "na", "New York", "us-nyc-1.nodes.quorvi.test", 81, "US" },
        { "us-lax-1", "US", "na", "Los Angeles", "us-lax-1.nodes.quorvi.test", 74, "US" },
        { "jp-tyo-1", "JP", "apac", "Tokyo", "jp-tyo-1.nodes.quorvi.test", 88, "JP" },
        { "jp-osa-1", "JP", "apac", "Osaka", "jp-osa-1.nodes.quorvi.test", 66, "JP" },
        { "fi-hel-1", "FI", "eu", "Helsinki", "fi-hel-1.nodes.quorvi.test", 90, "FI" },
    };
    return servers;
}

const QList<SeedPromo> &seedPromos()
{
    static const QList<SeedPromo> promos = {
        // Redeemable once per account, by any number of accounts.
        { "WELCOME30", 30, "pro", 0, 0 },
        { "DEV7", 7, "pro", 0, 0 },
        // One redemption in total: the second account gets "unavailable".
        { "ONESHOT", 14, "pro", 0, 1 },
        // Past its end date: always "unavailable".
        { "EXPIRED2020", 30, "pro", 1609459200, 0 },
    };
    return promos;
}

const QList<SeedUpdate> &seedUpdates()
{
    static const QList<SeedUpdate> updates = {
        { "windows", "0.1.0", "", "Quorvi for Windows" },
        { "linux", "0.1.0", "", "Quorvi for Linux" },
        { "macos", "0.1.0", "", "Quorvi for macOS" },
    };
    return updates;
}

} // namespace quorvi::devkit
