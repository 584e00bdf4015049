#include "policy/personal_rules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace quorvi {

namespace personalrules {

std::optional<QString> normaliseDomain(const QString &typed)
{
    QString domain = typed.trimmed().toLower();
    if (domain.contains(QLatin1String("://"))) {
        domain = QUrl(domain).host();
    } else {
        // A host with a path, a query or a fragment but no scheme ("example.com/news").
        const qsizetype end = domain.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
        if (end >= 0) {
            domain.truncate(end);
        }
    }
    if (domain.startsWith(QLatin1String("*."))) {
        domain.remove(0, 2);
    } else if (domain.startsWith(QLatin1Char('.'))) {
        domain.remove(0, 1);
    }
    if (domain.endsWith(QLatin1Char('.'))) {
        domain.chop(1);
    }
    if (domain.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray ace = QUrl::toAce(domain, QUrl::AceTransitionalProcessing);
    if (ace.isEmpty() || ace.size() > 253) {
        return std::nullopt;
    }
    static const QRegularExpression label(QStringLiteral("^[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?$"));
    const QStringList labels = QString::fromLatin1(ace).split(QLatin1Char('.'));
    for (const QString &part : labels) {
        if (!label.match(part).hasMatch()) {
            return std::nullopt;
        }
    }
    return QString::fromLatin1(ace);
}

QStringList toLocalList(const QList<PersonalRule> &rules)
{
    QStringList out;
    for (const PersonalRule &rule : rules) {
        const QJsonObject object { { QStringLiteral("domain"), rule.domain },
                                   { QStringLiteral("action"), rule.action } };
        out.append(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    }
    return out;
}

QList<PersonalRule> fromLocalList(const QStringList &texts)
{
    QList<PersonalRule> out;
    for (const QString &text : texts) {
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
        if (!document.isObject()) {
            continue;
        }
        const QJsonObject object = document.object();
        PersonalRule rule;
        rule.domain = object.value(QLatin1String("domain")).toString();
        rule.action = object.value(QLatin1String("action")).toString(QStringLiteral("bypass"));
        out.append(rule);
    }
    return out;
}

QJsonArray toOverlay(const QList<PersonalRule> &rules)
{
    QJsonArray out;
    for (const PersonalRule &rule : rules) {
        out.append(QJsonObject { { QStringLiteral("type"), QStringLiteral("domain_suffix") },
                                 { QStringLiteral("value"), rule.domain },
                                 { QStringLiteral("action"), rule.action } });
    }
    return out;
}

QList<PersonalRule> fromOverlay(const QJsonArray &overlay)
{
    QList<PersonalRule> out;
    for (const QJsonValue &item : overlay) {
        if (!item.isObject()) {
            continue;
        }
        const QJsonObject object = item.toObject();
        PersonalRule rule;
        rule.domain = object.value(QLatin1String("value")).toString().trimmed();
        rule.action = object.value(QLatin1String("action")).toString(QStringLiteral("bypass"));
        if (!rule.domain.isEmpty()) {
            out.append(rule);
        }
    }
    return out;
}

} // namespace personalrules

int PersonalRuleList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rules.size());
}

QVariant PersonalRuleList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const PersonalRule &rule = m_rules.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case DomainRole:
        return rule.domain;
    case ActionRole:
        return rule.action;
    default:
        return {};
    }
}

QHash<int, QByteArray> PersonalRuleList::roleNames() const
{
    return { { DomainRole, "domain" }, { ActionRole, "ruleAction" } };
}

void PersonalRuleList::setRules(const QList<PersonalRule> &incoming)
{
    // One row per domain: the first rule of a domain counts.
    QList<PersonalRule> rules;
    QSet<QString> seen;
    for (const PersonalRule &rule : incoming) {
        if (!seen.contains(rule.domain)) {
            seen.insert(rule.domain);
            rules.append(rule);
        }
    }
    if (rules == m_rules) {
        return;
    }
    const int before = count();
    const auto indexOf = [](const QList<PersonalRule> &list, const QString &domain) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i).domain == domain) {
                return i;
            }
        }
        return qsizetype(-1);
    };
    // Remove the rows whose domain is gone (from the end, so that rows keep their numbers).
    for (qsizetype row = m_rules.size() - 1; row >= 0; --row) {
        if (indexOf(rules, m_rules.at(row).domain) < 0) {
            beginRemoveRows({}, int(row), int(row));
            m_rules.removeAt(row);
            endRemoveRows();
        }
    }
    // Walk the new order: move or insert each domain into its place, update its action.
    for (qsizetype row = 0; row < rules.size(); ++row) {
        const PersonalRule &wanted = rules.at(row);
        const qsizetype at = indexOf(m_rules, wanted.domain);
        if (at < 0) {
            beginInsertRows({}, int(row), int(row));
            m_rules.insert(row, wanted);
            endInsertRows();
            continue;
        }
        if (at != row) {
            beginMoveRows({}, int(at), int(at), {}, int(row));
            m_rules.move(at, row);
            endMoveRows();
        }
        if (m_rules.at(row).action != wanted.action) {
            m_rules[row].action = wanted.action;
            const QModelIndex changed = index(int(row));
            Q_EMIT dataChanged(changed, changed, { ActionRole });
        }
    }
    if (count() != before) {
        Q_EMIT countChanged();
    }
}

} // namespace quorvi
