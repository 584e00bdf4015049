/*
 * Keeps the engine's policy status and the user's personal domain rules current for the app. The
 * poll timer and the category switches lead to refresh(), which decodes the engine's status text
 * and updates the properties and the category list. An edit of the personal rules goes through
 * record(), which shows it at once and then either writes the preferences or queues it for
 * sendPending(). That fetches the service's list, replays the queue onto it and stores the result.
 * Coroutines here can outlive the object, so they hold a QPointer to it and test that after
 * waiting, before they touch members.
 */
#include "policy/policy_provider.h"

#include "account/account_api.h"
#include "account/account_provider.h"
#include "core/errors.h"
#include "core/json_fields.h"
#include "core/log.h"
#include "core/preferences.h"
#include "engine/quorvi_bridge.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

namespace quorvi {

Q_LOGGING_CATEGORY(lcPolicy, "quorvi.policy", QtDebugMsg)

namespace {
const Log log(lcPolicy, u"PolicyProvider: ");

// Hands the account's switch and overlay to the engine. Stored on the service already: an engine
// that cannot take it does not undo that.
void handOverlayToEngine(EngineBridge &engine, bool disabled, const QJsonArray &overlay)
{
    try {
        // A returned text is the engine's reason for refusing; no text means the overlay was
        // taken.
        if (const std::optional<QString> refused = engine.setUserPolicyOverlay(
                disabled, QString::fromUtf8(QJsonDocument(overlay).toJson(QJsonDocument::Compact)))) {
            logWarning(log, QStringLiteral("the engine refused the policy overlay: ") + *refused);
        }
    } catch (...) {
        logWarning(log,
                   QStringLiteral("policy overlay hand-off failed: ")
                       + describeException(std::current_exception()));
    }
}

// A send of the pending changes that nobody awaits: it never throws, and what it achieved is in the
// model already, so its answer is dropped.
QCoro::Task<> sendUnawaited(QCoro::Task<bool> send)
{
    co_await send;
}
} // namespace

// Uses the default options: the library's bridge, a poll every 10 seconds and a retry 30 seconds
// after a failed send.
PolicyProvider::PolicyProvider(Preferences &preferences, QObject *parent)
    : PolicyProvider(preferences, Options {}, parent)
{
}

PolicyProvider::PolicyProvider(Preferences &preferences, Options options, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_options(options)
    , m_engine(options.engine ? *options.engine : QuorviBridge::instance())
    , m_categories(this)
    , m_personal(this)
{
    connect(&m_poll, &QTimer::timeout, this, [this] { refresh(); });
    // One shot per failure: a send that fails starts the timer again, and one that succeeds stops
    // it.
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        // Tested when the timer fires, because the session may have ended or the queue emptied
        // since it was started.
        if (serverBacked() && !m_pending.isEmpty()) {
            sendUnawaited(sendPending());
        }
    });
    // Only reads the queue back. No account is attached yet, so serverBacked() is false and the
    // changes wait for a session.
    loadPending();
    m_personal.setRules(localRules());
    m_rulesAccount = QString();
    handToEngine(false, m_personal.rules());
    startPolling(m_options.pollInterval);
}

PolicyProvider::~PolicyProvider() = default;

// The function holds a reference to the engine and nothing of a provider, so the engine must
// outlive it, while a provider need not exist.
std::function<void(const AccountConfig::Policy &)> PolicyProvider::engineHandOver(EngineBridge &engine)
{
    return [&engine](const AccountConfig::Policy &policy) {
        handOverlayToEngine(engine, policy.disabled, policy.overlay);
    };
}

// A destroyed account object counts as signed out, because m_account is a QPointer and becomes
// null.
bool PolicyProvider::serverBacked() const
{
    return m_account && m_account->isSignedIn() && m_account->hasService();
}

// ---- engine status ----------------------------------------------------------------------------------

