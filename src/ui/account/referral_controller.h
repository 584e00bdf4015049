#pragma once

#include "account/account_api.h"
#include "account/account_provider.h"
#include "core/keyed_list_model.h"
#include "core/latest_load.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <optional>

namespace quorvi {

// The invited friends, in the order received. They carry no identity of their own in the
// account's records, so a load replaces the list as a whole.
class InvitedList : public QUORVI_KEYED_LIST_MODEL(ReferredUser)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the invited friends of a ReferralController")

public:
    enum Role { TitleRole = Qt::UserRole + 1, DateRole, RewardStatusRole, RewardTextRole };

    explicit InvitedList(QObject *parent = nullptr);

    void setUsers(QList<ReferredUser> users) { resetRows(std::move(users)); }
};

// The referral pages: the invitation link and code, and the statistics, from one request made
// when the account is set and again on reload().
class ReferralController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The interface language's code ("en", "fa", ...), part of the link.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The data: all change together with a load.
    Q_PROPERTY(bool hasData READ hasData NOTIFY dataChanged)
    Q_PROPERTY(QString code READ code NOTIFY dataChanged)
    Q_PROPERTY(int invitedCount READ invitedCount NOTIFY dataChanged)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY dataChanged)
    Q_PROPERTY(int grantedCount READ grantedCount NOTIFY dataChanged)
    Q_PROPERTY(QString link READ link NOTIFY linkChanged)
    Q_PROPERTY(quorvi::InvitedList *invited READ invited CONSTANT)

public:
    // With the app's models from the registry (as QML creates it).
    explicit ReferralController(QObject *parent = nullptr);
    ReferralController(AccountProvider *account, AccountApi *api, QObject *parent = nullptr);

    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    bool loading() const { return m_load.loading(); }
    bool hasData() const { return m_info.has_value(); }
    QString code() const { return m_info ? m_info->referralCode : QString(); }
    int invitedCount() const { return m_info ? int(m_info->invitedCount) : 0; }
    int pendingCount() const { return m_info ? int(m_info->pendingRewards) : 0; }
    int grantedCount() const { return m_info ? int(m_info->grantedRewards) : 0; }
    QString link() const;
    InvitedList *invited() { return &m_invited; }

    // The web origin, "/app/", the language, "/sign-up?ref=" and the code as it is.
    static QString shareLink(const QString &webOrigin, const QString &language, const QString &code);

    Q_INVOKABLE void reload();
    // Puts the text on the clipboard; `notice` says so.
    Q_INVOKABLE void copy(const QString &text);

Q_SIGNALS:
    void languageChanged();
    void loadingChanged();
    void dataChanged();
    void linkChanged();
    void notice(const QString &text);

private:
    QCoro::Task<> load();

    QPointer<AccountProvider> m_account;
    QPointer<AccountApi> m_api;
    QString m_language = QStringLiteral("en");
    std::optional<ReferralsInfo> m_info;
    InvitedList m_invited;
    LatestLoad m_load;
};

} // namespace quorvi
