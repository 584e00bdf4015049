/*
 * Supplies the fixed rows a new database starts with and, separately, computes a large server
 * catalogue of any requested size. The four seed functions each return a reference to a
 * function-local static, built on the first call and unchanged afterwards. generatedServers()
 * works in two passes: it first divides the server count among a prefix of the country table by
 * weight, then walks that prefix, building ids, host names and scores. It keeps no state between
 * calls, so a result depends only on its two arguments, the table and the constants.
 */
#include "seed_data.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <iterator>

namespace quorvi::devkit {

const SeedPlan &seedPlan()
{
    // The values are positional, in the order of SeedPlan's fields: 999 is in cents, so the price
    // is 9.99 usd for each cycle of one month. The code "pro" is also the plan that the promo rows
    // grant.
    static const SeedPlan plan { QStringLiteral("pro"), 999, QStringLiteral("usd"), 1 };
    return plan;
}

// Rows are positional: id, country, region, city, host name, score, jurisdiction. Each host name
// is the id plus ".nodes.quorvi.test", a shape generatedServers() repeats. Both lists can contain
// the same id, such as "de-fra-1", so ids are unique within one list but not across the two.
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

// Rows are positional: code, days granted, plan, end time in Unix seconds, total redemptions. A 0
// in either of the last two means no restriction, so "DEV7", 7, "pro", 0, 0 gives seven days with
// no end date and no overall cap.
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

namespace quorvi::devkit {

namespace {

// One row of the country table. The position of a row matters as much as its content:
// generatedServers() uses the first rows only when asked for fewer countries, and gives earlier
// rows more servers.
struct SeedCountry
{
    const char *code;
    const char *region;
    // UTF-8 text, unlike the plain ASCII code and region, so it has to be decoded as such. The
    // first city is used first, and a country with a single server has it there.
    const char *cities; // separated by '|'
};

// A hundred countries as catalogues of this kind list them, larger markets first: first those the
// client has a name and a flag for (the first 64), then those it shows by their code.
constexpr SeedCountry kCountries[] = {
    { "US", "na", "New York|Los Angeles|Chicago|Dallas|Miami|Seattle|Atlanta|Denver" },
    { "DE", "eu", "Frankfurt|Berlin|Munich|Düsseldorf|Hamburg" },
    { "GB", "eu", "London|Manchester|Edinburgh|Glasgow" },
    { "NL", "eu", "Amsterdam|Rotterdam" },
    { "FR", "eu", "Paris|Marseille|Lyon|Strasbourg" },
    { "CA", "na", "Toronto|Montréal|Vancouver|Calgary" },
    { "JP", "apac", "Tokyo|Osaka|Nagoya" },
    { "SG", "apac", "Singapore" },
    { "SE", "eu", "Stockholm|Göteborg|Malmö" },
    { "CH", "eu", "Zürich|Geneva" },
    { "AU", "apac", "Sydney|Melbourne|Perth|Brisbane" },
    { "ES", "eu", "Madrid|Barcelona|Valencia" },
    { "IT", "eu", "Milan|Rome|Palermo" },
    { "PL", "eu", "Warsaw|Kraków|Gdańsk" },
    { "FI", "eu", "Helsinki|Tampere" },
    { "NO", "eu", "Oslo|Bergen" },
    { "DK", "eu", "Copenhagen" },
    { "AT", "eu", "Vienna|Graz" },
    { "BE", "eu", "Brussels|Antwerp" },
    { "IE", "eu", "Dublin" },
    { "CZ", "eu", "Prague|Brno" },
    { "PT", "eu", "Lisbon|Porto" },
    { "RO", "eu", "Bucharest|Cluj-Napoca" },
    { "HU", "eu", "Budapest" },
    { "BG", "eu", "Sofia" },
    { "GR", "eu", "Athens|Thessaloniki" },
    { "UA", "eu", "Kyiv|Lviv|Odesa" },
    { "TR", "eu", "Istanbul|Ankara|İzmir" },
    { "RU", "eu", "Moscow|Saint Petersburg|Novosibirsk|Yekaterinburg" },
    { "KZ", "apac", "Almaty|Astana" },
    { "HK", "apac", "Hong Kong" },
    { "KR", "apac", "Seoul|Busan" },
    { "TW", "apac", "Taipei" },
    { "IN", "apac", "Mumbai|Chennai|Bengaluru|New Delhi" },
    { "BR", "sa", "São Paulo|Rio de Janeiro|Fortaleza" },
    { "MX", "na", "Mexico City|Querétaro|Monterrey" },
    { "AR", "sa", "Buenos Aires" },
    { "CL", "sa", "Santiago" },
    { "CO", "sa", "Bogotá|Medellín" },
    { "ZA", "af", "Johannesburg|Cape Town" },
    { "AE", "me", "Dubai|Abu Dhabi" },
    { "IL", "me", "Tel Aviv|Jerusalem" },
    { "SA", "me", "Riyadh|Jeddah" },
    { "EG", "af", "Cairo" },
    { "NZ", "apac", "Auckland|Wellington" },
    { "TH", "apac", "Bangkok" },
    { "VN", "apac", "Hanoi|Ho Chi Minh City" },
    { "ID", "apac", "Jakarta" },
    { "PH", "apac", "Manila" },
    { "MY", "apac", "Kuala Lumpur" },
    { "EE", "eu", "Tallinn" },
    { "LV", "eu", "Riga" },
    { "LT", "eu", "Vilnius" },
    { "SK", "eu", "Bratislava" },
    { "SI", "eu", "Ljubljana" },
    { "HR", "eu", "Zagreb" },
    { "RS", "eu", "Belgrade" },
    { "MD", "eu", "Chișinău" },
    { "LU", "eu", "Luxembourg" },
    { "BY", "eu", "Minsk" },
    { "AM", "eu", "Yerevan" },
    { "GE", "eu", "Tbilisi" },
    { "AZ", "eu", "Baku" },
    { "IR", "me", "Tehran|Mashhad" },
    { "IS", "eu", "Reykjavík" },
    { "MT", "eu", "Valletta" },
    { "CY", "eu", "Nicosia|Limassol" },
    { "AL", "eu", "Tirana" },
    { "MK", "eu", "Skopje" },
    { "BA", "eu", "Sarajevo" },
    { "ME", "eu", "Podgorica" },
    { "UZ", "apac", "Tashkent" },
    { "KG", "apac", "Bishkek" },
    { "MN", "apac", "Ulaanbaatar" },
    { "KH", "apac", "Phnom Penh" },
    { "LA", "apac", "Vientiane" },
    { "MM", "apac", "Yangon" },
    { "BD", "apac", "Dhaka" },
    { "PK", "apac", "Karachi|Lahore" },
    { "LK", "apac", "Colombo" },
    { "NP", "apac", "Kathmandu" },
    { "QA", "me", "Doha" },
    { "KW", "me", "Kuwait City" },
    { "BH", "me", "Manama" },
    { "OM", "me", "Muscat" },
    { "JO", "me", "Amman" },
    { "LB", "me", "Beirut" },
    { "MA", "af", "Casablanca|Rabat" },
    { "TN", "af", "Tunis" },
    { "DZ", "af", "Algiers" },
    { "NG", "af", "Lagos" },
    { "KE", "af", "Nairobi" },
    { "GH", "af", "Accra" },
    { "PE", "sa", "Lima" },
    { "UY", "sa", "Montevideo" },
    { "VE", "sa", "Caracas" },
    { "EC", "sa", "Quito" },
    { "CR", "na", "San José" },
    { "PA", "na", "Panama City" },
    { "PR", "na", "San Juan" },
};
constexpr int kCountryCount = int(std::size(kCountries));
// Holds the table to the hundred countries that the header promises; adding or removing a row
// stops the build until this number and that promise are changed too.
static_assert(kCountryCount == 100);

// A short ASCII tag of a city for ids and host names: "São Paulo" -> "sao".
QString cityTag(const QString &city)
{
    // Compatibility decomposition splits an accented letter into its base letter and a combining
    // mark; the mark is not a letter and is dropped. "Zürich" becomes "zur" and "İzmir" becomes
    // "izm".
    QString tag;
    for (const QChar c : city.normalized(QString::NormalizationForm_KD)) {
        if (c.isLetter() && c.unicode() < 128) {
            tag.append(c.toLower());
        }
        // Stops at three letters, or at the first space once there is a letter, so a short first
        // word gives a shorter tag: "Ho Chi Minh City" becomes "ho", not "hoc".
        if (tag.size() == 3 || (c == QLatin1Char(' ') && !tag.isEmpty())) {
            break;
        }
    }
    return tag;
}

} // namespace

// The same bound that generatedServers() clamps to; a larger request there is cut down to this
// silently rather than refused.
int generatedCountryLimit()
{
    return kCountryCount;
}

QList<SeedServer> generatedServers(int servers, int countries)
{
    // At least one country keeps the total weight above zero for the division below. A negative
    // server count is treated as 0 and gives an empty list.
    countries = std::clamp(countries, 1, kCountryCount);
    servers = std::max(servers, 0);
    // Larger markets first get more servers: country i weighs (countries - i) / 2 + 1, each at
    // least one server while there are enough.
    QList<int> weights;
    qint64 totalWeight = 0;
    for (int i = 0; i < countries; ++i) {
        weights.append((countries - i) / 2 + 1);
        totalWeight += weights.last();
    }
    QList<int> shares(countries, 0);
    int given = 0;
    for (int i = 0; i < countries; ++i) {
        // Rounds down, so the shares never add up to more than the request. The product is taken
        // in 64 bits because a large server count times a weight could overflow an int. For 9
        // servers in 3 countries the weights are 2, 2 and 1, and the shares 3, 3 and 1.
        shares[i] = int(qint64(servers) * weights.at(i) / totalWeight);
        given += shares.at(i);
    }
    // Hands out what the rounding left over, one each from the first country on. In the example
    // above 7 of 9 are given, so the first two countries get one more: 4, 4 and 1. Afterwards the
    // shares add up to exactly the requested number.
    for (int i = 0; given < servers; i = (i + 1) % countries, ++given) {
        ++shares[i];
    }

    QList<SeedServer> list;
    list.reserve(servers);
    quint32 random = 0x2545F491u; // a fixed start: the same catalogue every time
    // A xorshift generator: each call changes the state and returns it. The start must not be
    // zero, since zero would only ever produce zero. The number and order of calls are part of the
    // result, so an added or moved draw changes the catalogue from that point on.
    const auto next = [&random] {
        random ^= random << 13;
        random ^= random >> 17;
        random ^= random << 5;
        return random;
    };
    for (int i = 0; i < countries; ++i) {
        const SeedCountry &country = kCountries[i];
        const QStringList cities = QString::fromUtf8(country.cities).split(QLatin1Char('|'));
        const QString code = QString::fromLatin1(country.code);
        const QString lower = code.toLower();
        // Counted by tag and not by city name, so two cities of one country that shared a tag
        // would still get different ids. The country code in the tag keeps ids apart between
        // countries.
        QHash<QString, int> numbers; // per city tag
        for (int n = 0; n < shares.at(i); ++n) {
            // Goes round the country's cities in turn. With the eight cities of "US", servers 0 to
            // 7 take one each and server 8 is in New York again, with the id "us-new-2".
            const QString &city = cities.at(n % cities.size());
            const QString tag = lower + QLatin1Char('-') + cityTag(city);
            const QString id = tag + QLatin1Char('-') + QString::number(++numbers[tag]);
            // Every fortieth server sits under another country's law, as some providers place them.
            const QString jurisdiction = next() % 40 == 0 ? QStringLiteral("CH") : code;
            // The second draw for this server, after the one for the jurisdiction, gives a score
            // from 40 to 99.
            list.append(SeedServer { id, code, QString::fromLatin1(country.region), city,
                                     id + QStringLiteral(".nodes.quorvi.test"), int(40 + next() % 60),
                                     jurisdiction });
        }
    }
    return list;
}

} // namespace quorvi::devkit