QCoro::Task<> PolicyProvider::refresh(bool forceRemote)
{
    QPointer<PolicyProvider> self(this);
    // Each refresh takes a number, and only the holder of the newest may publish. If refresh 1 is
    // waiting for its download when refresh 2 starts, refresh 1 later finds 2 in the counter and
    // leaves without touching status, error or loading, which are then up to refresh 2.
    const quint64 sequence = ++m_refreshSequence;
    setLoading(true);
    setError(ErrorKind::None, {});
    if (forceRemote) {
        // A failure to start the download is only logged; the status the engine has now is still
        // read below.
        try {
            co_await m_engine.refreshPolicy();
        } catch (...) {
            logWarning(log,
                       QStringLiteral("policy download not started: ")
                           + describeException(std::current_exception()));
        }
        if (!self) {
            co_return;
        }
    }
    QString text;
    // Held back instead of reported in the catch block, so that an overtaken refresh publishes
    // neither a status nor an error.
    std::exception_ptr failure;
    try {
        text = m_engine.getPolicyStatus();
    } catch (...) {
        failure = std::current_exception();
    }
    // A refresh started later decides.
    if (sequence != m_refreshSequence) {
        co_return;
    }
    // When the engine cannot be asked, the last known status stays in place beside the error. When
    // its text cannot be decoded, the status is replaced by the parse-error one.
    if (failure) {
        setError(ErrorKind::EngineUnavailable, describeException(failure));
    } else {
        QString why;
        if (const std::optional<PolicyStatus> status = PolicyStatus::decode(text, &why)) {
            setStatus(*status);
        } else {
            setStatus(PolicyStatus::parseError());
            setError(ErrorKind::StatusUnreadable, QStringLiteral("parse: ") + why);
        }
    }
    setLoading(false);
}

// A call while polling changes the interval and starts the wait anew. The first refresh comes
// after one full interval, not at once.
void PolicyProvider::startPolling(std::chrono::milliseconds interval)
{
    m_poll.stop();
    m_poll.start(interval);
}

void PolicyProvider::stopPolling()
{
    m_poll.stop();
}

// A refusal by the engine and an exception from it both come back as text. The category list is
// not edited here: on success refresh() reads back what the engine made of the switch. The code is
// taken by value because the coroutine may still run after the caller's string is gone.
QCoro::Task<std::optional<QString>> PolicyProvider::setCategoryEnabled(QString code, bool enabled)
{
    QPointer<PolicyProvider> self(this);
    std::optional<QString> outcome;
    try {
        outcome = m_engine.setPolicyCategoryEnabled(code, enabled);
    } catch (...) {
        outcome = describeException(std::current_exception());
    }
    if (!outcome && self) {
        co_await refresh();
    }
    co_return outcome;
}

// Works as setCategoryEnabled() does, so the row shows the bundle's own setting again only once
// the refresh has read it.
QCoro::Task<std::optional<QString>> PolicyProvider::clearCategoryOverride(QString code)
{
    QPointer<PolicyProvider> self(this);
    std::optional<QString> outcome;
    try {
        outcome = m_engine.clearPolicyCategoryOverride(code);
    } catch (...) {
        outcome = describeException(std::current_exception());
    }
    if (!outcome && self) {
        co_await refresh();
    }
    co_return outcome;
}

void PolicyProvider::setStatus(const PolicyStatus &status)
{
    // Has to be worked out before m_status is overwritten. The categories are left out because
    // their list model reports its own rows: a poll in which just one category's switch differs
    // updates that row without statusChanged.
    const bool headChanged = status.active != m_status.active || status.reason != m_status.reason
        || status.bundleRevision != m_status.bundleRevision
        || status.activeRuleCount != m_status.activeRuleCount;
    m_status = status;
    m_categories.setCategories(status.categories);
    if (headChanged) {
        Q_EMIT statusChanged();
    }
}

void PolicyProvider::setLoading(bool loading)
{
    if (m_loading != loading) {
        m_loading = loading;
        Q_EMIT loadingChanged();
    }
}

