/*
 * Checks the description, takes a snapshot of the client's state and files it as a ticket through
 * a service made for that one request. submit() does the synchronous part and tells whether a
 * request started; run() carries it across the wait and ends in succeeded or failed. While
 * m_submitting is set, the setters and submit() change nothing, so the choices on the form stay
 * those of the ticket under way.
 */
#include "support_form_controller.h"

#include "account/user_agent.h"
#include "tunnel/server_list.h"
#include "ui/model_registry.h"

#include <QMetaEnum>

namespace quorvi {

SupportFormController::SupportFormController(QObject *parent)
    : SupportFormController(ModelRegistry::instance().get<AccountProvider>(),
                            ModelRegistry::instance().get<TunnelProvider>(), parent)
{
}

SupportFormController::SupportFormController(AccountProvider *account, TunnelProvider *tunnel,
                                             QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_tunnel(tunnel)
{
}

void SupportFormController::setType(Type type)
{
    if (m_type != type && !m_submitting) {
        m_type = type;
        Q_EMIT typeChanged();
    }
}

void SupportFormController::setAttachLogs(bool attach)
{
    if (m_attachLogs != attach && !m_submitting) {
        m_attachLogs = attach;
        Q_EMIT attachLogsChanged();
    }
}

void SupportFormController::setAnonymous(bool anonymous)
{
    if (m_anonymous != anonymous && !m_submitting) {
        m_anonymous = anonymous;
        Q_EMIT anonymousChanged();
    }
}

void SupportFormController::setSubmitting(bool submitting)
{
    if (m_submitting != submitting) {
        m_submitting = submitting;
        Q_EMIT submittingChanged();
    }
}

// The length is taken after trimming, so spaces can't make up the ten: "  too short  " counts as 9
// and is refused.
QString SupportFormController::descriptionErrorFor(const QString &description)
{
    return description.trimmed().size() < 10 ? qtTrId("supportDescriptionTooShort") : QString();
}

SupportContext SupportFormController::context() const
{
    SupportContext context;
    context.appVersion = UserAgent::value();
    context.platform = UserAgent::platform();
    if (m_tunnel) {
        const QMetaEnum states = QMetaEnum::fromType<TunnelProvider::State>();
        // valueToKey gives null for a value without a key; the name is then empty, and name[0]
        // would be out of range without the check below.
        QString name = QString::fromLatin1(states.valueToKey(int(m_tunnel->state())));
        if (!name.isEmpty()) {
            name[0] = name[0].toLower();
        }
        context.tunnelState = name;
        if (const auto active = m_tunnel->servers().activeConfig()) {
            context.activeServer = active->server;
            context.activeStrategy = active->sni;
            context.transport = active->transport;
        }
    }
    // An anonymous ticket leaves the e-mail and plan unset, and so does one sent before a profile
    // is there.
    if (!m_anonymous && m_account && m_account->me()) {
        context.email = m_account->me()->email;
        context.plan = m_account->me()->plan;
    }
    return context;
}

SupportFormController::ServiceFactory SupportFormController::defaultFactory(TunnelProvider *tunnel)
{
    // The callbacks may outlive the tunnel provider, hence the guarded pointer. The keys are read
    // when knownSecrets is called, not when the service is made; a provider gone by then gives an
    // empty list.
    QPointer<TunnelProvider> guarded(tunnel);
    return [guarded](AccountProvider &account) {
        SupportService::Options options;
        options.knownSecrets = [guarded] {
            QStringList keys;
            if (guarded) {
                for (const TunnelConfig &config : guarded->servers().configs()) {
                    keys.append(config.psk);
                }
            }
            return keys;
        };
        return std::make_unique<SupportService>(account, nullptr, std::move(options));
    };
}

void SupportFormController::descriptionEdited(const QString &description)
{
    // Typing can only take an error away; a text that becomes too short again raises none until
    // the next submit.
    if (!m_descriptionError.isEmpty() && descriptionErrorFor(description).isEmpty()) {
        m_descriptionError.clear();
        Q_EMIT descriptionErrorChanged();
    }
}

bool SupportFormController::submit(const QString &description)
{
    if (m_submitting) {
        return false;
    }
    const QString error = descriptionErrorFor(description);
    if (m_descriptionError != error) {
        m_descriptionError = error;
        Q_EMIT descriptionErrorChanged();
    }
    if (!error.isEmpty()) {
        return false;
    }
    if (!m_account) {
        Q_EMIT failed(qtTrId("supportFailure"));
        return false;
    }
    run(context(), description.trimmed());
    return true;
}

QCoro::Task<> SupportFormController::run(SupportContext context, QString description)
{
    QPointer<SupportFormController> self(this);
    setSubmitting(true);
    const ServiceFactory factory = m_factory ? m_factory : defaultFactory(m_tunnel);
    // The shared pointer lives in the coroutine's frame and so keeps the service alive until the
    // reply.
    std::shared_ptr<SupportService> service = factory(*m_account);
    const SupportType type = m_type == Type::Connection ? SupportType::Connection
        : m_type == Type::Billing                       ? SupportType::Billing
                                                        : SupportType::Other;
    const SupportSubmitResult result
        = co_await service->submitTicket(m_anonymous, m_attachLogs, std::move(context), description, type);
    // The form may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self) {
        co_return;
    }
    // Cleared before the result is signalled, so that a handler of succeeded or failed can already
    // submit again.
    setSubmitting(false);
    if (!result.ok) {
        Q_EMIT failed(qtTrId("supportFailure"));
        co_return;
    }
    Q_EMIT succeeded(qtTrId("supportSuccessTitle"),
                     result.number ? qtTrId("supportSuccessBodyWithNumber").arg(*result.number)
                                   : qtTrId("supportSuccessBody"));
}

} // namespace quorvi
