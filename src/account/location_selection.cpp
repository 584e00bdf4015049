/*
 * Converts a location selection to and from JSON by looping over one table of keys and member
 * pointers, so that both directions use the same keys.
 */
#include "account/location_selection.h"

#include "core/json_fields.h"

namespace quorvi {

namespace {

struct Part
{
    const char16_t *key;
    std::optional<QString> LocationSelection::*member;
};

// A part added to the struct needs an entry here, or both directions leave it out.
constexpr Part parts[] = {
    { u"country", &LocationSelection::country },      { u"city", &LocationSelection::city },
    { u"server", &LocationSelection::server },        { u"entry_country", &LocationSelection::entryCountry },
    { u"entry_city", &LocationSelection::entryCity }, { u"entry_server", &LocationSelection::entryServer },
};

} // namespace

QJsonObject LocationSelection::toJson() const
{
    QJsonObject json;
    for (const Part &part : parts) {
        // Tests presence, not content: a country that holds "" is still written.
        if (const std::optional<QString> &value = this->*part.member) {
            json.insert(QStringView(part.key), *value);
        }
    }
    return json;
}

LocationSelection LocationSelection::fromJson(const QJsonObject &json)
{
    const JsonFields fields(json);
    LocationSelection selection;
    for (const Part &part : parts) {
        selection.*part.member = fields.optionalText(QStringView(part.key));
    }
    return selection;
}

} // namespace quorvi