void PolicyProvider::setError(ErrorKind kind, const QString &details)
{
    // Kind and details are compared together, so the same kind of failure with a new text is still
    // announced.
    if (m_errorKind != kind || m_errorDetails != details) {
        m_errorKind = kind;
        m_errorDetails = details;
        Q_EMIT errorChanged();
    }
}

// ---- the account ------------------------------------------------------------------------------------

void PolicyProvider::attachAccount(AccountProvider *account, AccountApi *api)
{
    m_api = api;
    // Connecting again to an account that is already attached would make each of its signals
    // arrive twice. The api pointer above is replaced in either case.
    if (m_account != account) {
        if (m_account) {
            disconnect(m_account, nullptr, this, nullptr);
        }
        m_account = account;
        if (m_account) {
            connect(m_account, &AccountProvider::signedInChanged, this, &PolicyProvider::onAccountChanged);
            connect(m_account, &AccountProvider::serverUrlChanged, this, &PolicyProvider::onAccountChanged);
            // The profile names the account that pending changes belong to.
            connect(m_account, &AccountProvider::meChanged, this, [this] {
                // A change made before the profile arrived was queued under an empty account name.
                // It gets its owner here and is written again, so that the owner is still known
                // after a restart.
                if (serverBacked() && !m_pending.isEmpty() && m_pendingAccount.isEmpty()) {
                    m_pendingAccount = accountKey();
                    storePending();
                }
            });
        }
    }
    // Called directly because an account that is already signed in when it is attached sends no
    // signal for it.
    onAccountChanged();
}

void PolicyProvider::onAccountChanged()
{
    // The rules are switched only when a session begins or ends. A signal that leaves the session
    // as it was, true before and true after, leads to syncChanged alone. The old state is replaced
    // before the signal goes out, so a nested call does not see the same change twice.
    const bool hasSession = serverBacked();
    const bool signedIn = hasSession && !m_hadSession;
    const bool signedOut = !hasSession && m_hadSession;
    m_hadSession = hasSession;
    Q_EMIT syncChanged();
    if (signedIn) {
        loadPersonal();
    } else if (signedOut) {
        // The account's rules stay with the account (and its pending changes on this device);
        // signed out, the rules of this device apply.
        m_retry.stop();
        m_personal.setRules(localRules());
        m_rulesAccount = QString();
        handToEngine(false, m_personal.rules());
    }
}

// Empty while signed out and also while the profile has not arrived, so callers treat an empty key
// as "not known yet" and not as an account.
QString PolicyProvider::accountKey() const
{
    return m_account && m_account->me() ? m_account->me()->accountId : QString();
}

QCoro::Task<> PolicyProvider::loadPersonal()
{
    QPointer<PolicyProvider> self(this);
    if (serverBacked()) {
        const QString key = accountKey();
        // Changes of another account wait for that account.
        const bool ours = !m_pending.isEmpty()
            && (m_pendingAccount.isEmpty() || m_pendingAccount == key || key.isEmpty());
        if (ours) {
            // Sending includes fetching the service's list and showing the merged result, so after
            // a complete send there is nothing left to read. Otherwise control goes on to the
            // fallback below.
            if (co_await sendPending()) {
                co_return;
            }
        } else {
            try {
                QPointer<AccountApi> api = m_api;
                if (!api) {
                    // Thrown so that a missing api ends in the catch block below, like a service
                    // that cannot be reached.
                    throw Error(QStringLiteral("no account operations"));
                }
                const std::optional<QJsonObject> document = co_await api->fetchPolicy();
                if (!self) {
                    co_return;
                }
                // Without a document nothing is thrown; control leaves the try block and goes on
                // to the fallback.
                if (document) {
                    m_personal.setRules(
                        personalrules::fromOverlay(document->value(QLatin1String("overlay")).toArray()));
                    m_rulesAccount = key;
                    handToEngine(document->value(QLatin1String("disabled")).toBool(), m_personal.rules());
                    co_return;
                }
            } catch (...) {
                if (!self) {
                    co_return;
                }
                logWarning(log,
                           QStringLiteral("the account's rules could not be read: ")
                               + describeException(std::current_exception()));
            }
        }
        if (!self) {
            co_return;
        }
        // The service did not answer: what is already shown of this account stays; otherwise the
        // rules of this device are shown - with this account's pending changes on top.
        if (m_rulesAccount == key && !key.isEmpty()) {
            // The key must not be empty for this, since an empty m_rulesAccount stands for the
            // local rules and would match a profile that has not arrived.
            co_return;
        }
        m_personal.setRules(ours ? replay(localRules(), m_pending) : localRules());
        // These rows are not a copy of the account's list, so no account is noted and a later load
        // cannot mistake them for one.
        m_rulesAccount.reset();
        co_return;
    }
    m_personal.setRules(localRules());
    m_rulesAccount = QString();
    handToEngine(false, m_personal.rules());
}

