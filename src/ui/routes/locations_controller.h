#pragma once

#include "account/location_selection.h"
#include "ui/routes/location_country_filter.h"
#include "ui/routes/location_country_list.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QTimer>

#include <chrono>

namespace quorvi {

class AccountProvider;
class LocationCatalogue;
class LocationChoice;
class EngineBridge;
class TunnelProvider;

// The locations view's logic: the catalogue (loading, failed, empty or listed), the search that
// narrows the listed countries, the choice of Auto, a country or - on a paid plan - one server, and
// the pings of every server on request (listed or not).
//
// Pings run in a fixed number of workers that share one queue of servers, each test bounded in
// time; results are kept by server id, so they land on their server when the catalogue is fetched
// again meanwhile. A choice goes to the location choice (LocationChoice::choose), and a running (or
// starting) tunnel follows it there by itself; otherwise `briefNotice` says that it applies on the
// next connect.
class LocationsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CatalogueState catalogueState READ catalogueState NOTIFY catalogueStateChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    Q_PROPERTY(quorvi::LocationCountryList *countries READ countries CONSTANT)
    // The countries the view lists: those matching `searchText`.
    Q_PROPERTY(quorvi::LocationCountryFilter *shownCountries READ shownCountries CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // A catalogue is listed, but no country matches the search text.
    Q_PROPERTY(bool noMatches READ noMatches NOTIFY noMatchesChanged)
    Q_PROPERTY(bool autoSelected READ autoSelected NOTIFY selectionChanged)
    Q_PROPERTY(bool paid READ paid NOTIFY paidChanged)
    Q_PROPERTY(bool pinging READ pinging NOTIFY pingingChanged)

public:
    enum class CatalogueState { Loading, Failed, Empty, Ready };
    Q_ENUM(CatalogueState)

    struct Options
    {
        int workers = 6;
        std::chrono::milliseconds pingTimeout = std::chrono::seconds(6);
        // How often the rows of the countries whose servers got a ping meanwhile are announced as
        // changed while pings run: one change per row and period, not one per ping, so that the
        // view redraws a few times a second rather than at every answer.
        std::chrono::milliseconds pingRowsPeriod = std::chrono::milliseconds(100);
    };

    // Reads the registered models and the engine library's bridge.
    explicit LocationsController(QObject *parent = nullptr);
    LocationsController(AccountProvider *account, LocationCatalogue *catalogue, LocationChoice *choice,
                        TunnelProvider *tunnel, EngineBridge &engine, Options options,
                        QObject *parent = nullptr);
    ~LocationsController() override;

    CatalogueState catalogueState() const { return m_state; }
    bool refreshing() const { return m_refreshing; }
    LocationCountryList *countries() { return &m_countries; }
    LocationCountryFilter *shownCountries() { return &m_shown; }
    QString searchText() const { return m_shown.query(); }
    // Narrows the listed countries; the choice, the pings and the expanded countries stay.
    void setSearchText(const QString &text);
    bool noMatches() const { return m_noMatches; }
    bool autoSelected() const;
    bool paid() const;
    bool pinging() const { return m_pinging; }
    // The measured latency of a server: -1 for a failed test, none before one.
    std::optional<int> ping(const QString &serverId) const;

    Q_INVOKABLE void chooseAuto();
    Q_INVOKABLE void chooseCountry(const QString &code);
    // Refused with `notice` on a free plan.
    Q_INVOKABLE void chooseServer(const QString &code, const QString &serverId);
    Q_INVOKABLE void toggleExpanded(const QString &code);
    // Fetches the catalogue again: "Retry" after a failure, and pull to refresh.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void refreshPings();

    // The awaitable forms (tests).
    QCoro::Task<> apply(LocationSelection selection, QString label);
    QCoro::Task<> runPings();
    QCoro::Task<> load(bool force);

Q_SIGNALS:
    void catalogueStateChanged();
    void refreshingChanged();
    void selectionChanged();
    void paidChanged();
    void pingingChanged();
    void searchTextChanged();
    void noMatchesChanged();
    void notice(const QString &text);
    // A notice that is shown only briefly.
    void briefNotice(const QString &text);
    // The choice is stored and its configuration fetched (tests).
    void applied();

private:
    void setState(CatalogueState state);
    void updateNoMatches();
    void showCatalogue();
    // Announces the rows of the countries that got pings since the last time.
    void refreshPingedRows();

    QPointer<AccountProvider> m_account;
    QPointer<LocationCatalogue> m_catalogue;
    QPointer<LocationChoice> m_choice;
    QPointer<TunnelProvider> m_tunnel;
    EngineBridge &m_engine;
    Options m_options;
    LocationCountryList m_countries;
    LocationCountryFilter m_shown;
    bool m_noMatches = false;
    CatalogueState m_state = CatalogueState::Loading;
    bool m_refreshing = false;
    bool m_pinging = false;
    QHash<QString, int> m_pings;
    QSet<QString> m_expanded;
    QSet<QString> m_pinged; // codes of the countries with new pings not yet announced
    QTimer m_pingRows;
    quint64 m_loadSequence = 0;
};

} // namespace quorvi
