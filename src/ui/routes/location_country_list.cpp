/*
 * Turns the location catalogue into rows for QML and answers the search over them. setCountries()
 * sorts the countries and stores each with its upper-case code and server count; value() then
 * works out a role on request, asking the Context callbacks for pings, selection, plan and
 * expansion. The model does not notice when those answers change, so its owner calls refreshRow()
 * or refreshAll() with the affected roles. matches() expects a query already passed through
 * foldForSearch() and compares it with names folded the same way, keeping city and server names
 * until the next setCountries().
 */
#include "ui/routes/location_country_list.h"

#include <QVariantMap>

#include <algorithm>

namespace quorvi {

// The base class is built before m_context, yet roleTable() is given `this`: the readers it makes
// only keep the pointer and call value() when a row is read, and there are no rows yet.
LocationCountryList::LocationCountryList(Context context, QObject *parent)
    : KeyedListModel([](const LocationCountryRow &row) { return row.code; }, roleTable(this), parent)
    , m_context(std::move(context))
{
}

QList<LocationCountryList::KeyedListModel::Role>
LocationCountryList::roleTable(const LocationCountryList *list)
{
    // Every value is read against the context when asked.
    const auto role = [list](int role, const char *name) {
        // The reader copies the pointer and the role number, as it is called long after this
        // function has returned.
        return KeyedListModel::Role { role, name, [list, role](const LocationCountryRow &row) {
                                         return list->value(row, role);
                                     } };
    };
    return { role(Qt::DisplayRole, ""),
             role(CodeRole, "code"),
             role(NameRole, "name"),
             role(NodeCountRole, "nodeCount"),
             role(BestScoreRole, "bestScore"),
             role(BestPingRole, "bestPing"),
             role(SelectedRole, "selected"),
             role(HighlightedRole, "highlighted"),
             role(ExpandableRole, "expandable"),
             role(ExpandedRole, "expanded"),
             role(ServersRole, "servers"),
             role(ShownServersRole, "shownServers") };
}

namespace {

struct CountryName
{
    const char *code;
    // An id rather than a name: it is translated at each lookup, so the name follows the current
    // language.
    const char *textId;
};
// The countries the interface has a name for; any other shows its code.
constexpr CountryName kCountryNames[] = {
    { "DE", QT_TRID_NOOP("routesCountryDE") }, { "NL", QT_TRID_NOOP("routesCountryNL") },
    { "FR", QT_TRID_NOOP("routesCountryFR") }, { "GB", QT_TRID_NOOP("routesCountryGB") },
    { "IE", QT_TRID_NOOP("routesCountryIE") }, { "SE", QT_TRID_NOOP("routesCountrySE") },
    { "NO", QT_TRID_NOOP("routesCountryNO") }, { "FI", QT_TRID_NOOP("routesCountryFI") },
    { "DK", QT_TRID_NOOP("routesCountryDK") }, { "PL", QT_TRID_NOOP("routesCountryPL") },
    { "CZ", QT_TRID_NOOP("routesCountryCZ") }, { "AT", QT_TRID_NOOP("routesCountryAT") },
    { "CH", QT_TRID_NOOP("routesCountryCH") }, { "ES", QT_TRID_NOOP("routesCountryES") },
    { "PT", QT_TRID_NOOP("routesCountryPT") }, { "IT", QT_TRID_NOOP("routesCountryIT") },
    { "BE", QT_TRID_NOOP("routesCountryBE") }, { "LU", QT_TRID_NOOP("routesCountryLU") },
    { "EE", QT_TRID_NOOP("routesCountryEE") }, { "LV", QT_TRID_NOOP("routesCountryLV") },
    { "LT", QT_TRID_NOOP("routesCountryLT") }, { "RO", QT_TRID_NOOP("routesCountryRO") },
    { "BG", QT_TRID_NOOP("routesCountryBG") }, { "HU", QT_TRID_NOOP("routesCountryHU") },
    { "SK", QT_TRID_NOOP("routesCountrySK") }, { "SI", QT_TRID_NOOP("routesCountrySI") },
    { "HR", QT_TRID_NOOP("routesCountryHR") }, { "RS", QT_TRID_NOOP("routesCountryRS") },
    { "MD", QT_TRID_NOOP("routesCountryMD") }, { "UA", QT_TRID_NOOP("routesCountryUA") },
    { "GR", QT_TRID_NOOP("routesCountryGR") }, { "US", QT_TRID_NOOP("routesCountryUS") },
    { "CA", QT_TRID_NOOP("routesCountryCA") }, { "MX", QT_TRID_NOOP("routesCountryMX") },
    { "JP", QT_TRID_NOOP("routesCountryJP") }, { "KR", QT_TRID_NOOP("routesCountryKR") },
    { "SG", QT_TRID_NOOP("routesCountrySG") }, { "HK", QT_TRID_NOOP("routesCountryHK") },
    { "TW", QT_TRID_NOOP("routesCountryTW") }, { "TH", QT_TRID_NOOP("routesCountryTH") },
    { "VN", QT_TRID_NOOP("routesCountryVN") }, { "ID", QT_TRID_NOOP("routesCountryID") },
    { "PH", QT_TRID_NOOP("routesCountryPH") }, { "MY", QT_TRID_NOOP("routesCountryMY") },
    { "IN", QT_TRID_NOOP("routesCountryIN") }, { "AU", QT_TRID_NOOP("routesCountryAU") },
    { "NZ", QT_TRID_NOOP("routesCountryNZ") }, { "AE", QT_TRID_NOOP("routesCountryAE") },
    { "SA", QT_TRID_NOOP("routesCountrySA") }, { "TR", QT_TRID_NOOP("routesCountryTR") },
    { "IL", QT_TRID_NOOP("routesCountryIL") }, { "EG", QT_TRID_NOOP("routesCountryEG") },
    { "IR", QT_TRID_NOOP("routesCountryIR") }, { "BR", QT_TRID_NOOP("routesCountryBR") },
    { "AR", QT_TRID_NOOP("routesCountryAR") }, { "CL", QT_TRID_NOOP("routesCountryCL") },
    { "CO", QT_TRID_NOOP("routesCountryCO") }, { "ZA", QT_TRID_NOOP("routesCountryZA") },
    { "RU", QT_TRID_NOOP("routesCountryRU") }, { "BY", QT_TRID_NOOP("routesCountryBY") },
    { "KZ", QT_TRID_NOOP("routesCountryKZ") }, { "AM", QT_TRID_NOOP("routesCountryAM") },
    { "GE", QT_TRID_NOOP("routesCountryGE") }, { "AZ", QT_TRID_NOOP("routesCountryAZ") },
    { "IS", QT_TRID_NOOP("routesCountryIS") }, { "MT", QT_TRID_NOOP("routesCountryMT") },
    { "CY", QT_TRID_NOOP("routesCountryCY") }, { "AL", QT_TRID_NOOP("routesCountryAL") },
    { "MK", QT_TRID_NOOP("routesCountryMK") }, { "BA", QT_TRID_NOOP("routesCountryBA") },
    { "ME", QT_TRID_NOOP("routesCountryME") }, { "AD", QT_TRID_NOOP("routesCountryAD") },
    { "LI", QT_TRID_NOOP("routesCountryLI") }, { "MC", QT_TRID_NOOP("routesCountryMC") },
    { "UZ", QT_TRID_NOOP("routesCountryUZ") }, { "KG", QT_TRID_NOOP("routesCountryKG") },
    { "MN", QT_TRID_NOOP("routesCountryMN") }, { "KH", QT_TRID_NOOP("routesCountryKH") },
    { "LA", QT_TRID_NOOP("routesCountryLA") }, { "MM", QT_TRID_NOOP("routesCountryMM") },
    { "BD", QT_TRID_NOOP("routesCountryBD") }, { "PK", QT_TRID_NOOP("routesCountryPK") },
    { "LK", QT_TRID_NOOP("routesCountryLK") }, { "NP", QT_TRID_NOOP("routesCountryNP") },
    { "MO", QT_TRID_NOOP("routesCountryMO") }, { "BN", QT_TRID_NOOP("routesCountryBN") },
    { "QA", QT_TRID_NOOP("routesCountryQA") }, { "KW", QT_TRID_NOOP("routesCountryKW") },
    { "BH", QT_TRID_NOOP("routesCountryBH") }, { "OM", QT_TRID_NOOP("routesCountryOM") },
    { "JO", QT_TRID_NOOP("routesCountryJO") }, { "LB", QT_TRID_NOOP("routesCountryLB") },
    { "MA", QT_TRID_NOOP("routesCountryMA") }, { "TN", QT_TRID_NOOP("routesCountryTN") },
    { "DZ", QT_TRID_NOOP("routesCountryDZ") }, { "NG", QT_TRID_NOOP("routesCountryNG") },
    { "KE", QT_TRID_NOOP("routesCountryKE") }, { "GH", QT_TRID_NOOP("routesCountryGH") },
    { "PE", QT_TRID_NOOP("routesCountryPE") }, { "UY", QT_TRID_NOOP("routesCountryUY") },
    { "VE", QT_TRID_NOOP("routesCountryVE") }, { "EC", QT_TRID_NOOP("routesCountryEC") },
    { "BO", QT_TRID_NOOP("routesCountryBO") }, { "PY", QT_TRID_NOOP("routesCountryPY") },
    { "CR", QT_TRID_NOOP("routesCountryCR") }, { "PA", QT_TRID_NOOP("routesCountryPA") },
    { "PR", QT_TRID_NOOP("routesCountryPR") }, { "GT", QT_TRID_NOOP("routesCountryGT") },
    { "DO", QT_TRID_NOOP("routesCountryDO") }, { "JM", QT_TRID_NOOP("routesCountryJM") },
    { "BS", QT_TRID_NOOP("routesCountryBS") },
};

} // namespace

// Searches the table by upper-case code, so "de" and "DE" give the same name; a code that is not
// in it, such as "xx", comes back as "XX".
QString LocationCountryList::countryDisplayName(const QString &code)
{
    const QString upper = code.toUpper();
    const auto *found
        = std::find_if(std::begin(kCountryNames), std::end(kCountryNames),
                       [&](const CountryName &country) { return upper == QLatin1String(country.code); });
    if (found == std::end(kCountryNames)) {
        return upper;
    }
    // qtTrId() returns the id itself when no loaded translation has it. Without the comparison the
    // view would show "routesCountryDE" where "DE" is wanted.
    const QString name = qtTrId(found->textId);
    return name.isEmpty() || name == QLatin1String(found->textId) ? upper : name;
}

std::optional<int>
LocationCountryList::bestPing(const LocationCountry &country,
                              const std::function<std::optional<int>(const QString &)> &ping)
{
    std::optional<int> best;
    for (const LocationCity &city : country.cities) {
        for (const LocationServer &server : city.servers) {
            const std::optional<int> ms = ping(server.id);
            // A failed test is stored as -1 and must not win as the smallest value: pings of -1,
            // 80 and 45 give 45, while -1 alone gives no value, which BestPingRole reports as -1.
            if (ms && *ms >= 0 && (!best || *ms < *best)) {
                best = ms;
            }
        }
    }
    return best;
}

QVariant LocationCountryList::value(const LocationCountryRow &row, int role) const
{
    const LocationCountry &country = row.country;
    // Compared without case, because the selection and the catalogue's own code may be written
    // differently. With nothing selected the text is empty and equals no real code.
    const auto chosen
        = [&] { return m_context.selectedCountry().compare(country.code, Qt::CaseInsensitive) == 0; };
    switch (role) {
    case CodeRole:
        return row.code;
    case Qt::DisplayRole:
    case NameRole:
        return countryDisplayName(country.code);
    case NodeCountRole:
        return country.nodeCount;
    case BestScoreRole:
        return country.bestScore;
    case BestPingRole:
        return bestPing(country, m_context.ping).value_or(-1);
    case SelectedRole:
        return chosen() && m_context.selectedServer().isEmpty();
    case HighlightedRole:
        return chosen();
    case ExpandableRole:
        return m_context.paid() && row.serverCount > 1;
    case ExpandedRole:
        return m_context.expanded(row.code);
    case ShownServersRole:
        // The test of ExpandableRole plus the expansion itself: a country left expanded shows no
        // servers once the plan is no longer paid or a single server remains. If the test passes,
        // control falls into ServersRole, which builds the list.
        if (!(m_context.paid() && row.serverCount > 1 && m_context.expanded(row.code))) {
            return QVariantList();
        }
        [[fallthrough]];
    case ServersRole: {
        const QString code = row.code;
        // Stays empty when another country is chosen, so that no server of this one is marked as
        // selected.
        const QString chosenServer = chosen() ? m_context.selectedServer() : QString();
        QVariantList rows;
        rows.reserve(row.serverCount);
        for (const LocationCity &city : country.cities) {
            for (const LocationServer &server : city.servers) {
                // Upper-cased to be comparable with the row's code. In country "CH" a jurisdiction
                // of "ch", or none, shows the city alone; "us" shows the city together with "US".
                const QString jurisdiction = server.jurisdiction.toUpper();
                const QString place = !jurisdiction.isEmpty() && jurisdiction != code
                    //: A server's place: the city and the country whose law applies to it.
                    ? qtTrId("routesServerPlaceLaw").arg(city.name, jurisdiction)
                    : city.name;
                // hasPing separates a failed test from one not made: a stored -1 gives hasPing
                // true and ping -1, a missing entry gives false and -1.
                const std::optional<int> ping = m_context.ping(server.id);
                rows.append(QVariantMap {
                    { QStringLiteral("id"), server.id },
                    { QStringLiteral("label"),
                      server.hostname.isEmpty() ? server.host.section(QLatin1Char(':'), 0, 0)
                                                : server.hostname },
                    { QStringLiteral("place"), place },
                    { QStringLiteral("score"), server.score },
                    { QStringLiteral("hasPing"), ping.has_value() },
                    { QStringLiteral("ping"), ping.value_or(-1) },
                    { QStringLiteral("selected"), !chosenServer.isEmpty() && chosenServer == server.id },
                });
            }
        }
        return rows;
    }
    default:
        return {};
    }
}

void LocationCountryList::setCountries(QList<LocationCountry> countries)
{
    // The sort has to be stable, or countries of equal score could change places at a refresh: A
    // 70, B 90, C 70 becomes B, A, C.
    std::stable_sort(
        countries.begin(), countries.end(),
        [](const LocationCountry &a, const LocationCountry &b) { return a.bestScore > b.bestScore; });
    QList<LocationCountryRow> rows;
    rows.reserve(countries.size());
    for (LocationCountry &country : countries) {
        int servers = 0;
        for (const LocationCity &city : country.cities) {
            servers += int(city.servers.size());
        }
        // Taken before the country is moved into its row, since a moved-from code can no longer be
        // relied on. The servers are counted first for the same reason.
        const QString code = country.code.toUpper();
        rows.append({ std::move(country), code, servers });
    }
    // The cached texts describe the countries being replaced. They are dropped before setRows(),
    // because changing rows can already make the filter call matches().
    m_searchKeys.clear();
    setRows(rows);
}

// Both the query and the names must go through here, or they do not meet: "Saint-Étienne" and
// "saint etienne" both become "saintetienne". Case is folded character by character, so "ß" stays
// "ß" and is not found by "ss".
QString LocationCountryList::foldForSearch(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // ASCII needs no decomposition, so this path avoids building a string per character, which
        // the code below does.
        if (u < 0x80) {
            if (u != ' ' && u != '-') {
                out.append(u >= 'A' && u <= 'Z' ? QChar(u + 0x20) : c);
            }
            continue;
        }
        // This has to come before the decomposition, which would split the letter into и and a
        // breve and then drop the breve, making "й" and "и" equal in searches.
        if (u == 0x0419 || u == 0x0439) { // Й, й: a letter of its own, not an и with a mark
            out.append(QChar(0x0439));
            continue;
        }
        // Decomposing turns "é" into "e" and a combining accent, which is then dropped. A no-break
        // space becomes a plain space and is dropped by its category too.
        for (const QChar d : QString(c).normalized(QString::NormalizationForm_KD)) {
            // `continue` goes on to the next decomposed character and so drops this one; `break`
            // leaves only the switch, and the character is appended below.
            switch (d.category()) {
            case QChar::Mark_NonSpacing:
            case QChar::Mark_SpacingCombining:
            case QChar::Mark_Enclosing:
            case QChar::Other_Format: // zero-width joiners, direction marks
            case QChar::Separator_Space:
            case QChar::Punctuation_Dash:
                continue;
            default:
                break;
            }
            // Tested after decomposition, so that presentation forms are covered as well: U+FEF3
            // becomes U+064A and then U+06CC.
            const char16_t v = d.unicode();
            if (v == 0x064A || v == 0x0649) { // Arabic yeh and alef maksura: the Persian yeh
                out.append(QChar(0x06CC));
            } else if (v == 0x0643) { // Arabic kaf: the Persian keheh
                out.append(QChar(0x06A9));
            } else {
                out.append(d.toCaseFolded());
            }
        }
    }
    return out;
}

