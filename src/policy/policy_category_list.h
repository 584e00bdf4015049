#pragma once

#include "core/keyed_list_model.h"
#include "policy/policy_status.h"

namespace quorvi {

// The categories of the policy bundle as a list model, keyed by category code, in the engine's
// order. A poll that brings the same categories changes nothing; a changed switch updates its row.
class PolicyCategoryList : public QUORVI_KEYED_LIST_MODEL(PolicyCategory)
{
    Q_OBJECT

public:
    enum Role {
        CodeRole = Qt::UserRole + 1,
        NameRole, // the name, or the code when the name is empty
        DescriptionRole,
        DefaultActionRole,
        EffectiveActionRole,
        EnabledRole, // the user's override when present, else the bundle's
        HasOverrideRole,
        RuleCountRole,
    };

    explicit PolicyCategoryList(QObject *parent = nullptr);

    const QList<PolicyCategory> &categories() const { return rows(); }
    void setCategories(const QList<PolicyCategory> &categories) { setRows(categories); }
};

} // namespace quorvi
