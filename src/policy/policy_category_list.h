#pragma once

#include "policy/policy_status.h"

#include <QAbstractListModel>

namespace quorvi {

// The categories of the policy bundle as a list model, keyed by category code, in the engine's
// order. A poll that brings the same categories changes nothing; a changed switch updates its row.
class PolicyCategoryList : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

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

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_categories.size()); }
    const QList<PolicyCategory> &categories() const { return m_categories; }
    void setCategories(const QList<PolicyCategory> &categories);

Q_SIGNALS:
    void countChanged();

private:
    QList<PolicyCategory> m_categories;
};

} // namespace quorvi
