/*
 * Carries policy edits from two screens to the providers and reports the outcome through signals.
 * PoliciesController checks a direct domain, changes the split-tunnel list and then has
 * applyBypass restart a running tunnel. RoutingRulesController keeps the policy polled during its
 * lifetime and turns the results of toggles and personal rules into notices. Provider calls are
 * coroutines, and those that go on after an await hold QPointer copies, because the screen or the
 * provider can be destroyed meanwhile.
 */
#include "ui/routes/policy_controllers.h"

#include "core/async.h"
#include "core/errors.h"
#include "core/log.h"
#include "policy/personal_rules.h"
#include "policy/policy_provider.h"
#include "tunnel/split_tunnel_provider.h"
#include "tunnel/tunnel_provider.h"
#include "ui/model_registry.h"

namespace quorvi {

namespace {
const Log log(lcUi, u"RoutesScreen: ");

using State = TunnelProvider::State;

} // namespace

// ---- policies view ----------------------------------------------------------------------------------

PoliciesController::PoliciesController(QObject *parent)
    : PoliciesController(ModelRegistry::instance().get<PolicyProvider>(),
                         ModelRegistry::instance().get<SplitTunnelProvider>(),
                         ModelRegistry::instance().get<TunnelProvider>(), parent)
{
}

PoliciesController::PoliciesController(PolicyProvider *policy, SplitTunnelProvider *splitTunnel,
                                       TunnelProvider *tunnel, QObject *parent)
    : QObject(parent)
    , m_policy(policy)
    , m_splitTunnel(splitTunnel)
    , m_tunnel(tunnel)
{
}

// Matches fragments anywhere in the lower-cased code, and the first hit wins, so the order of the
// tests matters: "streaming_ads" contains both "stream" and "ad" and gets "play_circle". An
// unmatched code falls through to "tune".
QString PoliciesController::categoryIcon(const QString &code)
{
    const QString c = code.toLower();
    if (c.contains(QLatin1String("ai")) || c.contains(QLatin1String("agent"))) {
        return QStringLiteral("memory");
    }
    if (c.contains(QLatin1String("stream")) || c.contains(QLatin1String("media"))) {
        return QStringLiteral("play_circle");
    }
    if (c.contains(QLatin1String("ad")) || c.contains(QLatin1String("track"))) {
        return QStringLiteral("block");
    }
    if (c.contains(QLatin1String("bank")) || c.contains(QLatin1String("gov"))
        || c.contains(QLatin1String("sens"))) {
        return QStringLiteral("shield");
    }
    return QStringLiteral("tune");
}

void PoliciesController::shown()
{
    if (m_policy) {
        detach(m_policy->refresh(), log, QStringLiteral("failed: "));
    }
}

// The lambda takes its values as parameters instead of capturing them: parameters are copied into
// the coroutine frame, while captures would vanish with the temporary lambda at the end of the
// statement.
void PoliciesController::setCategoryEnabled(const QString &code, bool enabled)
{
    if (!m_policy) {
        return;
    }
    // Failures are told on the routing-rules screen, not here.
    [](QPointer<PolicyProvider> policy, QString code, bool enabled) -> QCoro::Task<> {
        co_await policy->setCategoryEnabled(code, enabled);
    }(m_policy, code, enabled);
}

// Runs every check before it touches the list, so a refused edit leaves the old domain in place.
// Without a split-tunnel provider it returns true and does nothing.
bool PoliciesController::saveDirectDomain(const QString &text, const QString &replace)
{
    if (!m_splitTunnel) {
        return true;
    }
    if (text.trimmed().isEmpty()) {
        Q_EMIT notice(qtTrId("policyEnterDomain"));
        return false;
    }
    // Kept in the form that was checked, so that the list, the engine and the duplicate check all
    // see the same name.
    const std::optional<QString> domain = personalrules::normaliseDomain(text);
    if (!domain) {
        Q_EMIT notice(qtTrId("policyDomainInvalid"));
        return false;
    }
    // An unchanged domain ends here and so causes no reconnect. If the old entry was stored in
    // another form than the normalised one, the edit goes on and rewrites it.
    if (*domain == replace) {
        return true;
    }
    // The entry being edited is skipped so that it doesn't count as its own duplicate. An entry
    // that can't be normalised is compared as it stands.
    for (const QString &existing : m_splitTunnel->excludedDomains()) {
        if (existing != replace && personalrules::normaliseDomain(existing).value_or(existing) == *domain) {
            Q_EMIT notice(qtTrId("policyDomainDuplicate"));
            return false;
        }
    }
    if (!replace.isEmpty()) {
        m_splitTunnel->removeExcludedDomain(replace);
    }
    m_splitTunnel->addExcludedDomain(*domain);
    detach(applyBypass(), log, QStringLiteral("failed: "));
    return true;
}

void PoliciesController::removeDirectDomain(const QString &domain)
{
    if (!m_splitTunnel) {
        return;
    }
    m_splitTunnel->removeExcludedDomain(domain);
    detach(applyBypass(), log, QStringLiteral("failed: "));
}

// A running or starting tunnel is taken down and brought up again, in that order; in any other
// state only `applied` is emitted. The local `tunnel` copy is needed because m_tunnel can't be
// read once this object is gone.
QCoro::Task<> PoliciesController::applyBypass()
{
    QPointer<PoliciesController> self(this);
    QPointer<TunnelProvider> tunnel = m_tunnel;
    if (tunnel && (tunnel->state() == State::Connected || tunnel->state() == State::Connecting)) {
        Q_EMIT briefNotice(qtTrId("routesReconnectingToApply"));
        co_await tunnel->disconnect();
        // The provider may have been destroyed while the disconnect was awaited, so the pointer is
        // tested again.
        if (tunnel) {
            co_await tunnel->connect();
        }
    }
    if (self) {
        Q_EMIT applied();
    }
}

// ---- routing-rules screen ---------------------------------------------------------------------------

RoutingRulesController::RoutingRulesController(QObject *parent)
    : RoutingRulesController(ModelRegistry::instance().get<PolicyProvider>(), parent)
{
}

RoutingRulesController::RoutingRulesController(PolicyProvider *policy, QObject *parent)
    : QObject(parent)
    , m_policy(policy)
{
    if (!m_policy) {
        return;
    }
    // ruleTotal adds up two sources, the status and the personal list, so a change in either must
    // announce it.
    connect(m_policy, &PolicyProvider::statusChanged, this, &RoutingRulesController::ruleTotalChanged);
    connect(m_policy->personalObject(), &PersonalRuleList::countChanged, this,
            &RoutingRulesController::ruleTotalChanged);
    // Reads the status at once instead of relying on the poll timer for the first values.
    detach(m_policy->refresh(), log, QStringLiteral("failed: "));
    m_policy->startPolling(PolicyProvider::screenPollInterval);
}

RoutingRulesController::~RoutingRulesController()
{
    // Pairs with startPolling in the constructor. The pointer is null if the provider was
    // destroyed first.
    if (m_policy) {
        m_policy->stopPolling();
    }
}

qint64 RoutingRulesController::ruleTotal() const
{
    if (!m_policy) {
        return 0;
    }
    // The engine's own total already holds the personal rules it was handed (and is read only now
    // and then), so the total is built from its parts: the rules of the categories in force, then
    // each personal rule once.
    qint64 total = m_policy->personalObject()->count();
    for (const PolicyCategory &category : m_policy->status().categories) {
        if (category.enabled()) {
            total += category.ruleCount;
        }
    }
    return total;
}

void RoutingRulesController::refresh(bool forceRemote)
{
    if (m_policy) {
        detach(m_policy->refresh(forceRemote), log, QStringLiteral("failed: "));
    }
}

void RoutingRulesController::setCategoryEnabled(const QString &code, bool enabled)
{
    detach(toggle(code, enabled), log, QStringLiteral("failed: "));
}

// A returned string is the reason for a failure, and no value means success. `done` follows both,
// but isn't emitted when there is no policy or this object died during the await.
QCoro::Task<> RoutingRulesController::toggle(QString code, bool enabled)
{
    QPointer<RoutingRulesController> self(this);
    QPointer<PolicyProvider> policy = m_policy;
    if (!policy) {
        co_return;
    }
    const std::optional<QString> failure = co_await policy->setCategoryEnabled(code, enabled);
    if (!self) {
        co_return;
    }
    if (failure) {
        //: %1: the engine's reason.
        Q_EMIT notice(qtTrId("policyToggleFailed").arg(*failure));
    }
    Q_EMIT done();
}

void RoutingRulesController::clearOverride(const QString &code)
{
    if (!m_policy) {
        return;
    }
    [](QPointer<PolicyProvider> policy, QString code) -> QCoro::Task<> {
        co_await policy->clearCategoryOverride(code);
    }(m_policy, code);
}

void RoutingRulesController::addRule(const QString &domain, const QString &action)
{
    detach(add(domain, action), log, QStringLiteral("failed: "));
}

// `ruleAdded` lets the view clear its field, so only the three results that keep the rule emit it;
// a refused domain stays there to be corrected. `done` comes last, after any notice.
QCoro::Task<> RoutingRulesController::add(QString domain, QString action)
{
    using Result = PolicyProvider::AddResult;
    QPointer<RoutingRulesController> self(this);
    QPointer<PolicyProvider> policy = m_policy;
    if (!policy) {
        co_return;
    }
    const Result result = co_await policy->addPersonalRule(domain, action);
    if (!self) {
        co_return;
    }
    switch (result) {
    case Result::Added:
        Q_EMIT ruleAdded();
        break;
    // The rule is in the list but not on the server, so the field is cleared and a notice still
    // tells the user.
    case Result::KeptOnDevice:
        Q_EMIT ruleAdded();
        Q_EMIT notice(qtTrId("policyRuleKeptOnDevice"));
        break;
    case Result::NotStored:
        Q_EMIT ruleAdded();
        Q_EMIT notice(qtTrId("policyRuleNotStored"));
        break;
    case Result::DomainRequired:
        Q_EMIT notice(qtTrId("policyEnterDomain"));
        break;
    case Result::InvalidDomain:
    case Result::InvalidAction:
        Q_EMIT notice(qtTrId("policyDomainInvalid"));
        break;
    case Result::Duplicate:
        Q_EMIT notice(qtTrId("policyDomainDuplicate"));
        break;
    }
    Q_EMIT done();
}

// The list's owner does the removal; a notice appears only when the change could not be stored.
// The controller goes in as a QPointer, so closing the screen meanwhile just drops the notice.
void RoutingRulesController::removeRule(const QString &domain)
{
    if (!m_policy) {
        return;
    }
    [](QPointer<RoutingRulesController> self, QPointer<PolicyProvider> policy,
       QString domain) -> QCoro::Task<> {
        const bool stored = co_await policy->removePersonalRule(domain);
        if (self && !stored) {
            // The wording depends on where the rules are kept, and a provider that has gone by now
            // counts as not server-backed.
            Q_EMIT self->notice(policy && policy->serverBacked() ? qtTrId("policyRuleKeptOnDevice")
                                                                 : qtTrId("policyRuleNotStored"));
        }
    }(this, m_policy, domain);
}

} // namespace quorvi
