#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

// One category of the engine's policy bundle.
struct PolicyCategory
{
    QString code;
    QString name;
    QString description;
    QString defaultAction = QStringLiteral("tunnel");
    bool serverEnabled = false;
    std::optional<bool> userOverride;
    QString actionOverride;
    qint64 ruleCount = 0;

    // The user's override when there is one, else what the bundle says.
    bool enabled() const { return userOverride.value_or(serverEnabled); }
    bool hasOverride() const { return userOverride.has_value(); }
    QString effectiveAction() const { return actionOverride.isEmpty() ? defaultAction : actionOverride; }

    bool operator==(const PolicyCategory &) const = default;
};

// The engine's policy status.
struct PolicyStatus
{
    bool active = false;
    // Why it is not active: "not_started", "no_url", "parse_error" (set by the client) or another.
    QString reason;
    qint64 bundleRevision = 0;
    qint64 activeRuleCount = 0;
    QList<PolicyCategory> categories;

    // The status of a text that could not be read.
    static PolicyStatus parseError();

    // Decodes the engine's status text. Anything but a JSON object whose members have their types
    // fails with the reason in `error`.
    static std::optional<PolicyStatus> decode(const QString &text, QString *error);

    bool operator==(const PolicyStatus &) const = default;
};

// The three words of a traffic rule.
bool isPolicyAction(const QString &action);

} // namespace quorvi
