#pragma once

#include "core/keyed_list_model.h"

#include <QAbstractListModel>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

// One personal domain rule: the domain and its subdomains go "bypass", "tunnel" or "block".
struct PersonalRule
{
    QString domain;
    QString action = QStringLiteral("bypass");

    bool operator==(const PersonalRule &) const = default;
};

namespace personalrules {

// The preferences key of the rules kept on this device (signed out): a text list, one JSON object
// {"domain", "action"} per rule, in order.
inline const QString localKey = QStringLiteral("policy_personal_rules_v1");

// The form a typed domain is kept in: blanks around it removed, lower case, a pasted address
// reduced to its host (scheme, path, query and fragment dropped), a leading "*." or "." and a
// trailing "." dropped (a rule covers the subdomains anyway), international names in their ASCII
// form. None when what is left is not a domain name (labels of letters, digits and hyphens, 1 to 63
// long, not starting or ending with a hyphen, 253 in all). One label is a domain too: a suffix such
// as "local" or "lan" covers every name under it.
std::optional<QString> normaliseDomain(const QString &typed);

QStringList toLocalList(const QList<PersonalRule> &rules);
// Texts that are not JSON objects are skipped; missing members read "" and "bypass".
QList<PersonalRule> fromLocalList(const QStringList &texts);

// The overlay the engine and the account service take: {"type": "domain_suffix", "value", "action"}.
QJsonArray toOverlay(const QList<PersonalRule> &rules);
// Items that are not objects and items without a domain are skipped; "action" missing reads
// "bypass".
QList<PersonalRule> fromOverlay(const QJsonArray &overlay);

} // namespace personalrules

// The personal rules as a list model, keyed by domain.
class PersonalRuleList : public QUORVI_KEYED_LIST_MODEL(PersonalRule)
{
    Q_OBJECT

public:
    enum Role { DomainRole = Qt::UserRole + 1, ActionRole };

    explicit PersonalRuleList(QObject *parent = nullptr);

    const QList<PersonalRule> &rules() const { return this->rows(); }
    // Rows that keep their domain stay; the others are removed or inserted where they belong. One
    // row per domain: the first rule of a domain counts.
    void setRules(const QList<PersonalRule> &rules);
};

} // namespace quorvi
