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

// The messages of one thread. A thread only grows at its end, so a message's identity is its
// place in the thread: a reload updates the rows it has and appends the new ones.
class SupportMessageList : public QUORVI_KEYED_LIST_MODEL(SupportTicketMessage)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the messages of a TicketThreadController")

public:
    enum Role { AuthorRole = Qt::UserRole + 1, BodyRole, AgeRole, IsUserRole, IsSystemRole };

    explicit SupportMessageList(QObject *parent = nullptr);

    void setMessages(const QList<SupportTicketMessage> &messages) { setRowsByPlace(messages); }
};

// One ticket's page: loads the thread for `ticketId`, shows its header and messages, and sends
// replies (then reloads). A ticket whose status is "closed" takes no replies.
class TicketThreadController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString ticketId READ ticketId WRITE setTicketId NOTIFY ticketIdChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The header: all change together with a loaded thread.
    Q_PROPERTY(QString heading READ heading NOTIFY threadChanged)
    Q_PROPERTY(QString status READ status NOTIFY threadChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY threadChanged)
    Q_PROPERTY(bool closed READ closed NOTIFY threadChanged)
    Q_PROPERTY(quorvi::SupportMessageList *messages READ messages CONSTANT)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)

public:
    enum class State { Loading, Failed, Shown };
    Q_ENUM(State)

    using ServiceFactory = std::function<std::unique_ptr<SupportService>(AccountProvider &)>;

    // With the app's models from the registry (as QML creates it).
    explicit TicketThreadController(QObject *parent = nullptr);
    TicketThreadController(AccountProvider *account, QObject *parent = nullptr);

    QString ticketId() const { return m_ticketId; }
    void setTicketId(const QString &id);
    State state() const { return m_state; }
    bool loading() const { return m_load.loading(); }
    QString heading() const;
    QString status() const { return m_thread.ticket.status; }
    QString statusText() const;
    bool closed() const { return m_thread.isClosed(); }
    SupportMessageList *messages() { return &m_messages; }
    bool sending() const { return m_sending; }
    void setServiceFactory(ServiceFactory factory) { m_factory = std::move(factory); }

    Q_INVOKABLE void reload();
    // Sends the trimmed text; nothing for blank text or while a send runs. True when it started.
    // `sent` (clear the field) or `sendFailed` follows.
    Q_INVOKABLE bool send(const QString &text);

Q_SIGNALS:
    void ticketIdChanged();
    void stateChanged();
    void loadingChanged();
    void threadChanged();
    void sendingChanged();
    void sent();
    void sendFailed(const QString &text);

private:
    QCoro::Task<> load();
    QCoro::Task<> post(QString text);
    std::shared_ptr<SupportService> makeService();
    void setState(State state);
    void setSending(bool sending);

    QPointer<AccountProvider> m_account;
    QString m_ticketId;
    ServiceFactory m_factory;
    SupportTicketThread m_thread;
    SupportMessageList m_messages;
    State m_state = State::Loading;
    LatestLoad m_load;
    bool m_sending = false;
};

} // namespace quorvi
