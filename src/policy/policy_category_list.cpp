/*
 * Describes to the keyed list model how a policy category becomes a row: its code is the key, and
 * each role has a small function that reads or computes its value from the category.
 */
#include "policy/policy_category_list.h"

namespace quorvi {

namespace {
// Serves both the display role and the name role, so a category with code "ads" and no name shows
// as "ads" in either.
QVariant nameOf(const PolicyCategory &c)
{
    return c.name.isEmpty() ? c.code : c.name;
}
} // namespace

PolicyCategoryList::PolicyCategoryList(QObject *parent)
    : KeyedListModel(
        [](const PolicyCategory &c) { return c.code; },
        { { CodeRole, "code", [](const PolicyCategory &c) { return c.code; } },
          { Qt::DisplayRole, {}, nameOf },
          { NameRole, "name", nameOf },
          { DescriptionRole, "description", [](const PolicyCategory &c) { return c.description; } },
          { DefaultActionRole, "defaultAction", [](const PolicyCategory &c) { return c.defaultAction; } },
          { EffectiveActionRole, "effectiveAction",
            [](const PolicyCategory &c) { return c.effectiveAction(); } },
          { EnabledRole, "isOn", [](const PolicyCategory &c) { return c.enabled(); } },
          { HasOverrideRole, "hasOverride", [](const PolicyCategory &c) { return c.hasOverride(); } },
          { RuleCountRole, "ruleCount", [](const PolicyCategory &c) { return c.ruleCount; } } },
        parent)
{
    quietUnchangedRows();
}

} // namespace quorvi
