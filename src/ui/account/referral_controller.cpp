#include "referral_controller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

namespace quorvi {

int InvitedList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_users.size());
}

QVariant InvitedList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const ReferredUser &user = m_users.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return user.email.isEmpty() ? qtTrId("referralAnon") : user.email;
    case DateRole:
        return user.createdAt ? QLocale().toString(user.createdAt->toLocalTime().date(), QLocale::ShortFormat)
                              : QString();
    case RewardStatusRole:
        return user.rewardStatus;
    case RewardTextRole:
        if (user.rewardStatus == QLatin1String("granted")) {
            return qtTrId("referralRewardDays").arg(user.rewardAmount);
        }
        if (user.rewardStatus == QLatin1String("pending")) {
            return qtTrId("referralStatsPending");
        }
        return QString();
    }
    return {};
}

QHash<int, QByteArray> InvitedList::roleNames() const
{
    return { { TitleRole, "title" },
             { DateRole, "date" },
             { RewardStatusRole, "rewardStatus" },
             { RewardTextRole, "rewardText" } };
}

void InvitedList::setUsers(QList<ReferredUser> users)
{
    const int before = count();
    beginResetModel();
    m_users = std::move(users);
    endResetModel();
    if (before != count()) {
        Q_EMIT countChanged();
    }
}

ReferralController::ReferralController(QObject *parent)
    : QObject(parent)
{
}

void ReferralController::setAccount(AccountProvider *account)
{
    if (m_account == account) {
        return;
    }
    disconnect(m_originConnection);
    m_account = account;
    if (account) {
        m_originConnection
            = connect(account, &AccountProvider::serverUrlChanged, this, &ReferralController::linkChanged);
    }
    Q_EMIT accountChanged();
    Q_EMIT linkChanged();
}

void ReferralController::setApi(AccountApi *api)
{
    if (m_api != api) {
        m_api = api;
        Q_EMIT apiChanged();
        reload();
    }
}

void ReferralController::setLanguage(const QString &language)
{
    if (m_language != language) {
        m_language = language;
        Q_EMIT languageChanged();
        Q_EMIT linkChanged();
    }
}

void ReferralController::setLoading(bool loading)
{
    if (m_loading != loading) {
        m_loading = loading;
        Q_EMIT loadingChanged();
    }
}

QString ReferralController::shareLink(const QString &webOrigin, const QString &language, const QString &code)
{
    return webOrigin + QStringLiteral("/app/") + language + QStringLiteral("/sign-up?ref=") + code;
}

QString ReferralController::link() const
{
    if (!m_account || !m_info || m_info->referralCode.isEmpty()) {
        return QString();
    }
    return shareLink(m_account->webOrigin(), m_language, m_info->referralCode);
}

void ReferralController::reload()
{
    load(++m_generation);
}

QCoro::Task<> ReferralController::load(quint64 generation)
{
    QPointer<ReferralController> self(this);
    QPointer<AccountApi> api = m_api;
    setLoading(true);
    // None when signed out or on any failure.
    std::optional<ReferralsInfo> info;
    if (api) {
        info = co_await api->getReferrals();
    }
    if (!self || generation != m_generation) {
        co_return;
    }
    m_info = std::move(info);
    m_invited.setUsers(m_info ? m_info->invited : QList<ReferredUser>());
    Q_EMIT dataChanged();
    Q_EMIT linkChanged();
    setLoading(false);
}

void ReferralController::copy(const QString &text)
{
    if (text.isEmpty()) {
        return;
    }
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(text);
    }
    Q_EMIT notice(qtTrId("referralCopied"));
}

} // namespace quorvi
