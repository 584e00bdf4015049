/*
 * Joins the registered account and tunnel models through a binder that is created with this object
 * and started once QML has completed it. If either model is missing there is no binder: started()
 * stays false and completion does nothing.
 */
#include "ui/shell/account_config_binding.h"

#include "account/account_config_binder.h"
#include "account/account_provider.h"
#include "core/log.h"
#include "tunnel/tunnel_provider.h"
#include "ui/model_registry.h"

namespace quorvi {

namespace {
const Log log(u"AccountConfigBinding: ");
}

AccountConfigBinding::AccountConfigBinding(QObject *parent)
    : QObject(parent)
{
    auto *account = ModelRegistry::instance().get<AccountProvider>();
    auto *tunnel = ModelRegistry::instance().get<TunnelProvider>();
    if (!account || !tunnel) {
        log(QStringLiteral("the account or tunnel model is not registered; configurations stay as they are"));
        return;
    }
    m_binder = std::make_unique<AccountConfigBinder>(*account, *tunnel);
}

// Defined here because unique_ptr needs the complete binder type to delete it, and the header only
// declares it.
AccountConfigBinding::~AccountConfigBinding() = default;

bool AccountConfigBinding::started() const
{
    return m_binder && m_binder->isStarted();
}

void AccountConfigBinding::componentComplete()
{
    if (m_binder) {
        m_binder->start();
        // Sent after start(), so that a binding reading started() now sees the new state.
        Q_EMIT startedChanged();
    }
}

} // namespace quorvi