// ---- personal rules ---------------------------------------------------------------------------------

QCoro::Task<PolicyProvider::AddResult> PolicyProvider::addPersonalRule(QString domain, QString action)
{
    // Asked first because normaliseDomain() gives no value for blank input and for malformed input
    // alike, and the user is told which it was.
    if (domain.trimmed().isEmpty()) {
        co_return AddResult::DomainRequired;
    }
    const std::optional<QString> normal = personalrules::normaliseDomain(domain);
    if (!normal) {
        co_return AddResult::InvalidDomain;
    }
    if (!isPolicyAction(action)) {
        co_return AddResult::InvalidAction;
    }
    QList<PersonalRule> rules = m_personal.rules();
    // Compared in the normalised form, so "*.Example.com" is a duplicate of an existing
    // "example.com". That holds for a different action too: the existing rule keeps its own.
    for (const PersonalRule &rule : rules) {
        if (rule.domain == *normal) {
            co_return AddResult::Duplicate;
        }
    }
    const PersonalRule rule { *normal, action };
    rules.append(rule);
    // Named, not temporaries in the awaited expression (see core/async.h).
    const PendingChange change { 0, true, rule };
    const bool stored = co_await record(change, rules);
    if (stored) {
        co_return AddResult::Added;
    }
    co_return serverBacked() ? AddResult::KeptOnDevice : AddResult::NotStored;
}

// The domain is matched exactly as given, so it should be the domain of a listed rule and not
// typed text. Signed in, the removal is queued even if no row matches, because the service's list
// may hold the domain. The action stays empty since a removal has no use for it.
QCoro::Task<bool> PolicyProvider::removePersonalRule(QString domain)
{
    QList<PersonalRule> rules = m_personal.rules();
    rules.removeIf([&domain](const PersonalRule &rule) { return rule.domain == domain; });
    return record(PendingChange { 0, false, PersonalRule { domain, {} } }, rules);
}

QCoro::Task<bool> PolicyProvider::record(PendingChange change, QList<PersonalRule> rules)
{
    // Shown before anything is stored, so the list answers at once, whatever becomes of the write
    // or the send.
    m_personal.setRules(rules);
    if (!serverBacked()) {
        // Signed out, the device's rules are the ones in force (signed in, the account hands its
        // own to the engine).
        handToEngine(false, rules);
        co_return storeLocal(rules);
    }
    const QString key = accountKey();
    if (!m_pending.isEmpty() && !m_pendingAccount.isEmpty() && !key.isEmpty() && m_pendingAccount != key) {
        // Left over from another account that never came back: it cannot be sent from here.
        logWarning(log,
                   QStringLiteral("dropping %1 unsent changes of another account").arg(m_pending.size()));
        m_pending.clear();
    }
    // The queue has a single owner, which is why changes of another account are dropped above:
    // they would otherwise be sent under this name. The key can still be empty here, and the
    // meChanged handler then fills it in.
    m_pendingAccount = key;
    // Replaces the 0 the callers pass. Numbers only grow, which lets sendPending() tell what it
    // has sent from what was added later.
    change.sequence = m_nextSequence++;
    m_pending.append(change);
    // Written before the send starts, so that a change survives if the app ends while the service
    // is being asked.
    storePending();
    Q_EMIT syncChanged();
    co_return co_await sendPending();
}

