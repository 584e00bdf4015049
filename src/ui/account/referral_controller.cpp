/*
 * Loads the account's referral record and derives from it the code, the counts, the invited list
 * and the share link. One coroutine replaces the whole record, so these values change together.
 * The link also depends on the interface language and the provider's web origin, so linkChanged is
 * sent from three places: a finished load, a new language and a changed server URL.
 */
#include "referral_controller.h"

#include "ui/model_registry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>

namespace quorvi {

namespace {
QString titleOf(const ReferredUser &user)
{
    return user.email.isEmpty() ? qtTrId("referralAnon") : user.email;
}

// A granted reward shows its amount, a pending one a fixed text; any other status gives an empty
// string, so the row has no reward text.
QString rewardTextOf(const ReferredUser &user)
{
    if (user.rewardStatus == QLatin1String("granted")) {
        return qtTrId("referralRewardDays").arg(user.rewardAmount);
    }
    if (user.rewardStatus == QLatin1String("pending")) {
        return qtTrId("referralStatsPending");
    }
    return QString();
}
} // namespace

InvitedList::InvitedList(QObject *parent)
    : KeyedListModel(
        {},
        { { Qt::DisplayRole, {}, titleOf },
          { TitleRole, "title", titleOf },
          { DateRole, "date",
            [](const ReferredUser &user) {
                // Converted to local time before the date is taken: an invitation at 23:30 UTC
                // shows the next day's date in a UTC+3 zone.
                return user.createdAt
                    ? QLocale().toString(user.createdAt->toLocalTime().date(), QLocale::ShortFormat)
                    : QString();
            } },
          { RewardStatusRole, "rewardStatus", [](const ReferredUser &user) { return user.rewardStatus; } },
          { RewardTextRole, "rewardText", rewardTextOf } },
        parent)
{
}

ReferralController::ReferralController(QObject *parent)
    : ReferralController(ModelRegistry::instance().get<AccountProvider>(),
                         ModelRegistry::instance().get<AccountApi>(), parent)
{
}

ReferralController::ReferralController(AccountProvider *account, AccountApi *api, QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_api(api)
{
    connect(&m_load, &LatestLoad::loadingChanged, this, &ReferralController::loadingChanged);
    if (account) {
        connect(account, &AccountProvider::serverUrlChanged, this, &ReferralController::linkChanged);
    }
    reload();
}

void ReferralController::setLanguage(const QString &language)
{
    if (m_language != language) {
        m_language = language;
        Q_EMIT languageChanged();
        Q_EMIT linkChanged();
    }
}

QString ReferralController::shareLink(const QString &webOrigin, const QString &language, const QString &code)
{
    // The parts are joined without adding a separator, so the origin must not end in a slash.
    // Language "fa" and code "AB12" append "/app/fa/sign-up?ref=AB12".
    return webOrigin + QStringLiteral("/app/") + language + QStringLiteral("/sign-up?ref=") + code;
}

QString ReferralController::link() const
{
    // The link stays empty until a load has brought a code, so half a link is not offered for
    // copying.
    if (!m_account || !m_info || m_info->referralCode.isEmpty()) {
        return QString();
    }
    return shareLink(m_account->webOrigin(), m_language, m_info->referralCode);
}

void ReferralController::reload()
{
    load();
}

QCoro::Task<> ReferralController::load()
{
    const LatestLoad::Ticket ticket = m_load.start();
    QPointer<AccountApi> api = m_api;
    // None when signed out or on any failure.
    std::optional<ReferralsInfo> info;
    if (api) {
        info = co_await api->getReferrals();
    }
    if (!ticket.finish()) {
        co_return;
    }
    // Assigned even when `info` is unset, so a failed reload clears the earlier code, counts and
    // list. Both signals come after the model is filled, so their handlers read matching data.
    m_info = std::move(info);
    m_invited.setUsers(m_info ? m_info->invited : QList<ReferredUser>());
    Q_EMIT dataChanged();
    Q_EMIT linkChanged();
}

void ReferralController::copy(const QString &text)
{
    // An empty text, such as link() before the first load, leaves the clipboard alone and sends no
    // notice.
    if (text.isEmpty()) {
        return;
    }
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(text);
    }
    Q_EMIT notice(qtTrId("referralCopied"));
}

} // namespace quorvi
