// The in-memory traffic policy: a fixed bundle of categories with per-category user overrides, and
// the user's own domain rules (the overlay). Not thread-safe; the engine guards it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvi::devkit {

class Policy
{
public:
    Policy();

    // The status object; "active" follows whether a tunnel runs.
    std::string statusJson(bool tunnelRunning) const;

    // A new revision of the bundle (the data itself does not change here).
    void refresh() { ++m_bundleRevision; }

    // "" or an error text.
    std::string setCategoryEnabled(std::string_view code, bool enabled);
    std::string clearCategoryOverride(std::string_view code);
    std::string setOverlay(bool disabled, std::string_view overlayJson);

    std::int64_t activeRuleCount() const;

private:
    struct Category
    {
        std::string code;
        std::string name;
        std::string description;
        std::string defaultAction;
        bool serverEnabled = false;
        std::optional<bool> userOverride;
        std::string actionOverride;
        std::int64_t ruleCount = 0;

        bool enabled() const { return userOverride.value_or(serverEnabled); }
    };

    struct OverlayItem
    {
        std::string value;
        std::string action;
    };

    Category *find(std::string_view code);

    std::vector<Category> m_categories;
    std::vector<OverlayItem> m_overlay;
    bool m_overlayDisabled = false;
    std::int64_t m_bundleRevision = 1;
};

} // namespace quorvi::devkit