// Tries the code and the country's name before the longer text of cities and servers. The code
// must equal the whole query, while a name need only contain it: "de" finds DE by its code and
// also a country shown as "Sweden", but "d" matches no two-letter code. A row out of range matches
// nothing.
bool LocationCountryList::matches(int row, const QString &foldedQuery) const
{
    if (row < 0 || row >= count()) {
        return false;
    }
    const LocationCountryRow &listed = rows().at(row);
    const LocationCountry &country = listed.country;
    if (foldedQuery == foldForSearch(country.code)
        || foldForSearch(countryDisplayName(country.code)).contains(foldedQuery)) {
        return true;
    }
    // The country's name is kept out of the cached text because it changes with the interface
    // language, whereas this cache is cleared only by setCountries().
    auto key = m_searchKeys.find(listed.code);
    if (key == m_searchKeys.end()) {
        QString text;
        for (const LocationCity &city : country.cities) {
            // The line feed stops a query from matching across two neighbouring names: without it
            // "lolo" would be found in "oslo" followed by "lodz".
            text += foldForSearch(city.name) + QLatin1Char('\n');
            for (const LocationServer &server : city.servers) {
                text += foldForSearch(server.hostname.isEmpty() ? server.host.section(QLatin1Char(':'), 0, 0)
                                                                : server.hostname)
                    + QLatin1Char('\n') + foldForSearch(server.id) + QLatin1Char('\n');
            }
        }
        key = m_searchKeys.insert(listed.code, text);
    }
    return key->contains(foldedQuery);
}

// Makes the views read the given roles again; nothing is stored here. A code that is not listed is
// ignored, as when a ping ends after its country has left the list.
void LocationCountryList::refreshRow(const QString &code, const QList<int> &roles)
{
    const int row = rowOf(code);
    if (row >= 0) {
        Q_EMIT dataChanged(index(row), index(row), roles);
    }
}

void LocationCountryList::refreshAll(const QList<int> &roles)
{
    // An empty list has no first or last row to name in the signal.
    if (count() > 0) {
        Q_EMIT dataChanged(index(0), index(count() - 1), roles);
    }
}

} // namespace quorvi
