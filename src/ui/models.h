/*
 * Registers the app's models and the lists and settings inside them as QML types, through small
 * wrapper structs that hold no data. A model's wrapper has a create() function that takes the
 * instance from ModelRegistry, so the model must be registered there before QML first uses its
 * name. The wrappers of the parts have no create(): QML learns their type only, and reaches the
 * objects through the model that owns them.
 */
#pragma once

// The app-wide models as QML singletons of the module (TunnelProvider, SplitTunnelProvider, ...):
// each hands QML the instance registered in ModelRegistry.

#include "account/account_api.h"
#include "account/account_provider.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "policy/policy_provider.h"
#include "theme/theme_provider.h"
#include "tunnel/server_list.h"
#include "tunnel/split_tunnel_provider.h"
#include "tunnel/trusted_networks.h"
#include "tunnel/tunnel_provider.h"
#include "tunnel/tunnel_settings.h"
#include "ui/model_registry.h"
#include "update/update_provider.h"

#include <QQmlEngine>

namespace quorvi::qml {

// The argument must be a bare class name, because it is pasted into the struct's name and the
// macro adds the namespace itself: TunnelProvider gives TunnelProviderSingleton, and the text
// "TunnelProvider" for singletonFor's report. The engine calls create() when the singleton is
// first needed, which is also when a lazily provided model is built if nothing asked for it
// earlier. The static_cast from QObject needs the full class, hence the model headers above.
#define QUORVI_MODEL_SINGLETON(Type)                                                                         \
    struct Type##Singleton                                                                                   \
    {                                                                                                        \
        Q_GADGET                                                                                             \
        QML_FOREIGN(quorvi::Type)                                                                            \
        QML_NAMED_ELEMENT(Type)                                                                              \
        QML_SINGLETON                                                                                        \
    public:                                                                                                  \
        static quorvi::Type *create(QQmlEngine *, QJSEngine *)                                               \
        {                                                                                                    \
            return static_cast<quorvi::Type *>(                                                              \
                singletonFor(ModelRegistry::instance().get<quorvi::Type>(), #Type));                         \
        }                                                                                                    \
    };

// The registry looks models up by the meta-object of exactly this class, so an instance provided
// under a base or derived type is not found.
QUORVI_MODEL_SINGLETON(TunnelProvider)
QUORVI_MODEL_SINGLETON(SplitTunnelProvider)
QUORVI_MODEL_SINGLETON(ThemeProvider)
QUORVI_MODEL_SINGLETON(AccountProvider)
QUORVI_MODEL_SINGLETON(AccountApi)
QUORVI_MODEL_SINGLETON(LocaleProvider)
QUORVI_MODEL_SINGLETON(LockProvider)
QUORVI_MODEL_SINGLETON(UpdateProvider)
QUORVI_MODEL_SINGLETON(TrustedNetworks)
struct TrustedNetworkListPart
{
    // Written out because the part macro below names TunnelProvider as the owner in its message.
    Q_GADGET
    QML_FOREIGN(quorvi::TrustedNetworkList)
    QML_NAMED_ELEMENT(TrustedNetworkList)
    QML_UNCREATABLE("a part of TrustedNetworks")
};

// The parts of the tunnel model, reached as TunnelProvider.servers and TunnelProvider.settings.
#define QUORVI_MODEL_PART(Type)                                                                              \
    struct Type##Part                                                                                        \
    {                                                                                                        \
        Q_GADGET                                                                                             \
        QML_FOREIGN(quorvi::Type)                                                                            \
        QML_NAMED_ELEMENT(Type)                                                                              \
        QML_UNCREATABLE("a part of TunnelProvider")                                                          \
    };

// QML can use these names for property types and enums, while an attempt to create such an object
// fails with the message.
QUORVI_MODEL_PART(ServerList)
QUORVI_MODEL_PART(TunnelSettings)

// The traffic policy model and its two lists (PolicyProvider.categories, .personalRules).
QUORVI_MODEL_SINGLETON(PolicyProvider)
struct PolicyCategoryListPart
{
    // Spelled out like TrustedNetworkListPart, since the owner here is PolicyProvider.
    Q_GADGET
    QML_FOREIGN(quorvi::PolicyCategoryList)
    QML_NAMED_ELEMENT(PolicyCategoryList)
    QML_UNCREATABLE("a part of PolicyProvider")
};
struct PersonalRuleListPart
{
    // Needs its own registration even though PolicyProvider has one: registering a model does not
    // give QML a name for the types of its properties.
    Q_GADGET
    QML_FOREIGN(quorvi::PersonalRuleList)
    QML_NAMED_ELEMENT(PersonalRuleList)
    QML_UNCREATABLE("a part of PolicyProvider")
};

} // namespace quorvi::qml
