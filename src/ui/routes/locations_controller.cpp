/*
 * Drives the locations view: loads the catalogue into the country list, filters it by the search
 * text, applies the user's choice and measures the servers' latency. The list keeps no selection,
 * plan, ping or expansion of its own but calls back into this object, so a change here must be
 * announced with refreshRow() or refreshAll(). Loading, choosing and pinging are coroutines that
 * nobody awaits, so they hold a QPointer to the controller and test it after waiting. Pinging
 * needs the Ready state, which follows from a catalogue with countries.
 */
#include "ui/routes/locations_controller.h"

#include "account/account_provider.h"
#include "account/location_catalogue.h"
#include "account/location_choice.h"
#include "core/async.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/quorvi_bridge.h"
#include "tunnel/tunnel_provider.h"
#include "ui/model_registry.h"

#include <memory>
#include <utility>
#include <vector>

namespace quorvi {

namespace {
const Log log(lcUi, u"LocationsView: ");

using State = TunnelProvider::State;

// The comparison is exact and case-sensitive; any other plan text, an empty one included, counts
// as not paid.
bool isPaidPlan(const QString &plan)
{
    return plan == QLatin1String("pro") || plan == QLatin1String("dedicated");
}

// Starts a task nobody awaits.
} // namespace

LocationsController::LocationsController(QObject *parent)
    : LocationsController(
        ModelRegistry::instance().get<AccountProvider>(), ModelRegistry::instance().get<LocationCatalogue>(),
        ModelRegistry::instance().get<LocationChoice>(), ModelRegistry::instance().get<TunnelProvider>(),
        QuorviBridge::instance(), Options {}, parent)
{
}

// The account, catalogue, choice and tunnel may be null; the methods then fall back to not paid,
// an empty catalogue, Auto and a disconnected tunnel. The engine is held by reference and must
// outlive the controller and its running pings. The list receives callbacks instead of values, so
// its rows are read against the state of the moment.
LocationsController::LocationsController(AccountProvider *account, LocationCatalogue *catalogue,
                                         LocationChoice *choice, TunnelProvider *tunnel, EngineBridge &engine,
                                         Options options, QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_catalogue(catalogue)
    , m_choice(choice)
    , m_tunnel(tunnel)
    , m_engine(engine)
    , m_options(options)
    , m_countries(LocationCountryList::Context {
                      [this](const QString &id) { return ping(id); },
                      [this] { return m_choice ? m_choice->selection().countryText() : QString(); },
                      [this] { return m_choice ? m_choice->selection().serverText() : QString(); },
                      [this] { return paid(); },
                      [this](const QString &code) { return m_expanded.contains(code); },
                  },
                  this)
    , m_shown(&m_countries)
{
    connect(&m_shown, &LocationCountryFilter::countChanged, this, &LocationsController::updateNoMatches);
    m_pingRows.setSingleShot(true);
    m_pingRows.setInterval(m_options.pingRowsPeriod);
    connect(&m_pingRows, &QTimer::timeout, this, &LocationsController::refreshPingedRows);
    if (m_choice) {
        connect(m_choice, &LocationChoice::selectionChanged, this, [this] {
            // The server maps carry a "selected" flag, so both server roles change along with the
            // country's own two.
            m_countries.refreshAll({ LocationCountryList::SelectedRole, LocationCountryList::HighlightedRole,
                                     LocationCountryList::ServersRole,
                                     LocationCountryList::ShownServersRole });
            Q_EMIT selectionChanged();
        });
    }
    if (m_account) {
        connect(m_account, &AccountProvider::meChanged, this, [this] {
            m_countries.refreshAll(
                { LocationCountryList::ExpandableRole, LocationCountryList::ShownServersRole });
            Q_EMIT paidChanged();
        });
    }
    if (m_catalogue) {
        // A catalogue fetched elsewhere is shown too.
        connect(m_catalogue, &LocationCatalogue::locationsChanged, this, [this] {
            // During Loading the running load() shows the answer itself, so the signal is left
            // alone.
            if (m_state != CatalogueState::Loading && m_catalogue->locations()) {
                showCatalogue();
            }
        });
    }
    detach(load(false), log, QStringLiteral("failed: "));
}

LocationsController::~LocationsController() = default;

bool LocationsController::autoSelected() const
{
    return !m_choice || m_choice->selection().isEmpty();
}

bool LocationsController::paid() const
{
    return m_account && m_account->me() && isPaidPlan(m_account->me()->plan);
}

// No value means the server was not measured yet; a measured server whose test failed gives -1.
std::optional<int> LocationsController::ping(const QString &serverId) const
{
    const auto it = m_pings.constFind(serverId);
    return it == m_pings.cend() ? std::nullopt : std::optional<int>(*it);
}

void LocationsController::setState(CatalogueState state)
{
    if (m_state != state) {
        m_state = state;
        Q_EMIT catalogueStateChanged();
        // Rows are set before the state, so countChanged may come while the state is still Loading
        // and "no matches" is not allowed yet. Checking again here catches a search text that was
        // present before the list became Ready.
        updateNoMatches();
    }
}

void LocationsController::setSearchText(const QString &text)
{
    if (text == m_shown.query()) {
        return;
    }
    m_shown.setQuery(text);
    Q_EMIT searchTextChanged();
    updateNoMatches();
}

void LocationsController::updateNoMatches()
{
    // True only when the search hides everything: 40 countries with none shown counts, an empty
    // catalogue does not, as that is the Empty state.
    const bool none = m_state == CatalogueState::Ready && m_shown.count() == 0 && m_countries.count() > 0;
    if (none != m_noMatches) {
        m_noMatches = none;
        Q_EMIT noMatchesChanged();
    }
}

void LocationsController::showCatalogue()
{
    const QList<LocationCountry> countries = m_catalogue->locations().value_or(QList<LocationCountry>());
    // The rows go in before the state changes, so whoever reacts to Ready finds the list filled.
    m_countries.setCountries(countries);
    setState(countries.isEmpty() ? CatalogueState::Empty : CatalogueState::Ready);
}

QCoro::Task<> LocationsController::load(bool force)
{
    QPointer<LocationsController> self(this);
    if (!m_catalogue) {
        setState(CatalogueState::Empty);
        co_return;
    }
    // Only the latest load may touch the view. If load 1 is still waiting when reload() starts
    // load 2, load 1 finds the number 2 on return and leaves; load 2 then clears the refreshing
    // flag.
    const quint64 sequence = ++m_loadSequence;
    // Pull to refresh keeps the list on screen; the first load and "Retry" show the spinner.
    if (m_state == CatalogueState::Ready) {
        m_refreshing = true;
        Q_EMIT refreshingChanged();
    } else {
        setState(CatalogueState::Loading);
    }
    QPointer<LocationCatalogue> catalogue = m_catalogue;
    bool failed = false;
    QList<LocationCountry> countries;
    try {
        countries = co_await catalogue->ensureLocations(force);
    } catch (...) {
        failed = true;
        if (self) {
            logWarning(
                log, QStringLiteral("locations not loaded: ") + describeException(std::current_exception()));
        }
    }
    // The controller may have been destroyed during the wait, so `self` has to be tested before
    // any member is read.
    if (!self || sequence != m_loadSequence) {
        co_return;
    }
    if (m_refreshing) {
        m_refreshing = false;
        Q_EMIT refreshingChanged();
    }
    if (failed) {
        // A failed pull keeps the list that is shown.
        if (m_state != CatalogueState::Ready) {
            setState(CatalogueState::Failed);
        }
        co_return;
    }
    m_countries.setCountries(countries);
    setState(countries.isEmpty() ? CatalogueState::Empty : CatalogueState::Ready);
}

void LocationsController::reload()
{
    detach(load(true), log, QStringLiteral("failed: "));
}

// remove() returns false when the code was not in the set, and only then is it inserted: "de"
// first adds "DE", a second call removes it. The key is upper case because the list asks with its
// upper-case codes. A new catalogue leaves the set alone, so expanded countries stay expanded.
void LocationsController::toggleExpanded(const QString &code)
{
    const QString key = code.toUpper();
    if (!m_expanded.remove(key)) {
        m_expanded.insert(key);
    }
    m_countries.refreshRow(key, { LocationCountryList::ExpandedRole, LocationCountryList::ShownServersRole });
}

// ---- choosing -------------------------------------------------------------------------------------

void LocationsController::chooseAuto()
{
    //: The label of the "Auto" choice in the notice that it applies on the next connect.
    const QString label = qtTrId("routesAuto");
    detach(apply(LocationSelection {}, label), log, QStringLiteral("failed: "));
}

void LocationsController::chooseCountry(const QString &code)
{
    LocationSelection selection;
    selection.country = code;
    detach(apply(selection, code.toUpper()), log, QStringLiteral("failed: "));
}

// Needs a paid plan, otherwise the user gets a notice and nothing is chosen. The country code and
// city are taken from the listed catalogue, not from the caller; an unlisted country or an unknown
// server id does nothing.
void LocationsController::chooseServer(const QString &code, const QString &serverId)
{
    if (!paid()) {
        Q_EMIT notice(qtTrId("routesServerNeedsPro"));
        return;
    }
    const int row = m_countries.rowOf(code);
    if (row < 0) {
        return;
    }
    for (const LocationCity &city : m_countries.countryAt(row).cities) {
        for (const LocationServer &server : city.servers) {
            if (server.id == serverId) {
                LocationSelection selection;
                selection.country = m_countries.countryAt(row).code;
                selection.city = city.name;
                selection.server = server.id;
                detach(apply(selection, server.hostname.isEmpty() ? server.host : server.hostname), log,
                       QStringLiteral("failed: "));
                return;
            }
        }
    }
}

// The parameters are taken by value because the coroutine outlives its caller: references to the
// caller's local selection and label would dangle after the first wait.
QCoro::Task<> LocationsController::apply(LocationSelection selection, QString label)
{
    QPointer<LocationsController> self(this);
    QPointer<LocationChoice> choosing = m_choice;
    if (!choosing) {
        co_return;
    }
    // A running (or starting) tunnel moves to a node of the new choice by itself once its
    // configuration arrives; otherwise the choice waits for the next connect.
    const State state = m_tunnel ? m_tunnel->state() : State::Disconnected;
    // Connecting counts as running; in the other states, or without a tunnel, the notice is sent.
    const bool running = state == State::Connected || state == State::Connecting;
    // Not tied to the view: the choice runs to its end.
    auto choice = choosing->choose(selection);
    if (!running && self) {
        //: %1: the choice (Auto, a country code or a server's name).
        Q_EMIT briefNotice(qtTrId("routesAppliesOnConnect").arg(label));
    }
    // If the choice throws, the exception leaves here and applied() is not emitted.
    co_await std::move(choice);
    if (self) {
        Q_EMIT applied();
    }
}

// ---- pings ------------------------------------------------------------------------------------------

void LocationsController::refreshPings()
{
    detach(runPings(), log, QStringLiteral("failed: "));
}

QCoro::Task<> LocationsController::runPings()
{
    // One run at a time, and only over a list that is shown; a call during a run is dropped, not
    // queued.
    if (m_pinging || m_state != CatalogueState::Ready) {
        co_return;
    }
    struct Queue
    {
        QList<std::pair<QString, QString>> servers; // country code, server
        QList<QString> hosts;
        qsizetype next = 0;
    };
    // Shared by the workers and filled with copies, so a catalogue replaced during the run does
    // not disturb it. `servers` and `hosts` are parallel: one index names the same server in both,
    // which is why a server without a host is skipped in both.
    auto queue = std::make_shared<Queue>();
    for (const LocationCountryRow &row : m_countries.rows()) {
        const LocationCountry &country = row.country;
        for (const LocationCity &city : country.cities) {
            for (const LocationServer &server : city.servers) {
                if (!server.host.isEmpty()) {
                    queue->servers.append({ country.code, server.id });
                    queue->hosts.append(server.host);
                }
            }
        }
    }
    if (queue->servers.isEmpty()) {
        co_return;
    }
    m_pinging = true;
    Q_EMIT pingingChanged();

    QPointer<LocationsController> self(this);
    EngineBridge &engine = m_engine;
    const std::chrono::milliseconds timeout = m_options.pingTimeout;
    // The captures live in this lambda object, not in the coroutines it starts, so it must stay
    // alive until the last worker ends. It does, as runPings() awaits them all before its own
    // frame goes.
    const auto worker = [self, queue, &engine, timeout]() -> QCoro::Task<> {
        while (self) {
            // Taking an index and moving on happens without a wait in between, so no two workers
            // get the same server. With 5 servers and 2 workers, whichever finishes first takes
            // the next index, until 5 ends them.
            const qsizetype at = queue->next++;
            if (at >= queue->servers.size()) {
                co_return;
            }
            int latency = -1;
            const QString host = queue->hosts.at(at);
            const QString none;
            try {
                // Named arguments (see core/async.h).
                QCoro::Task<ConnectionTestResult> test = engine.testConnection(host, none, none);
                const std::optional<ConnectionTestResult> result
                    = co_await awaitWithTimeout(std::move(test), timeout);
                // No result, an error or a negative latency leaves the value at -1.
                if (result && !result->error && result->latencyMs >= 0) {
                    latency = int(result->latencyMs);
                }
            } catch (...) {
                // Swallowed on purpose of the loop: an exception let out would end this worker and
                // surface at the await below, skipping the line that clears m_pinging.
                latency = -1;
            }
            if (!self) {
                co_return;
            }
            const auto &[code, serverId] = queue->servers.at(at);
            // Failures are stored too, replacing an older good value. The entry is keyed by server
            // id, so it stays right even if the list was reordered meanwhile.
            self->m_pings.insert(serverId, latency);
            self->m_countries.refreshRow(code,
                                         { LocationCountryList::BestPingRole,
                                           LocationCountryList::ServersRole,
                                           LocationCountryList::ShownServersRole });
        }
    };
    std::vector<QCoro::Task<>> workers;
    for (int i = 0; i < m_options.workers; ++i) {
        workers.emplace_back(worker());
    }
    // The workers already run side by side; awaiting them in turn only makes sure that all have
    // ended before pinging is reported as over.
    for (QCoro::Task<> &task : workers) {
        co_await task;
    }
    if (self) {
        m_pingRows.stop();
        refreshPingedRows();
        m_pinging = false;
        Q_EMIT pingingChanged();
    }
}

void LocationsController::refreshPingedRows()
{
    const QSet<QString> codes = std::exchange(m_pinged, {});
    for (const QString &code : codes) {
        m_countries.refreshRow(code,
                               { LocationCountryList::BestPingRole, LocationCountryList::ServersRole,
                                 LocationCountryList::ShownServersRole });
    }
}

} // namespace quorvi
