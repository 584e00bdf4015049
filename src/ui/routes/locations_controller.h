#pragma once

#include "account/location_selection.h"
#include "ui/routes/location_country_list.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>

#include <chrono>

namespace quorvi {

class AccountProvider;
class LocationCatalogue;
class EngineBridge;
class TunnelProvider;

// The locations view's logic: the catalogue (loading, failed, empty or listed), the choice of Auto,
// a country or - on a paid plan - one server, and the pings of every server on request.
//
// Pings run in a fixed number of workers that share one queue of servers, each test bounded in
// time; results are kept by server id, so they land on their server when the catalogue is fetched
// again meanwhile. A choice goes to the account; a running (or starting) tunnel then reconnects to
// a node of the new choice, otherwise `notice` says that it applies on the next connect.
class LocationsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CatalogueState catalogueState READ catalogueState NOTIFY catalogueStateChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    Q_PROPERTY(quorvi::LocationCountryList *countries READ countries CONSTANT)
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
        // How long a reconnect waits for the tunnel to receive the servers of the new choice.
        std::chrono::milliseconds handOverWait = std::chrono::seconds(5);
    };

    // Reads the registered models and the engine library's bridge.
    explicit LocationsController(QObject *parent = nullptr);
    LocationsController(AccountProvider *account, LocationCatalogue *catalogue, TunnelProvider *tunnel,
                        EngineBridge &engine, Options options, QObject *parent = nullptr);
    ~LocationsController() override;

    CatalogueState catalogueState() const { return m_state; }
    bool refreshing() const { return m_refreshing; }
    LocationCountryList *countries() { return &m_countries; }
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
    void notice(const QString &text);
    // A notice that is shown only briefly.
    void briefNotice(const QString &text);
    // Every step of a choice is done (tests).
    void applied();

private:
    void setState(CatalogueState state);
    void showCatalogue();
    QCoro::Task<> waitForHandOver();

    QPointer<AccountProvider> m_account;
    QPointer<LocationCatalogue> m_catalogue;
    QPointer<TunnelProvider> m_tunnel;
    EngineBridge &m_engine;
    Options m_options;
    LocationCountryList m_countries;
    CatalogueState m_state = CatalogueState::Loading;
    bool m_refreshing = false;
    bool m_pinging = false;
    QHash<QString, int> m_pings;
    QSet<QString> m_expanded;
    quint64 m_loadSequence = 0;
};

} // namespace quorvi
