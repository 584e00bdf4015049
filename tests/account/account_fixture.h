#pragma once

// The account model made afresh for each test, with the types that follow it (the account
// operations, the location catalogue and the location choice), against a scripted account service.

#include "account/account_api.h"
#include "account/account_provider.h"
#include "account/location_catalogue.h"
#include "account/location_choice.h"
#include "provider_harness.h"

#include <QObject>

#include <memory>
#include <optional>

namespace harness {

inline QByteArray bearerOf(const RecordedRequest &request)
{
    return request.header("Authorization");
}

// The base of the test classes: call setUpModels from `init` and tearDownModels from `cleanup`.
class AccountModelTest : public QObject
{
protected:
    std::unique_ptr<ScriptedService> m_service;
    std::unique_ptr<Surroundings> m_env;
    std::unique_ptr<AccountProvider> m_provider;
    std::unique_ptr<AccountApi> m_api; // over m_provider
    std::unique_ptr<LocationCatalogue> m_catalogue; // following m_provider
    std::unique_ptr<LocationChoice> m_choice; // read by m_provider, following it
    LocationCatalogue::Options m_catalogueOptions;

    void setUpModels()
    {
        m_service = std::make_unique<ScriptedService>();
        m_env = std::make_unique<Surroundings>();
    }

    void tearDownModels()
    {
        m_catalogueOptions = {};
        m_catalogue.reset();
        m_api.reset();
        m_provider.reset();
        m_choice.reset();
        settle();
        m_env.reset();
        m_service.reset();
    }

    AccountProvider &make(const QString &baseUrl, SecureStore *store = nullptr,
                          std::optional<AccountProvider::Options> options = std::nullopt)
    {
        m_api.reset();
        m_catalogue.reset();
        // Made first, it reads the stored choice as the application's does, before the account loads.
        m_choice = std::make_unique<LocationChoice>(m_env->preferences);
        AccountProvider::Options o = options.value_or(m_env->options(baseUrl));
        o.locationChoice = m_choice->reader();
        m_provider = std::make_unique<AccountProvider>(m_env->preferences, store ? *store : m_env->secure, o);
        m_choice->attachAccount(m_provider.get());
        m_api = std::make_unique<AccountApi>(*m_provider);
        m_catalogue = std::make_unique<LocationCatalogue>(*m_provider, m_catalogueOptions);
        return *m_provider;
    }

    // The account operations over the model made last.
    AccountApi &api() { return *m_api; }
    // The location catalogue following the model made last.
    LocationCatalogue &catalogue() { return *m_catalogue; }
    // The location choice of the model made last.
    LocationChoice &choice() { return *m_choice; }

    // A model signed in with a session of access token a1 and refresh token r1.
    AccountProvider &signedIn(int secondsLeft = 900,
                              std::optional<AccountProvider::Options> options = std::nullopt)
    {
        AccountProvider &provider = make(m_service->baseUrl(), nullptr, options);
        waitBlocking(provider.load());
        if (!waitBlocking(provider.adoptSession(m_env->session(u"a1"_qs, u"r1"_qs, secondsLeft)))) {
            qFatal("adoptSession failed");
        }
        // The catalogue fetch that load started in the background has ended too.
        if (!QTest::qWaitFor([&] { return catalogue().hasLocations(); })) {
            qFatal("the catalogue fetch did not end");
        }
        m_service->clear();
        return provider;
    }

    QString secure(const QString &key) const { return m_env->secure.values().value(key); }
    // A member of the session kept in the secure store ("access_token", "refresh_token",
    // "expires_at"); "" when none is kept.
    QString storedSession(const QString &member) const
    {
        return QJsonDocument::fromJson(secure(accountkeys::session).toUtf8())
            .object()
            .value(member)
            .toString();
    }
};

} // namespace harness
