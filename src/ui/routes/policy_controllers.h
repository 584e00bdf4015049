#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace quorvi {

class PolicyProvider;
class SplitTunnelProvider;
class TunnelProvider;

// The policies view of the routes tab: category switches (failures are not shown here), and the
// domains sent straight past the tunnel (the split-tunnel list), added, edited and removed through
// the direct-domain dialog. A change reconnects a running tunnel so that it takes effect.
class PoliciesController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PoliciesController(QObject *parent = nullptr);
    PoliciesController(PolicyProvider *policy, SplitTunnelProvider *splitTunnel, TunnelProvider *tunnel,
                       QObject *parent = nullptr);

    // The icon of a category by its code (Material Icons names).
    Q_INVOKABLE static QString categoryIcon(const QString &code);

    // The view's first frame: the status is read once.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void setCategoryEnabled(const QString &code, bool enabled);
    // The dialog's result; `replace` is the domain being edited ("" for a new one). False (and a
    // notice) when the text is not a domain name; an empty text changes nothing.
    Q_INVOKABLE bool saveDirectDomain(const QString &text, const QString &replace);
    Q_INVOKABLE void removeDirectDomain(const QString &domain);

    QCoro::Task<> applyBypass();

Q_SIGNALS:
    void notice(const QString &text);
    // A notice that is shown only briefly.
    void briefNotice(const QString &text);
    void applied(); // a change has been applied (tests)

private:
    QPointer<PolicyProvider> m_policy;
    QPointer<SplitTunnelProvider> m_splitTunnel;
    QPointer<TunnelProvider> m_tunnel;
};

// The routing-rules screen: while it lives the policy is polled every five seconds (and it is not
// polled after it closed); categories are switched and overrides cleared with their failures
// shown; personal rules are added and removed with the outcome told in a notice.
class RoutingRulesController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The status's active rules plus the personal rules. QML sees it as a number (double holds every
    // count exactly up to 2^53; QML has no 64-bit integer type).
    Q_PROPERTY(double ruleTotal READ ruleTotal NOTIFY ruleTotalChanged)

public:
    explicit RoutingRulesController(QObject *parent = nullptr);
    explicit RoutingRulesController(PolicyProvider *policy, QObject *parent = nullptr);
    ~RoutingRulesController() override;

    qint64 ruleTotal() const;

    Q_INVOKABLE void refresh(bool forceRemote);
    Q_INVOKABLE void setCategoryEnabled(const QString &code, bool enabled);
    Q_INVOKABLE void clearOverride(const QString &code);
    Q_INVOKABLE void addRule(const QString &domain, const QString &action);
    Q_INVOKABLE void removeRule(const QString &domain);

    QCoro::Task<> add(QString domain, QString action);
    QCoro::Task<> toggle(QString code, bool enabled);

Q_SIGNALS:
    void ruleTotalChanged();
    void notice(const QString &text);
    // The rule is kept: the field may be cleared.
    void ruleAdded();
    void done(); // an operation finished (tests)

private:
    QPointer<PolicyProvider> m_policy;
};

} // namespace quorvi
