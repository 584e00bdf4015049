#include "account/location_catalogue.h"

#include "account/account_provider.h"
#include "core/async.h"
#include "core/errors.h"
#include "core/log.h"

namespace quorvi {

namespace {

const Log log(lcAccount, u"LocationCatalogue: ");

} // namespace

struct LocationCatalogue::Pending
{
    SharedOperation operation;
    QList<LocationCountry> countries;
};

LocationCatalogue::LocationCatalogue(AccountProvider &account, QObject *parent)
    : LocationCatalogue(account, Options {}, parent)
{
}

LocationCatalogue::LocationCatalogue(AccountProvider &account, Options options, QObject *parent)
    : QObject(parent)
    , m_account(&account)
    , m_options(options)
{
    connect(&account, &AccountProvider::signedInChanged, this, &LocationCatalogue::followAccount);
    // Another service has another catalogue.
    connect(&account, &AccountProvider::serverUrlChanged, this, &LocationCatalogue::forget);
    m_followedSignedIn = account.isSignedIn();
    // Only with a session. The catalogue is shown only once signed in, and signing in fetches it:
    // fetched behind the sign-in screen it would bring in the TLS stack and its memory, and delay
    // that screen's first frame, for a list no sign-in screen shows.
    if (m_followedSignedIn) {
        ensureLocationsSoon();
    }
}

LocationCatalogue::~LocationCatalogue() = default;

void LocationCatalogue::followAccount()
{
    const bool signedIn = m_account && m_account->isSignedIn();
    if (signedIn == m_followedSignedIn) {
        return;
    }
    m_followedSignedIn = signedIn;
    if (signedIn) {
        // A sign-out forgot the catalogue: fetch it again for the new session.
        ensureLocationsSoon();
    } else {
        forget();
    }
}

void LocationCatalogue::forget()
{
    const bool had = m_locations.has_value();
    m_locations.reset();
    // A fetch under way fills no cache.
    m_inFlight.reset();
    if (had) {
        Q_EMIT locationsChanged();
    }
}

QCoro::Task<QList<LocationCountry>> LocationCatalogue::ensureLocations(bool force)
{
    if (!force && m_locations) {
        co_return QList<LocationCountry>(*m_locations);
    }
    const std::shared_ptr<AccountService> service = m_account ? m_account->service() : nullptr;
    if (!service) {
        co_return QList<LocationCountry>();
    }
    std::shared_ptr<Pending> pending = m_inFlight;
    if (!pending) {
        pending = std::make_shared<Pending>();
        m_inFlight = pending;
        fetch(pending, service);
    }
    co_await awaitShared(std::shared_ptr<SharedOperation>(pending, &pending->operation));
    co_return QList<LocationCountry>(pending->countries);
}

QCoro::Task<> LocationCatalogue::fetch(std::shared_ptr<Pending> pending,
                                       std::shared_ptr<AccountService> service)
{
    QPointer<LocationCatalogue> self(this);
    std::exception_ptr failure;
    try {
        pending->countries = co_await service->getLocations();
    } catch (...) {
        failure = std::current_exception();
    }
    // A fetch that a sign-out forgot fills no cache.
    if (self && m_inFlight == pending) {
        m_inFlight.reset();
        if (!failure) {
            m_locations = pending->countries;
            m_retryDelay = {};
            Q_EMIT locationsChanged();
        } else {
            scheduleRetry();
        }
    }
    pending->operation.finish(failure);
}

void LocationCatalogue::ensureLocationsSoon()
{
    if (m_locations || m_inFlight || !m_account || !m_account->hasService()) {
        return;
    }
    if (m_retry) {
        m_retry->stop();
    }
    loadInBackground();
}

QCoro::Task<> LocationCatalogue::loadInBackground()
{
    // A failure is logged and retried by fetch.
    try {
        co_await ensureLocations();
    } catch (...) {
        logWarning(log,
                   QStringLiteral("location catalogue fetch failed: ")
                       + describeException(std::current_exception()));
    }
}

void LocationCatalogue::scheduleRetry()
{
    if (!m_retry) {
        m_retry = new QTimer(this);
        m_retry->setSingleShot(true);
        connect(m_retry, &QTimer::timeout, this, &LocationCatalogue::ensureLocationsSoon);
    }
    m_retryDelay
        = m_retryDelay.count() == 0 ? m_options.retryMin : std::min(m_retryDelay * 2, m_options.retryMax);
    m_retry->start(m_retryDelay);
}

std::optional<LocationPath> LocationCatalogue::lookupLocationPathByHost(const QString &host) const
{
    if (!m_locations) {
        return std::nullopt;
    }
    for (const LocationCountry &country : *m_locations) {
        for (const LocationCity &city : country.cities) {
            for (const LocationServer &server : city.servers) {
                if (server.host == host) {
                    return LocationPath { country, city, server };
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace quorvi