QCoro::Task<bool> PolicyProvider::sendPending()
{
    QPointer<PolicyProvider> self(this);
    QPointer<AccountApi> api = m_api;
    // A copy, because m_pending can grow while the calls below are waiting.
    const QList<PendingChange> sending = m_pending;
    if (sending.isEmpty()) {
        co_return true;
    }
    try {
        if (!api) {
            throw Error(QStringLiteral("no account operations"));
        }
        const std::optional<QJsonObject> document = co_await api->fetchPolicy();
        if (!self || !api) {
            co_return false;
        }
        if (!document) {
            // Being signed out is treated as a failed send: the changes stay queued.
            throw Error(QStringLiteral("signed out"));
        }
        const QList<PersonalRule> merged = replay(
            personalrules::fromOverlay(document->value(QLatin1String("overlay")).toArray()), sending);
        const QJsonArray overlay = personalrules::toOverlay(merged);
        co_await storeOverlay(overlay);
        if (!self) {
            co_return false;
        }
        // Only what was in the copy is taken off the queue. If changes 1 and 2 were sent and 3 was
        // recorded meanwhile, last is 2, so 3 stays. It is then replayed onto the merged list to
        // keep it visible, and the result is false because the queue is not empty.
        const qint64 last = sending.last().sequence;
        m_pending.removeIf([last](const PendingChange &c) { return c.sequence <= last; });
        storePending();
        m_retry.stop();
        m_personal.setRules(replay(merged, m_pending));
        m_rulesAccount = accountKey();
        Q_EMIT syncChanged();
        co_return m_pending.isEmpty();
    } catch (...) {
        if (!self) {
            co_return false;
        }
        logWarning(log,
                   QStringLiteral("%1 changes of the personal rules kept on this device, not sent: %2")
                       .arg(sending.size())
                       .arg(describeException(std::current_exception())));
        // The queue has not been shortened on this path. Without a session a timer would be of no
        // use; the next sign-in loads the rules and picks the queue up.
        if (serverBacked()) {
            m_retry.start(m_options.syncRetry);
        }
        co_return false;
    }
}

QCoro::Task<> PolicyProvider::storeOverlay(QJsonArray overlay)
{
    QPointer<PolicyProvider> self(this);
    QPointer<AccountApi> api = m_api;
    // The update carries the switch and the override profile along with the overlay, so their
    // current values are read first and passed back unchanged.
    const QJsonObject policy = co_await api->readPolicy();
    if (!self || !api) {
        co_return;
    }
    const JsonFields fields(policy);
    const QString overrideProfile = fields.text(u"override_profile");
    const bool disabled = fields.boolean(u"disabled", false);
    co_await api->updatePolicy(disabled, overlay, overrideProfile);
    if (!self) {
        co_return;
    }
    // Comes after the service has accepted the update; if that throws, this line is not reached
    // and the engine is not given the new overlay.
    handOverlayToEngine(m_engine, disabled, overlay);
}

QList<PersonalRule> PolicyProvider::replay(QList<PersonalRule> rules, const QList<PendingChange> &changes)
{
    for (const PendingChange &change : changes) {
        const QString &domain = change.rule.domain;
        if (change.add) {
            bool replaced = false;
            // Goes through the whole list without stopping at a match, so a domain the service
            // lists twice gets the new action in both entries.
            for (PersonalRule &rule : rules) {
                if (rule.domain == domain) {
                    rule.action = change.rule.action;
                    replaced = true;
                }
            }
            if (!replaced) {
                rules.append(change.rule);
            }
        } else {
            rules.removeIf([&domain](const PersonalRule &rule) { return rule.domain == domain; });
        }
    }
    return rules;
}

