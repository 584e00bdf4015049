/*
 * Loads the subscription and the payments, derives the texts and flags shown for them, and runs
 * promo redemption and the web hand-off as coroutines. The status getters compute from
 * m_subscription on each call, and load() alone replaces it, so a single subscriptionChanged
 * serves them all. A successful redemption ends in another load. Since a coroutine may resume
 * after its objects are gone, it works on local copies of the pointers and checks them after
 * waiting.
 */
#include "subscription_controller.h"

#include "account/account_errors.h"
#include "core/log.h"
#include "ui/model_registry.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace quorvi {

namespace {
const Log log(lcUi, u"SubscriptionScreen: ");

// The day is taken after converting to local time, so a moment late in the UTC evening may show as
// the next day. Month and day are padded: 7 March gives 03-07.
QString localDate(const QDateTime &moment)
{
    const QDate date = moment.toLocalTime().date();
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}
} // namespace

PaymentList::PaymentList(QObject *parent)
    : KeyedListModel(
        {},
        { { Qt::DisplayRole,
            {},
            [](const PaymentRecord &p) { return amountText(p.amountCents, p.currency); } },
          { AmountRole, "amount",
            [](const PaymentRecord &p) { return amountText(p.amountCents, p.currency); } },
          { DetailRole, "detail",
            [](const PaymentRecord &p) {
                return p.provider + QStringLiteral(" · ") + localDate(p.createdAt);
            } },
          { StatusRole, "status", [](const PaymentRecord &p) { return p.status; } },
          { StatusTextRole, "statusText", [](const PaymentRecord &p) { return p.status.toUpper(); } } },
        parent)
{
}

// The sign is split off first because dividing a small negative amount would lose it: -5 cents has
// the magnitude 5, giving 0 and 05, so the text is "-0.05 USD", whereas -5 / 100 is plain 0.
QString PaymentList::amountText(qint64 cents, const QString &currency)
{
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3 %4")
        .arg(sign)
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'))
        .arg(currency.toUpper());
}

void PaymentList::setPayments(QList<PaymentRecord> payments)
{
    if (payments.size() > maxShown) {
        payments.resize(maxShown);
    }
    resetRows(std::move(payments));
}

SubscriptionController::SubscriptionController(QObject *parent)
    : SubscriptionController(ModelRegistry::instance().get<AccountProvider>(),
                             ModelRegistry::instance().get<AccountApi>(), parent)
{
}

