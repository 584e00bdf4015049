#pragma once

#include "account/account_records.h"
#include "policy/personal_rules.h"
#include "policy/policy_category_list.h"
#include "policy/policy_status.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace quorvi {

class AccountApi;
class AccountProvider;
class EngineBridge;
class Preferences;

// The app-wide model of traffic rules: the engine's policy status (its categories with the user's
// switches and overrides, polled), and the user's personal domain rules. The rules live on the
// account service while signed in, in the preferences while signed out; either way the rules in
// force are handed to the engine.
//
// A change to the personal rules is never dropped when the account service cannot be reached: it
// is kept on this device (an ordered list of pending changes, under the account it belongs to) and
// sent when the service answers again - at the next load, on a retry timer, or with the next
// change. A send always starts from the service's current list and replays the pending changes
// onto it, so that rules made elsewhere are kept as well.
class PolicyProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active NOTIFY statusChanged)
    Q_PROPERTY(QString reason READ reason NOTIFY statusChanged)
    Q_PROPERTY(qint64 bundleRevision READ bundleRevision NOTIFY statusChanged)
    Q_PROPERTY(qint64 activeRuleCount READ activeRuleCount NOTIFY statusChanged)
    Q_PROPERTY(quorvi::PolicyCategoryList *categories READ categoriesObject CONSTANT)
    Q_PROPERTY(quorvi::PersonalRuleList *personalRules READ personalObject CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(ErrorKind errorKind READ errorKind NOTIFY errorChanged)
    Q_PROPERTY(QString errorDetails READ errorDetails NOTIFY errorChanged)
    // Personal rules are the account's (signed in with an account service).
    Q_PROPERTY(bool serverBacked READ serverBacked NOTIFY syncChanged)
    // Changes to the account's rules kept on this device until the service takes them.
    Q_PROPERTY(int pendingChanges READ pendingChanges NOTIFY syncChanged)

public:
    enum class ErrorKind {
        None,
        StatusUnreadable, // the engine's status text did not decode; details "parse: ..."
        EngineUnavailable, // the engine could not be asked; details: the failure
    };
    Q_ENUM(ErrorKind)

    enum class AddResult {
        Added, // stored where the rules live
        KeptOnDevice, // signed in, the account service did not take it: kept here, sent later
        NotStored, // signed out, the preferences refused the write: held for this run only
        DomainRequired, // nothing but blanks
        InvalidDomain, // not a domain name
        InvalidAction, // not "bypass", "tunnel" or "block"
        Duplicate, // a rule for the domain exists
    };
    Q_ENUM(AddResult)

    struct Options
    {
        EngineBridge *engine = nullptr; // null: the engine library's bridge
        std::chrono::milliseconds pollInterval = std::chrono::seconds(10); // started at creation
        std::chrono::milliseconds syncRetry = std::chrono::seconds(30);
    };

    static constexpr std::chrono::milliseconds screenPollInterval = std::chrono::seconds(5);
    // Where the changes not yet on the account service are kept.
    static inline const QString pendingKey = QStringLiteral("policy_personal_pending_v1");

    // What the account model is given (AccountProvider::Options::policyHandOver) to hand each new
    // configuration's policy to `engine`, whether or not this model exists yet (it is made on first
    // use): the account's switch and rules reach the engine as the configuration is taken.
    static std::function<void(const AccountConfig::Policy &)> engineHandOver(EngineBridge &engine);

    // Loads the local rules and starts polling every `pollInterval`.
    PolicyProvider(Preferences &preferences, Options options, QObject *parent = nullptr);
    explicit PolicyProvider(Preferences &preferences, QObject *parent = nullptr);
    ~PolicyProvider() override;

    const PolicyStatus &status() const { return m_status; }
    bool active() const { return m_status.active; }
    QString reason() const { return m_status.reason; }
    qint64 bundleRevision() const { return m_status.bundleRevision; }
    qint64 activeRuleCount() const { return m_status.activeRuleCount; }
    PolicyCategoryList *categoriesObject() { return &m_categories; }
    PersonalRuleList *personalObject() { return &m_personal; }
    QList<PersonalRule> personal() const { return m_personal.rules(); }
    bool loading() const { return m_loading; }
    ErrorKind errorKind() const { return m_errorKind; }
    QString errorDetails() const { return m_errorDetails; }
    bool serverBacked() const;
    int pendingChanges() const { return int(m_pending.size()); }
    bool isPolling() const { return m_poll.isActive(); }

    // Reads the engine's status again (after asking it to download the bundle when `forceRemote`).
    // Never throws: a failure becomes the error. When refreshes overlap, the one started last
    // decides.
    QCoro::Task<> refresh(bool forceRemote = false);
    void startPolling(std::chrono::milliseconds interval = screenPollInterval);
    void stopPolling();
    void dispose() { stopPolling(); }

    // Follows the account: a sign-in loads the account's rules, a sign-out the local ones. The
    // account's rules are read and stored through `api`.
    void attachAccount(AccountProvider *account, AccountApi *api);
    QCoro::Task<> loadPersonal();

    QCoro::Task<AddResult> addPersonalRule(QString domain, QString action);
    // True when the removal was stored; false when it is kept on this device (or, signed out, the
    // preferences refused it).
    QCoro::Task<bool> removePersonalRule(QString domain);
    // None on success (the status is read again), else the engine's error text.
    QCoro::Task<std::optional<QString>> setCategoryEnabled(QString code, bool enabled);
    QCoro::Task<std::optional<QString>> clearCategoryOverride(QString code);

Q_SIGNALS:
    void statusChanged();
    void loadingChanged();
    void errorChanged();
    void syncChanged();

private:
    struct PendingChange
    {
        qint64 sequence = 0;
        bool add = true;
        PersonalRule rule;
    };

    void onAccountChanged();
    void setStatus(const PolicyStatus &status);
    void setLoading(bool loading);
    void setError(ErrorKind kind, const QString &details);
    QString accountKey() const;
    QList<PersonalRule> localRules() const;
    void handToEngine(bool disabled, const QList<PersonalRule> &rules);
    bool storeLocal(const QList<PersonalRule> &rules);
    void loadPending();
    void storePending();
    static QList<PersonalRule> replay(QList<PersonalRule> rules, const QList<PendingChange> &changes);
    QCoro::Task<bool> record(PendingChange change, QList<PersonalRule> rules);
    // Sends the pending changes over the service's current list; true when they are all stored.
    QCoro::Task<bool> sendPending();
    // Stores the account's new overlay, keeping the policy document's other members, and hands it
    // to the engine. Failures are passed on.
    QCoro::Task<> storeOverlay(QJsonArray overlay);

    Preferences &m_preferences;
    Options m_options;
    EngineBridge &m_engine;
    PolicyStatus m_status;
    PolicyCategoryList m_categories;
    PersonalRuleList m_personal;
    bool m_loading = false;
    quint64 m_refreshSequence = 0;
    ErrorKind m_errorKind = ErrorKind::None;
    QString m_errorDetails;
    QTimer m_poll;
    QTimer m_retry;
    QPointer<AccountProvider> m_account;
    QPointer<AccountApi> m_api;
    bool m_hadSession = false;
    // The account whose changes are pending, and the changes in order.
    QString m_pendingAccount;
    QList<PendingChange> m_pending;
    qint64 m_nextSequence = 1;
    // The account the shown rules were read from ("" for the local rules).
    std::optional<QString> m_rulesAccount;
};

} // namespace quorvi
