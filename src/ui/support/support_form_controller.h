#pragma once

#include "account/account_provider.h"
#include "support/support_records.h"
#include "support/support_service.h"
#include "tunnel/tunnel_provider.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>

namespace quorvi {

// The support form: the problem type, the two check boxes, the description's rule, and filing the
// ticket with the client's state through a fresh SupportService.
class SupportFormController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(bool attachLogs READ attachLogs WRITE setAttachLogs NOTIFY attachLogsChanged)
    Q_PROPERTY(bool anonymous READ anonymous WRITE setAnonymous NOTIFY anonymousChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    // Set when a submit was refused for a description too short; cleared by the next submit.
    Q_PROPERTY(QString descriptionError READ descriptionError NOTIFY descriptionErrorChanged)

public:
    enum class Type { Connection, Billing, Other };
    Q_ENUM(Type)

    // Makes the service for one operation (tests pass one with their own HTTP client and log).
    using ServiceFactory = std::function<std::unique_ptr<SupportService>(AccountProvider &)>;

    // With the app's models from the registry (as QML creates it).
    explicit SupportFormController(QObject *parent = nullptr);
    SupportFormController(AccountProvider *account, TunnelProvider *tunnel, QObject *parent = nullptr);

    Type type() const { return m_type; }
    void setType(Type type);
    bool attachLogs() const { return m_attachLogs; }
    void setAttachLogs(bool attach);
    bool anonymous() const { return m_anonymous; }
    void setAnonymous(bool anonymous);
    bool submitting() const { return m_submitting; }
    QString descriptionError() const { return m_descriptionError; }
    void setServiceFactory(ServiceFactory factory) { m_factory = std::move(factory); }

    // "" when the description is long enough (10 characters after trimming).
    static QString descriptionErrorFor(const QString &description);
    // The client's state now: version, tunnel state, the active configuration's server, TLS name
    // and transport, and (unless anonymous) the profile's e-mail and plan.
    SupportContext context() const;
    // The services' factory of the production client, which also knows the tunnel's keys.
    static ServiceFactory defaultFactory(TunnelProvider *tunnel);

    // Validates and files the ticket; ignored while submitting. True when a request started.
    Q_INVOKABLE bool submit(const QString &description);
    // The description as it is being typed: an error shown by a submit goes once the text is long
    // enough (none is shown before a submit).
    Q_INVOKABLE void descriptionEdited(const QString &description);

Q_SIGNALS:
    void typeChanged();
    void attachLogsChanged();
    void anonymousChanged();
    void submittingChanged();
    void descriptionErrorChanged();
    // The ticket was filed: the dialog's title and text.
    void succeeded(const QString &title, const QString &text);
    void failed(const QString &text);

private:
    QCoro::Task<> run(SupportContext context, QString description);
    void setSubmitting(bool submitting);

    QPointer<AccountProvider> m_account;
    QPointer<TunnelProvider> m_tunnel;
    ServiceFactory m_factory;
    Type m_type = Type::Connection;
    bool m_attachLogs = true;
    bool m_anonymous = false;
    bool m_submitting = false;
    QString m_descriptionError;
};

} // namespace quorvi
