/*
 * Shows policy categories as rows of a flat list, with the effective action, on state and override
 * flag computed by each category when asked. New data arrives as a whole list: if the codes and
 * their order are unchanged, only the rows that differ are updated, otherwise the model is reset.
 */
#include "policy/policy_category_list.h"

namespace quorvi {

int PolicyCategoryList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_categories.size());
}

QVariant PolicyCategoryList::data(const QModelIndex &index, int role) const
{
    // Guards the at() below, which must not be given a row outside the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const PolicyCategory &c = m_categories.at(index.row());
    switch (role) {
    case CodeRole:
        return c.code;
    case Qt::DisplayRole:
    case NameRole:
        // A category without a name is shown by its code, so its row is never blank while it has
        // one.
        return c.name.isEmpty() ? c.code : c.name;
    case DescriptionRole:
        return c.description;
    case DefaultActionRole:
        return c.defaultAction;
    case EffectiveActionRole:
        return c.effectiveAction();
    case EnabledRole:
        return c.enabled();
    case HasOverrideRole:
        return c.hasOverride();
    case RuleCountRole:
        return c.ruleCount;
    default:
        return {};
    }
}

QHash<int, QByteArray> PolicyCategoryList::roleNames() const
{
    return { { CodeRole, "code" },
             { NameRole, "name" },
             { DescriptionRole, "description" },
             { DefaultActionRole, "defaultAction" },
             { EffectiveActionRole, "effectiveAction" },
             { EnabledRole, "isOn" },
             { HasOverrideRole, "hasOverride" },
             { RuleCountRole, "ruleCount" } };
}

void PolicyCategoryList::setCategories(const QList<PolicyCategory> &categories)
{
    bool sameCodes = categories.size() == m_categories.size();
    // The loop stops at the first different code and is not entered when the sizes differ, so both
    // lists can be read at i.
    for (qsizetype i = 0; sameCodes && i < categories.size(); ++i) {
        sameCodes = categories.at(i).code == m_categories.at(i).code;
    }
    if (sameCodes) {
        for (qsizetype i = 0; i < categories.size(); ++i) {
            if (!(categories.at(i) == m_categories.at(i))) {
                m_categories[i] = categories.at(i);
                const QModelIndex changed = index(int(i));
                // No roles are named, so views read all of them again; one changed field can alter
                // several computed roles.
                Q_EMIT dataChanged(changed, changed);
            }
        }
        return;
    }
    // Another bundle: the rows start afresh.
    beginResetModel();
    m_categories = categories;
    endResetModel();
    Q_EMIT countChanged();
}

} // namespace quorvi
