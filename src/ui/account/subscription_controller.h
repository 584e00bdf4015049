#pragma once

#include "account/account_api.h"
#include "account/account_provider.h"
#include "core/keyed_list_model.h"
#include "core/latest_load.h"
#include "link_opener.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace quorvi {

// The recent payments (the first 20, in the order received). Payments carry no identity of their
// own in the client's records, so a load replaces the list as a whole.
class PaymentList : public QUORVI_KEYED_LIST_MODEL(PaymentRecord)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the payments of a SubscriptionController")

public:
    static constexpr int maxShown = 20;
    enum Role { AmountRole = Qt::UserRole + 1, DetailRole, StatusRole, StatusTextRole };

    explicit PaymentList(QObject *parent = nullptr);

    void setPayments(QList<PaymentRecord> payments);

    // "19.99 USD": the cents as a decimal with two places, a blank and the currency in upper case.
    static QString amountText(qint64 cents, const QString &currency);
};

// The subscription page: the plan and its state, the promo code, the payments, and the hand-off to
// the web billing pages.
class SubscriptionController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The status card: all change together with a load.
    Q_PROPERTY(bool hasSubscription READ hasSubscription NOTIFY subscriptionChanged)
    Q_PROPERTY(QString planText READ planText NOTIFY subscriptionChanged)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY subscriptionChanged)
    Q_PROPERTY(Accent accent READ accent NOTIFY subscriptionChanged)
    Q_PROPERTY(QString endDateText READ endDateText NOTIFY subscriptionChanged)
    Q_PROPERTY(bool expiringSoon READ expiringSoon NOTIFY subscriptionChanged)
    Q_PROPERTY(QString warningText READ warningText NOTIFY subscriptionChanged)
    Q_PROPERTY(QString autoRenewText READ autoRenewText NOTIFY subscriptionChanged)
    // "Renews on" for a subscription that renews by itself, "Ends on" for any other.
    Q_PROPERTY(QString endDateLabel READ endDateLabel NOTIFY subscriptionChanged)
    Q_PROPERTY(QString cycleText READ cycleText NOTIFY subscriptionChanged)
    Q_PROPERTY(quorvi::PaymentList *payments READ payments CONSTANT)
    // The promo card.
    Q_PROPERTY(bool promoBusy READ promoBusy NOTIFY promoChanged)
    Q_PROPERTY(QString promoSuccess READ promoSuccess NOTIFY promoChanged)
    Q_PROPERTY(QString promoError READ promoError NOTIFY promoChanged)

public:
    enum class Accent { Primary, Warning, Error };
    Q_ENUM(Accent)

    // With the app's models from the registry (as QML creates it).
    explicit SubscriptionController(QObject *parent = nullptr);
    SubscriptionController(AccountProvider *account, AccountApi *api, QObject *parent = nullptr);

    bool loading() const { return m_load.loading(); }
    bool hasSubscription() const { return m_subscription.has_value(); }
    QString planText() const;
    QString statusLabel() const;
    Accent accent() const;
    QString endDateText() const;
    bool expiringSoon() const;
    QString warningText() const;
    QString autoRenewText() const;
    QString endDateLabel() const;
    QString cycleText() const;
    PaymentList *payments() { return &m_payments; }
    bool promoBusy() const { return m_promoBusy; }
    QString promoSuccess() const { return m_promoSuccess; }
    QString promoError() const { return m_promoError; }

    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }
    void setLinkOpener(LinkOpener opener) { m_opener = std::move(opener); }

    // Whole days from `now` to `end`, truncated toward zero (negative once it has passed).
    static qint64 daysLeft(const QDateTime &end, const QDateTime &now);
    // The pill's text for a status; "CANCELLED" whenever a cancellation date is set.
    static QString statusLabelFor(const QString &status, bool cancelled);
    // The promo card's text for a failure code.
    static QString promoErrorText(const QString &code);

    Q_INVOKABLE void reload();
    // Redeems the trimmed code; nothing for a blank code or while one runs.
    Q_INVOKABLE void applyPromo(const QString &code);
    // Opens the web billing pages through a one-time hand-off (or the service's web origin). When
    // no browser takes it, the web origin is copied and `notice` says so.
    Q_INVOKABLE void openCabinet();

Q_SIGNALS:
    void loadingChanged();
    void subscriptionChanged();
    void promoChanged();
    // The promo code was applied: the field is to be emptied.
    void promoApplied();
    void notice(const QString &text);

private:
    QCoro::Task<> load();
    QCoro::Task<> redeem(QString code);
    QCoro::Task<> handOff();
    bool cancelledOrExpired() const;
    qint64 days() const;

    QPointer<AccountProvider> m_account;
    QPointer<AccountApi> m_api;
    std::function<QDateTime()> m_now;
    LinkOpener m_opener;
    std::optional<SubscriptionInfo> m_subscription;
    PaymentList m_payments;
    LatestLoad m_load;
    bool m_promoBusy = false;
    QString m_promoSuccess;
    QString m_promoError;
};

} // namespace quorvi
