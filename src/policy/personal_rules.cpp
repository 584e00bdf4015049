/*
 * Turns typed domains into one canonical form, converts personal rules to and from their two JSON
 * shapes, and backs the list model that shows them. The local shape is a list of texts with one
 * object each; the overlay shape is a single array whose entries carry a type as well. Both
 * readers skip entries they cannot use instead of failing, so one damaged entry does not cost the
 * user the others.
 */
#include "policy/personal_rules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace quorvi {

namespace personalrules {

// The order of the steps matters: the host is cut out before the dots are trimmed, and the length
// is checked on the ASCII form. For example "*.Example.com./news" becomes "*.example.com./news",
// then "*.example.com.", then "example.com.", and ends as "example.com".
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
    // Also reached when a pasted address has no readable host, since QUrl then gives an empty one.
    if (domain.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray ace = QUrl::toAce(domain, QUrl::AceTransitionalProcessing);
    if (ace.isEmpty() || ace.size() > 253) {
        return std::nullopt;
    }
    // One character, up to 61 in the middle and one at the end make the limit of 63; the optional
    // group lets a single character pass. An empty label, as in "a..b", does not match.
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
        // The default is for a missing action; an action that is present is taken as it stands,
        // not checked here.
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

PersonalRuleList::PersonalRuleList(QObject *parent)
    : KeyedListModel([](const PersonalRule &r) { return r.domain; },
                     { { Qt::DisplayRole, {}, [](const PersonalRule &r) { return r.domain; } },
                       { DomainRole, "domain", [](const PersonalRule &r) { return r.domain; } },
                       { ActionRole, "ruleAction", [](const PersonalRule &r) { return r.action; } } },
                     parent)
{
    quietUnchangedRows();
}

void PersonalRuleList::setRules(const QList<PersonalRule> &incoming)
{
    // One row per domain: the first rule of a domain counts.
    QList<PersonalRule> rules;
    // The domain is the row key of the model, so it must not occur twice. Given example.com
    // bypass, example.org block and example.com block, the rows are example.com bypass and
    // example.org block.
    QSet<QString> seen;
    for (const PersonalRule &rule : incoming) {
        if (!seen.contains(rule.domain)) {
            seen.insert(rule.domain);
            rules.append(rule);
        }
    }
    setRows(rules);
}

} // namespace quorvi