// The full list is sent each time, not a difference; without rules the engine receives an empty
// array. A refusal is logged and the shown rows stay.
void PolicyProvider::handToEngine(bool disabled, const QList<PersonalRule> &rules)
{
    const QString overlay
        = QString::fromUtf8(QJsonDocument(personalrules::toOverlay(rules)).toJson(QJsonDocument::Compact));
    if (const std::optional<QString> failure = m_engine.setUserPolicyOverlay(disabled, overlay)) {
        logWarning(log, QStringLiteral("the engine did not take the personal rules: ") + *failure);
    }
}

QList<PersonalRule> PolicyProvider::localRules() const
{
    // A key that was never written reads as an empty list.
    return personalrules::fromLocalList(
        m_preferences.getStringList(personalrules::localKey).value_or(QStringList()));
}

bool PolicyProvider::storeLocal(const QList<PersonalRule> &rules)
{
    try {
        // A failed write surfaces as false, which addPersonalRule() reports as NotStored when
        // signed out; the row itself remains in the model.
        m_preferences.setStringList(personalrules::localKey, personalrules::toLocalList(rules));
        return true;
    } catch (...) {
        logWarning(
            log, QStringLiteral("personal rules not stored: ") + describeException(std::current_exception()));
        return false;
    }
}

void PolicyProvider::loadPending()
{
    // Missing or unreadable text gives an empty object, and with it an empty queue and no owner.
    const QJsonObject stored
        = QJsonDocument::fromJson(m_preferences.getString(pendingKey).value_or(QString()).toUtf8()).object();
    m_pendingAccount = stored.value(QLatin1String("account")).toString();
    m_pending.clear();
    for (const QJsonValue &item : stored.value(QLatin1String("changes")).toArray()) {
        const QJsonObject object = item.toObject();
        const QString domain = object.value(QLatin1String("domain")).toString();
        const QString op = object.value(QLatin1String("op")).toString();
        if (domain.isEmpty() || (op != QLatin1String("add") && op != QLatin1String("remove"))) {
            continue;
        }
        PendingChange change;
        // Numbers are not stored; the order of the array supplies them again. An entry skipped
        // below leaves a gap, which does no harm because numbers are only compared by size.
        change.sequence = m_nextSequence++;
        change.add = op == QLatin1String("add");
        change.rule.domain = domain;
        change.rule.action = object.value(QLatin1String("action")).toString(QStringLiteral("bypass"));
        // Checked for additions only: a removal is stored without an action, reads as the default
        // here, and replay() does not look at it.
        if (change.add && !isPolicyAction(change.rule.action)) {
            continue;
        }
        m_pending.append(change);
    }
}

void PolicyProvider::storePending()
{
    try {
        if (m_pending.isEmpty()) {
            // An empty queue removes the key, so no owner is left behind without changes.
            m_preferences.remove(pendingKey);
            return;
        }
        QJsonArray changes;
        for (const PendingChange &change : std::as_const(m_pending)) {
            QJsonObject object { { QStringLiteral("op"),
                                   change.add ? QStringLiteral("add") : QStringLiteral("remove") },
                                 { QStringLiteral("domain"), change.rule.domain } };
            if (change.add) {
                object.insert(QStringLiteral("action"), change.rule.action);
            }
            changes.append(object);
        }
        const QJsonObject stored { { QStringLiteral("account"), m_pendingAccount },
                                   { QStringLiteral("changes"), changes } };
        m_preferences.setString(pendingKey,
                                QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
    } catch (...) {
        // The queue is still in memory after a failed write, so it can be sent during this run.
        logWarning(log,
                   QStringLiteral("pending changes not stored: ")
                       + describeException(std::current_exception()));
    }
}

} // namespace quorvi
