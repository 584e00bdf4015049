#pragma once

#include "account/account_provider.h"
#include "core/keyed_list_model.h"
#include "core/latest_load.h"
#include "support/support_records.h"
#include "support/support_service.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>

namespace quorvi {

// The user's tickets, keyed by ticket id: a new list replaces the old one row by row (rows that
// stay keep their place and identity).
class SupportTicketList : public QUORVI_KEYED_LIST_MODEL(SupportTicketSummary)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the list of a SupportTicketsController")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NumberRole,
        SubjectRole,
        TitleRole,
        StatusRole,
        StatusTextRole,
        AgeRole
    };

    explicit SupportTicketList(QObject *parent = nullptr);

    const QList<SupportTicketSummary> &tickets() const { return rows(); }
    void setTickets(const QList<SupportTicketSummary> &tickets) { setRows(tickets); }
    // Ages are relative to now: call it when they may have changed.
    void refreshAges();
};

// A ticket status as the chip shows it: the known four by their text ids, any other as it is.
QString ticketStatusText(const QString &status);

// The ticket list page: loads the tickets when its account is set and on reload(); `state` tells
// loading, failed, empty or shown.
class SupportTicketsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(quorvi::SupportTicketList *tickets READ tickets CONSTANT)

public:
    enum class State { Loading, Failed, Empty, Shown };
    Q_ENUM(State)

    using ServiceFactory = std::function<std::unique_ptr<SupportService>(AccountProvider &)>;

    // With the app's models from the registry (as QML creates it).
    explicit SupportTicketsController(QObject *parent = nullptr);
    // `factory` makes the service the tickets are read from (none: the account service's own).
    SupportTicketsController(AccountProvider *account, ServiceFactory factory, QObject *parent = nullptr);

    State state() const { return m_state; }
    bool loading() const { return m_load.loading(); }
    SupportTicketList *tickets() { return &m_tickets; }

    // Starts a new request; its answer replaces the one shown. An older request still under way is
    // ignored when it ends.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void stateChanged();
    void loadingChanged();

private:
    QCoro::Task<> load();
    void setState(State state);

    QPointer<AccountProvider> m_account;
    ServiceFactory m_factory;
    SupportTicketList m_tickets;
    State m_state = State::Loading;
    LatestLoad m_load;
};

} // namespace quorvi
