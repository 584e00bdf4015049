#pragma once

#include "account/account_records.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace quorvi {

class AccountProvider;
class AccountService;

// Where a server of the location catalogue sits.
struct LocationPath
{
    LocationCountry country;
    LocationCity city;
    LocationServer server;
};

// The account service's location catalogue: fetched once signed in (one fetch at a time), tried
// again after a growing pause when a fetch fails, forgotten on sign-out and when the service
// changes.
class LocationCatalogue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasLocations READ hasLocations NOTIFY locationsChanged)

public:
    struct Options
    {
        // After a failed fetch the next one waits this long, doubling up to the maximum.
        std::chrono::milliseconds retryMin = std::chrono::seconds(5);
        std::chrono::milliseconds retryMax = std::chrono::minutes(5);
    };

    explicit LocationCatalogue(AccountProvider &account, QObject *parent = nullptr);
    LocationCatalogue(AccountProvider &account, Options options, QObject *parent = nullptr);
    ~LocationCatalogue() override;

    const std::optional<QList<LocationCountry>> &locations() const { return m_locations; }
    bool hasLocations() const { return m_locations.has_value(); }

    // The catalogue: the cached one unless `force`; one fetch at a time. Empty without a service;
    // a failed fetch throws.
    QCoro::Task<QList<LocationCountry>> ensureLocations(bool force = false);
    // Starts a fetch now unless the catalogue is held or one is under way; never throws. For
    // screens that show locations and find none.
    Q_INVOKABLE void ensureLocationsSoon();
    // The first server of the cached catalogue whose `host` is `host`.
    std::optional<LocationPath> lookupLocationPathByHost(const QString &host) const;

Q_SIGNALS:
    void locationsChanged();

private:
    struct Pending;

    void followAccount();
    void forget();
    QCoro::Task<> fetch(std::shared_ptr<Pending> pending, std::shared_ptr<AccountService> service);
    QCoro::Task<> loadInBackground();
    void scheduleRetry();

    QPointer<AccountProvider> m_account;
    Options m_options;
    bool m_followedSignedIn = false;
    std::optional<QList<LocationCountry>> m_locations;
    std::shared_ptr<Pending> m_inFlight;
    QTimer *m_retry = nullptr;
    std::chrono::milliseconds m_retryDelay {};
};

} // namespace quorvi
