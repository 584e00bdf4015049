#pragma once

// The models a window of the client needs, with an app lock over in-memory stores, a fake system
// prompt and a manual clock, and an account against the development account service.

#include "account/account_api.h"
#include "account/location_catalogue.h"
#include "account/provider_harness.h"
#include "core/async.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "platform/fake/fake_user_verification.h"
#include "service_fixture.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui_harness.h"

struct ClientModels
{
    explicit ClientModels(const QString &baseUrl, const QString &language = u"en-US"_qs)
        : locale(preferences, [language] { return QStringList { language }; })
        , tunnel(localTunnel(preferences, tunnelSecure, std::chrono::milliseconds(200)))
        , account(env.preferences, env.secure, env.options(baseUrl))
    {
        auto fake = std::make_unique<quorvi::platform::FakeUserVerification>();
        verification = fake.get();
        lock = std::make_unique<quorvi::LockProvider>(preferences, lockSecure, nullptr, std::move(fake),
                                                      lockClock);
    }

    // Registers the models where the module's singletons look for them (after the UiHarness).
    void provide()
    {
        quorvi::ModelRegistry &registry = quorvi::ModelRegistry::instance();
        registry.provide(&locale);
        registry.provide(tunnel.get());
        registry.provide(&account);
        registry.provide(&api);
        registry.provide(&catalogue);
        registry.provide(lock.get());
    }

    harness::Surroundings env;
    quorvi::MemoryPreferences preferences;
    quorvi::MemorySecureStore tunnelSecure;
    quorvi::MemorySecureStore lockSecure;
    quorvi::ManualClock lockClock { QDateTime(QDate(2026, 12, 15), QTime(9, 0)) };
    quorvi::LocaleProvider locale;
    std::unique_ptr<quorvi::TunnelProvider> tunnel;
    quorvi::AccountProvider account;
    quorvi::AccountApi api { account };
    quorvi::LocationCatalogue catalogue { account };
    quorvi::platform::FakeUserVerification *verification = nullptr;
    std::unique_ptr<quorvi::LockProvider> lock;
};
