/*
 * Keeps a table of traffic categories and a list of domain rules in memory, and reports both as
 * one JSON status text. The setters look up or check their input before they change anything, so a
 * failed call returns an error text and leaves the earlier state in place. Rule totals are worked
 * out from the current state on request, so no stored count has to be kept in step with the
 * switches.
 */
#include "policy.h"

#include "json.h"
#include "net.h"

namespace quorvi::devkit {

namespace {

// The match is exact and case-sensitive: "block" passes, "Block" does not.
bool isAction(std::string_view action)
{
    return action == "bypass" || action == "tunnel" || action == "block";
}

// The text of an item's member, or null when it is absent or not a text.
const std::string *text(const json::Value &item, std::string_view key)
{
    // The returned pointer refers into the parsed document, so it must not outlive item.
    const json::Value *member = json::find(item, key);
    return member ? member->get_ptr<const std::string *>() : nullptr;
}

} // namespace

Policy::Policy()
{
    auto category = [](const char *code, const char *name, const char *description, const char *action,
                       bool serverEnabled, std::int64_t rules) {
        Category c;
        c.code = code;
        c.name = name;
        c.description = description;
        c.defaultAction = action;
        c.serverEnabled = serverEnabled;
        c.ruleCount = rules;
        return c;
    };
    // Nothing sets userOverride here, so each category starts out following its server flag. A new
    // policy therefore has 1240 + 860 = 2100 active rules.
    m_categories = {
        category("ads", "Ads", "Advertising networks and ad servers", "block", true, 1240),
        category("trackers", "Trackers", "Analytics and cross-site tracking", "block", true, 860),
        category("streaming", "Streaming", "Video and music streaming", "tunnel", false, 310),
        category("social", "Social networks", "Social networks and messengers", "bypass", false, 175),
    };
}

// Returns a pointer into m_categories, so it stays usable only while that vector is not changed;
// an unknown code gives null.
Policy::Category *Policy::find(std::string_view code)
{
    for (Category &c : m_categories) {
        if (c.code == code)
            return &c;
    }
    return nullptr;
}

std::int64_t Policy::activeRuleCount() const
{
    std::int64_t count = 0;
    for (const Category &c : m_categories) {
        if (c.enabled())
            count += c.ruleCount;
    }
    // A disabled overlay keeps its rules but adds nothing. With the starting categories and two
    // overlay rules the result is 2102, or 2100 once disabled.
    if (!m_overlayDisabled)
        count += static_cast<std::int64_t>(m_overlay.size());
    return count;
}

std::string Policy::statusJson(bool tunnelRunning) const
{
    using json::quote;
    std::string out = "{\"active\":";
    out += tunnelRunning ? "true" : "false";
    out += ",\"reason\":" + quote(tunnelRunning ? "" : "not_started");
    out += ",\"bundle_rev\":" + std::to_string(m_bundleRevision);
    out += ",\"active_rule_count\":" + std::to_string(activeRuleCount());
    out += ",\"categories\":[";
    bool first = true;
    for (const Category &c : m_categories) {
        if (!first)
            out += ',';
        first = false;
        out += "{\"code\":" + quote(c.code);
        out += ",\"name\":" + quote(c.name);
        out += ",\"description\":" + quote(c.description);
        out += ",\"default_action\":" + quote(c.defaultAction);
        out += ",\"server_enabled\":";
        out += c.serverEnabled ? "true" : "false";
        // The member is left out when the user has made no choice, which lets a reader tell that
        // apart from an explicit false.
        if (c.userOverride)
            out += std::string(",\"user_override\":") + (*c.userOverride ? "true" : "false");
        out += ",\"action_override\":" + quote(c.actionOverride);
        out += ",\"rule_count\":" + std::to_string(c.ruleCount) + "}";
    }
    out += "],\"overlay_disabled\":";
    out += m_overlayDisabled ? "true" : "false";
    // Counts stored rules even while the overlay is disabled, so it can exceed the overlay's share
    // of active_rule_count.
    out += ",\"overlay_rule_count\":" + std::to_string(m_overlay.size()) + "}";
    return out;
}

std::string Policy::setCategoryEnabled(std::string_view code, bool enabled)
{
    Category *c = find(code);
    if (!c)
        return "unknown policy category \"" + std::string(code) + "\"";
    // The choice is stored even when it equals the server flag, and it holds until it is cleared.
    c->userOverride = enabled;
    return {};
}

std::string Policy::clearCategoryOverride(std::string_view code)
{
    Category *c = find(code);
    if (!c)
        return "unknown policy category \"" + std::string(code) + "\"";
    c->userOverride.reset();
    return {};
}

std::string Policy::setOverlay(bool disabled, std::string_view overlayJson)
{
    // Rules are gathered here first and replace the old ones after the last item has passed, so
    // one bad item discards the whole new list.
    std::vector<OverlayItem> items;
    // No overlay text at all means no rules.
    if (overlayJson.find_first_not_of(" \t\r\n") != std::string_view::npos) {
        std::string error;
        const std::optional<json::Value> parsed = json::parse(overlayJson, &error);
        if (!parsed)
            return "invalid policy overlay: " + error;
        if (!parsed->is_array())
            return "invalid policy overlay: expected a JSON array";
        for (std::size_t i = 0; i < parsed->size(); ++i) {
            const json::Value &item = (*parsed)[i];
            const std::string where = "invalid policy overlay: item " + std::to_string(i + 1) + ": ";
            if (!item.is_object())
                return where + "expected an object";
            const auto *type = text(item, "type");
            const auto *value = text(item, "value");
            const auto *action = text(item, "action");
            if (!type || *type != "domain_suffix")
                return where + "\"type\" must be \"domain_suffix\"";
            if (!value)
                return where + "\"value\" must be a domain";
            // The leading dot is dropped for the check alone: ".example.com" is tested as
            // "example.com" but stored as written.
            std::string_view domain = *value;
            if (!domain.empty() && domain.front() == '.')
                domain.remove_prefix(1);
            if (!net::isValidHost(domain))
                return where + "\"value\" must be a domain";
            if (!action || !isAction(*action))
                return where + "\"action\" must be \"bypass\", \"tunnel\" or \"block\"";
            items.push_back({ *value, *action });
        }
    }
    m_overlay = std::move(items);
    m_overlayDisabled = disabled;
    return {};
}

} // namespace quorvi::devkit