SubscriptionController::SubscriptionController(AccountProvider *account, AccountApi *api, QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_api(api)
    , m_now([] { return QDateTime::currentDateTime(); })
    , m_opener(systemLinkOpener())
{
    // Connected before reload() so that loading changes during the first load are forwarded too.
    connect(&m_load, &LatestLoad::loadingChanged, this, &SubscriptionController::loadingChanged);
    reload();
}

qint64 SubscriptionController::daysLeft(const QDateTime &end, const QDateTime &now)
{
    // With 7 days and 23 hours left this is 7; 12 hours after the end it is still 0, not -1. An
    // invalid date also gives 0, as secsTo then returns 0.
    return now.secsTo(end) / (24 * 3600); // integer division truncates toward zero
}

qint64 SubscriptionController::days() const
{
    return m_subscription ? daysLeft(m_subscription->endAt, m_now()) : 0;
}

bool SubscriptionController::cancelledOrExpired() const
{
    // The cancellation date counts by itself, whatever the status says.
    return m_subscription
        && (m_subscription->cancelledAt.has_value() || m_subscription->status == QLatin1String("cancelled")
            || m_subscription->status == QLatin1String("expired"));
}

bool SubscriptionController::expiringSoon() const
{
    // Whole days are compared, so the warning starts just below 8 full days: 7 days 23 hours
    // counts as 7 and warns, exactly 8 days does not. A negative count warns too, as long as the
    // status is not yet expired.
    return m_subscription && !cancelledOrExpired() && days() < 8;
}

SubscriptionController::Accent SubscriptionController::accent() const
{
    if (m_subscription && m_subscription->cancelledAt) {
        return Accent::Error;
    }
    return expiringSoon() ? Accent::Warning : Accent::Primary;
}

QString SubscriptionController::planText() const
{
    return m_subscription ? m_subscription->planCode.toUpper() : QString();
}

QString SubscriptionController::statusLabelFor(const QString &status, bool cancelled)
{
    if (cancelled || status == QLatin1String("cancelled")) {
        return qtTrId("subscriptionStatusCancelled");
    }
    if (status == QLatin1String("active")) {
        return qtTrId("subscriptionStatusActive");
    }
    if (status == QLatin1String("trialing")) {
        return qtTrId("subscriptionStatusTrial");
    }
    if (status == QLatin1String("past_due")) {
        return qtTrId("subscriptionStatusPastDue");
    }
    if (status == QLatin1String("expired")) {
        return qtTrId("subscriptionStatusExpired");
    }
    // An unknown status is shown as received instead of leaving the label blank.
    return status;
}

QString SubscriptionController::statusLabel() const
{
    return m_subscription ? statusLabelFor(m_subscription->status, m_subscription->cancelledAt.has_value())
                          : QString();
}

QString SubscriptionController::endDateText() const
{
    return m_subscription ? localDate(m_subscription->endAt) : QString();
}

QString SubscriptionController::warningText() const
{
    // An end already passed, say -2 days, is shown as 0. The clamp also runs before the narrowing
    // to int.
    return expiringSoon() ? qtTrId("subscriptionExpiringWarning", int(std::clamp<qint64>(days(), 0, 999)))
                          : QString();
}

QString SubscriptionController::autoRenewText() const
{
    // Without a subscription this gives the "off" text, not an empty one.
    return m_subscription && m_subscription->autoRenew ? qtTrId("subscriptionAutoRenewOn")
                                                       : qtTrId("subscriptionAutoRenewOff");
}

QString SubscriptionController::endDateLabel() const
{
    // Only a subscription that renews by itself renews on its end date; any other ends then.
    const bool renews = m_subscription && m_subscription->autoRenew && !cancelledOrExpired();
    return renews ? qtTrId("subscriptionExpiresAt") : qtTrId("subscriptionEndsOn");
}

QString SubscriptionController::cycleText() const
{
    return m_subscription ? qtTrId("subscriptionMonths", int(m_subscription->cycleMonths)) : QString();
}

QString SubscriptionController::promoErrorText(const QString &code)
{
    if (code == QLatin1String("promo_not_found")) {
        return qtTrId("promoNotFound");
    }
    if (code == QLatin1String("promo_unavailable")) {
        return qtTrId("promoUnavailable");
    }
    if (code == QLatin1String("promo_already_used")) {
        return qtTrId("promoAlreadyUsed");
    }
    if (code == QLatin1String("promo_invalid")) {
        return qtTrId("promoInvalid");
    }
    return qtTrId("promoErrorGeneric");
}

void SubscriptionController::reload()
{
    // Dropping the returned task does not cancel it: a QCoro task starts at once and runs on by
    // itself.
    load();
}

QCoro::Task<> SubscriptionController::load()
{
    const LatestLoad::Ticket ticket = m_load.start();
    QPointer<AccountApi> api = m_api;
    std::optional<SubscriptionInfo> subscription;
    QList<PaymentRecord> payments;
    if (api) {
        // Both are neutral on failure (none, empty): a failed fetch shows as the free plan.
        subscription = co_await api->getSubscription();
        // The API object may have been destroyed during the first wait, so it is checked again
        // before the second request.
        if (api) {
            payments = co_await api->listPayments();
        }
    }
    // After the first wait no member is touched until the ticket agrees; otherwise the results are
    // dropped and the page keeps what it showed.
    if (!ticket.finish()) {
        co_return;
    }
    m_subscription = std::move(subscription);
    // Emitted before the payments are replaced, so a handler of this signal still sees the
    // previous list.
    Q_EMIT subscriptionChanged();
    m_payments.setPayments(std::move(payments));
}

void SubscriptionController::applyPromo(const QString &code)
{
    const QString trimmed = code.trimmed();
    // Tested before the blank check, so a blank code entered during a redemption leaves the
    // messages alone.
    if (m_promoBusy || !m_api) {
        return;
    }
    if (trimmed.isEmpty()) {
        m_promoSuccess.clear();
        m_promoError = qtTrId("promoEmpty");
        Q_EMIT promoChanged();
        return;
    }
    redeem(trimmed);
}

// Takes the code by value: the coroutine outlives the call in applyPromo, whose local string a
// reference would outlast.
QCoro::Task<> SubscriptionController::redeem(QString code)
{
    QPointer<SubscriptionController> self(this);
    QPointer<AccountApi> api = m_api;
    // Set before the first wait, so a second applyPromo call already finds it and returns.
    m_promoBusy = true;
    m_promoSuccess.clear();
    m_promoError.clear();
    Q_EMIT promoChanged();
    std::optional<PromoRedemption> redemption;
    QString error;
    try {
        redemption = co_await api->redeemPromo(code);
    } catch (const ApiException &e) {
        error = promoErrorText(e.apiMessage());
    } catch (...) {
        logWarning(log,
                   QStringLiteral("promo redemption failed: ") + describeException(std::current_exception()));
        error = qtTrId("promoErrorGeneric");
    }
    // Errors were kept in a local until here, because the members are gone if the controller was
    // destroyed during the wait.
    if (!self) {
        co_return;
    }
    m_promoBusy = false;
    if (redemption) {
        // A benefit of 30 days is named in the message; 0 days gets the generic text.
        m_promoSuccess = redemption->benefitDays >= 1
            ? qtTrId("promoSuccessDays", int(redemption->benefitDays))
            : qtTrId("promoSuccessGeneric");
    } else {
        m_promoError = error;
    }
    Q_EMIT promoChanged();
    if (redemption) {
        Q_EMIT promoApplied();
        reload();
    }
}

void SubscriptionController::openCabinet()
{
    handOff();
}

QCoro::Task<> SubscriptionController::handOff()
{
    QPointer<SubscriptionController> self(this);
    QPointer<AccountProvider> account = m_account;
    QPointer<AccountApi> api = m_api;
    // Read before the wait, as the account may be gone afterwards. It serves as the page when
    // there is no hand-off, and as the text copied and shown when no browser opens.
    const QString fallback = account ? account->webOrigin() : QString();
    std::optional<QUrl> page;
    if (account && account->isSignedIn() && api) {
        try {
            page = (co_await api->createWebHandoff()).url;
        } catch (...) {
            logWarning(log,
                       QStringLiteral("web hand-off failed: ") + describeException(std::current_exception()));
        }
    }
    if (!self) {
        co_return;
    }
    if (!page) {
        page = QUrl(fallback);
    }
    bool opened = false;
    // Checks the hand-off link and the fallback alike, before either reaches the opener.
    if (!isOpenableLink(*page)) {
        // The hand-off link is never logged: it signs the browser in.
        logWarning(log, QStringLiteral("refused to open a link that is neither https nor local http"));
    } else {
        try {
            opened = m_opener(*page);
        } catch (...) {
            // An opener that throws is treated like one that returns false, so the user still gets
            // the notice.
            opened = false;
        }
    }
    if (opened) {
        co_return;
    }
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        // Copies the web origin even if a hand-off link was obtained, which keeps the sign-in link
        // off the clipboard.
        clipboard->setText(fallback);
    }
    Q_EMIT notice(qtTrId("couldNotOpenBrowser").arg(fallback));
}

} // namespace quorvi
