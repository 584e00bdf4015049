/*
 * Turns the tunnel, account and location models into the texts, rows and flags the connect screen
 * shows, and carries out its actions. Two kinds of property live here. State, status and uptime
 * are computed from the models at each read, so a signal is all they need. The error, traffic,
 * trust rows, location label, invite flag and power text are cached: a model signal reaches a
 * refresh method, which rebuilds the value, compares it with the cached one and emits only on a
 * difference. Scanned texts take a separate path that ends in a notice or in an approval request.
 */
#include "ui/connect/connect_controller.h"

#include "account/account_provider.h"
#include "account/location_catalogue.h"
#include "account/qr_login.h"
#include "core/clock.h"
#include "core/errors.h"
#include "core/log.h"
#include "tunnel/config_uri.h"
#include "tunnel/tunnel_error_text.h"
#include "tunnel/tunnel_provider.h"
#include "ui/model_registry.h"
#include "ui/shell/connection_status.h"
#include "ui/shell/language_change_watcher.h"
#include "ui/theme/ping_tone.h"

#include <chrono>

namespace quorvi {

namespace {
const Log log(lcUi, u"ConnectScreen: ");

using State = TunnelProvider::State;

// The key is a fixed identifier and the label is translated. The tone is stored as a QVariant of
// the registered enum, so it takes part when refreshActive() compares two lists of rows.
QVariantMap row(const QString &key, const QString &label, const QString &value,
                ConnectController::Tone tone = ConnectController::Tone::Plain)
{
    return { { QStringLiteral("key"), key },
             { QStringLiteral("label"), label },
             { QStringLiteral("value"), value },
             { QStringLiteral("tone"), QVariant::fromValue(tone) } };
}
} // namespace

ConnectController::ConnectController(QObject *parent)
    : ConnectController(ModelRegistry::instance().get<TunnelProvider>(),
                        ModelRegistry::instance().get<AccountProvider>(),
                        ModelRegistry::instance().get<LocationCatalogue>(), Clock::system(), parent)
{
}

// Any of the three models may be null, and the code then falls back to the disconnected,
// signed-out or unknown values. The clock is kept by reference and has to outlive the controller.
// The cached members are filled directly at the end, without their signals.
ConnectController::ConnectController(TunnelProvider *tunnel, AccountProvider *account,
                                     LocationCatalogue *catalogue, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_tunnel(tunnel)
    , m_account(account)
    , m_catalogue(catalogue)
    , m_clock(clock)
{
    m_ticker.setInterval(std::chrono::seconds(1));
    connect(&m_ticker, &QTimer::timeout, this, &ConnectController::uptimeChanged);
    if (m_tunnel) {
        connect(m_tunnel, &TunnelProvider::stateChanged, this, &ConnectController::onStateChanged);
        // The status line reads "Reconnecting..." while the engine brings the tunnel back.
        connect(m_tunnel, &TunnelProvider::reconnectingChanged, this, &ConnectController::stateChanged);
        // The error can change while the state stays Error, so the state signal alone would leave
        // the old text standing.
        connect(m_tunnel, &TunnelProvider::errorChanged, this, &ConnectController::refreshError);
        connect(m_tunnel, &TunnelProvider::connectedSinceChanged, this, &ConnectController::uptimeChanged);
        connect(m_tunnel, &TunnelProvider::statsChanged, this, &ConnectController::refreshTraffic);
        // One change of the list may raise several of these signals. That costs only a rebuild,
        // since refreshActive() stays silent when the content is the same.
        ServerList *servers = &m_tunnel->servers();
        connect(servers, &ServerList::activeChanged, this, &ConnectController::refreshActive);
        connect(servers, &ServerList::configsChanged, this, &ConnectController::refreshActive);
        connect(servers, &QAbstractItemModel::dataChanged, this, &ConnectController::refreshActive);
        connect(servers, &QAbstractItemModel::modelReset, this, &ConnectController::refreshActive);
    }
    // Country, city and the logs row come from the catalogue, so they have to be rebuilt when its
    // locations arrive after the server was chosen.
    if (m_catalogue) {
        connect(m_catalogue, &LocationCatalogue::locationsChanged, this, &ConnectController::refreshActive);
    }
    if (m_account) {
        connect(m_account, &AccountProvider::signedInChanged, this, &ConnectController::refreshInvite);
    }
    connect(new LanguageChangeWatcher(this), &LanguageChangeWatcher::languageChanged, this,
            &ConnectController::onLanguageChanged);
    // m_shown starts as true, so a tunnel that is already connected starts the ticker here without
    // waiting for a state change.
    updateTicker();
    // This is exactly the string refreshTraffic() builds without statistics, spaces included, so
    // the call below finds a difference only when there are figures to show.
    m_trafficText = QStringLiteral("↑ —     ↓ —");
    refreshTraffic();
    const std::optional<TunnelConfig> config = m_tunnel ? m_tunnel->servers().activeConfig() : std::nullopt;
    m_hasActiveConfig = config.has_value();
    m_trustRows = buildTrustRows(config);
    m_locationLabel = buildLocationLabel(config);
    m_showInvite = m_account && m_account->isSignedIn();
    m_powerActionText = buildPowerActionText();
    m_errorText
        = m_tunnel && m_tunnel->state() == State::Error ? ConnectionStatus::errorText(*m_tunnel) : QString();
    // Shown without the catalogue: the catalogue fetches it (again, with its own retries).
    if (m_catalogue && !m_catalogue->hasLocations()) {
        m_catalogue->ensureLocationsSoon();
    }
}

// The ticker stops with the screen.
ConnectController::~ConnectController() = default;

// Starts or stops the uptime timer to match the two conditions it depends on. It is called after
// either may have changed. The timer's own active flag serves as the previous value, so repeated
// calls neither restart a running second nor emit again.
void ConnectController::updateTicker()
{
    const bool run = isConnected() && m_shown;
    if (run == m_ticker.isActive()) {
        return;
    }
    if (run) {
        m_ticker.start();
    } else {
        m_ticker.stop();
    }
    Q_EMIT tickerActiveChanged();
}

void ConnectController::setShown(bool shown)
{
    if (shown == m_shown) {
        return;
    }
    // Stored before the calls below, because updateTicker() and refreshTraffic() both read it.
    // With the old value refreshTraffic() would return early and the text would stay stale.
    m_shown = shown;
    updateTicker();
    if (m_shown) {
        Q_EMIT uptimeChanged();
        refreshTraffic();
    }
    Q_EMIT shownChanged();
}

void ConnectController::onStateChanged()
{
    // Comes first so that tickerActive already fits the new state when handlers of stateChanged
    // read it.
    updateTicker();
    Q_EMIT stateChanged();
    Q_EMIT uptimeChanged();
    refreshPowerAction();
    refreshTraffic();
    refreshError();
    // The trust card's ping row tells of a failed connect.
    refreshActive();
}

void ConnectController::refreshError()
{
    // Outside the Error state the text is empty, so leaving that state clears the message through
    // the same comparison.
    const QString text
        = m_tunnel && m_tunnel->state() == State::Error ? ConnectionStatus::errorText(*m_tunnel) : QString();
    if (text != m_errorText) {
        m_errorText = text;
        Q_EMIT errorTextChanged();
    }
}

void ConnectController::onLanguageChanged()
{
    // The status text is translated at each read and has no cached copy to compare, so its signal
    // is sent unconditionally, as is the one for changeText(). The cached texts go through their
    // refresh methods instead.
    Q_EMIT stateChanged();
    Q_EMIT changeTextChanged();
    refreshPowerAction();
    refreshError();
    refreshActive();
}

void ConnectController::refreshTraffic()
{
    if (!m_shown) {
        return;
    }
    QString up = QStringLiteral("—");
    QString down = QStringLiteral("—");
    // Both conditions matter: figures that the tunnel still holds after the connection has ended
    // are not shown, and a new connection shows dashes until its first statistics.
    if (isConnected() && m_tunnel->stats()) {
        up = TunnelStats::formatBytes(m_tunnel->stats()->bytesUp);
        down = TunnelStats::formatBytes(m_tunnel->stats()->bytesDown);
    }
    const QString text = QStringLiteral("↑ ") + up + QStringLiteral("     ↓ ") + down;
    if (text != m_trafficText) {
        m_trafficText = text;
        Q_EMIT trafficChanged();
    }
}

void ConnectController::refreshActive()
{
    const std::optional<TunnelConfig> config = m_tunnel ? m_tunnel->servers().activeConfig() : std::nullopt;
    // Only gaining or losing an active server counts here. A switch from one server to another
    // leaves this flag alone and shows up in the rows and the label below. The power text depends
    // on the same fact, so it is refreshed along with it.
    if (config.has_value() != m_hasActiveConfig) {
        m_hasActiveConfig = config.has_value();
        Q_EMIT activeConfigChanged();
        refreshPowerAction();
    }
    QVariantList rows = buildTrustRows(config);
    // Compares the rows by content, so a model signal that alters nothing on the card does not
    // make the view rebuild it.
    if (rows != m_trustRows) {
        m_trustRows = std::move(rows);
        Q_EMIT trustRowsChanged();
    }
    QString label = buildLocationLabel(config);
    if (label != m_locationLabel) {
        m_locationLabel = std::move(label);
        Q_EMIT locationLabelChanged();
    }
}

void ConnectController::refreshInvite()
{
    const bool show = m_account && m_account->isSignedIn();
    if (show != m_showInvite) {
        m_showInvite = show;
        Q_EMIT showInviteChanged();
    }
}

void ConnectController::refreshPowerAction()
{
    QString text = buildPowerActionText();
    if (text != m_powerActionText) {
        m_powerActionText = std::move(text);
        Q_EMIT powerActionTextChanged();
    }
}

// What pressPower() does in the current state: toggle() disconnects while connected or connecting
// and connects otherwise (after a running disconnect, in error).
QString ConnectController::buildPowerActionText() const
{
    // The same test as in pressPower(), and made before the state is looked at, so the announced
    // action and the actual one agree when no server is chosen.
    if (!m_tunnel || !m_tunnel->servers().activeConfig()) {
        return qtTrId("connectChooseLocation");
    }
    switch (m_tunnel->state()) {
    case State::Connecting:
        return qtTrId("cancel");
    case State::Connected:
        return qtTrId("disconnect");
    case State::Disconnecting:
    case State::Error:
    case State::Disconnected:
        break;
    }
    return qtTrId("a11yConnect");
}

ConnectController::Tone ConnectController::stateTone() const
{
    // Without a tunnel the tone is that of a disconnected one.
    switch (m_tunnel ? m_tunnel->state() : State::Disconnected) {
    case State::Connecting:
    case State::Disconnecting:
        return Tone::Warn;
    case State::Connected:
        return Tone::Good;
    case State::Error:
        return Tone::Bad;
    case State::Disconnected:
        break;
    }
    return Tone::Muted;
}

bool ConnectController::isConnected() const
{
    return m_tunnel && m_tunnel->state() == State::Connected;
}

bool ConnectController::isTransitioning() const
{
    return m_tunnel && (m_tunnel->state() == State::Connecting || m_tunnel->state() == State::Disconnecting);
}

QString ConnectController::statusText() const
{
    return m_tunnel ? tunnelStateText(m_tunnel->state(), m_tunnel->isReconnecting())
                    : tunnelStateText(State::Disconnected, false);
}

QString ConnectController::formatUptime(const std::optional<QDateTime> &since, const QDateTime &now)
{
    if (!since || !since->isValid()) {
        return QStringLiteral("--:--:--");
    }
    // A start time later than now, as after the system clock was set back, counts as zero instead
    // of giving negative fields.
    const qint64 seconds = std::max<qint64>(0, since->secsTo(now));
    // Hours are not wrapped into days, and two digits are only their minimum width. For 360307
    // seconds: 360307 / 3600 = 100, 6005 % 60 = 5 and 360307 % 60 = 7, which gives "100:05:07".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString ConnectController::uptimeText() const
{
    // isConnected() also covers a null tunnel, so the pointer is used only when it is set. In
    // other states the empty start time yields the dashes.
    return formatUptime(isConnected() ? m_tunnel->connectedSince() : std::nullopt, m_clock.now());
}

QString ConnectController::pingFailureText(TunnelProvider::ErrorKind kind)
{
    using Kind = TunnelProvider::ErrorKind;
    switch (kind) {
    case Kind::BiometricCanceled:
    case Kind::NoServerSelected:
    case Kind::EngineMissing:
    case Kind::EngineNotResponding:
        //: The ping row of the server card when the connect never reached the server (the check
        //: before it was cancelled, or the engine could not try).
        return qtTrId("connectTrustPingNotTried");
    case Kind::StartTimeout:
        //: The ping row of the server card when the server did not answer in time.
        return qtTrId("connectTrustPingTimedOut");
    default:
        return qtTrId("connectTrustPingFailed");
    }
}

std::pair<QString, ConnectController::Tone> ConnectController::pingCell(std::optional<int> latencyMs)
{
    if (!latencyMs) {
        return { QStringLiteral("…"), Tone::Muted };
    }
    if (*latencyMs <= 0) {
        return { QStringLiteral("---"), Tone::Bad };
    }
    // Translates the theme's tone into the controller's own enum. The limits between good, warning
    // and bad lie in qml::pingTone(), not here.
    const Tone tone = [latencyMs] {
        switch (qml::pingTone(latencyMs)) {
        case qml::Theme::Tone::Good:
            return Tone::Good;
        case qml::Theme::Tone::Warning:
            return Tone::Warn;
        case qml::Theme::Tone::Bad:
            return Tone::Bad;
        case qml::Theme::Tone::Neutral:
            break;
        }
        return Tone::Muted;
    }();
    return { qtTrId("pingMs").arg(*latencyMs), tone };
}

// A config must come from m_tunnel, as it does in both callers: past the first check the tunnel is
// used without a null test. No config gives an empty list, otherwise there are five rows in a
// fixed order.
QVariantList ConnectController::buildTrustRows(const std::optional<TunnelConfig> &config) const
{
    if (!config) {
        return {};
    }
    const std::optional<LocationPath> path
        = m_catalogue ? m_catalogue->lookupLocationPathByHost(config->server) : std::nullopt;
    // What the catalogue does not know shows as unknown, never as a guess.
    const QString unknown = QStringLiteral("—");
    const QString country = path ? path->country.code : QString();
    const QString city = path ? path->city.name : QString();

    QVariantList rows;
    const QString host = TunnelConfig::hostOf(config->server);
    rows << row(QStringLiteral("exit"), qtTrId("connectTrustExit"),
                (country.isEmpty() ? unknown : country) + QStringLiteral(" · ") + host);
    rows << row(QStringLiteral("city"), qtTrId("connectTrustCity"), city.isEmpty() ? unknown : city,
                city.isEmpty() ? Tone::Muted : Tone::Plain);
    rows << row(QStringLiteral("protocol"), qtTrId("connectTrustProtocol"),
                config->transport + QStringLiteral(" · ") + qtTrId("connectTrustAdaptive"));

    // After a failed connect the reason takes the place of the latency, so an earlier good
    // measurement cannot stand beside the error.
    if (m_tunnel->state() == State::Error) {
        rows << row(QStringLiteral("ping"), qtTrId("connectTrustPing"),
                    pingFailureText(m_tunnel->errorKind()), Tone::Bad);
    } else {
        const auto [ping, pingTone] = pingCell(m_tunnel->servers().latencyOf(config->server));
        rows << row(QStringLiteral("ping"), qtTrId("connectTrustPing"), ping, pingTone);
    }

    // A server missing from the catalogue gets a muted dash, since neither logging answer is known
    // for it.
    if (!path) {
        rows << row(QStringLiteral("logs"), qtTrId("connectTrustLogs"), unknown, Tone::Muted);
    } else {
        const bool logsKept = path->server.trafficLogEnabled;
        rows << row(QStringLiteral("logs"), qtTrId("connectTrustLogs"),
                    logsKept ? qtTrId("connectTrustLogsKept") : qtTrId("connectTrustNoLogs"),
                    logsKept ? Tone::Bad : Tone::Good);
    }
    return rows;
}

// With country code "de" and city "Berlin" the label is the automatic text followed by " · DE ·
// Berlin"; without a city it ends after "DE". Without a country code the config's sni is shown,
// even if a city is known.
QString ConnectController::buildLocationLabel(const std::optional<TunnelConfig> &config) const
{
    if (!config) {
        return qtTrId("connectChooseLocation");
    }
    const std::optional<LocationPath> path
        = m_catalogue ? m_catalogue->lookupLocationPathByHost(config->server) : std::nullopt;
    const QString automatic = qtTrId("connectAuto");
    const QString separator = QStringLiteral(" · ");
    if (!path || path->country.code.isEmpty()) {
        return automatic + separator + config->sni;
    }
    const QString country = path->country.code.toUpper();
    if (!path->city.name.isEmpty()) {
        return automatic + separator + country + separator + path->city.name;
    }
    return automatic + separator + country;
}

QString ConnectController::changeText() const
{
    // The chevron after it is an icon, so that it turns with the reading direction.
    return qtTrId("connectChangeAction");
}

void ConnectController::pressPower()
{
    if (!m_tunnel || !m_tunnel->servers().activeConfig()) {
        Q_EMIT openLocationsRequested();
        return;
    }
    m_tunnel->toggle();
}

void ConnectController::handleScannedText(const QString &text)
{
    if (text.isEmpty()) {
        return;
    }
    // Sign-in codes are tested first because every other text falls through to the import, which
    // would refuse them as invalid configurations.
    if (const std::optional<QString> nonce = parseQrLoginNonce(text)) {
        if (!m_account || !m_account->isSignedIn()) {
            Q_EMIT notice(qtTrId("qrApproveNeedLogin"));
            return;
        }
        Q_EMIT approvalRequested(*nonce);
        return;
    }
    // The returned task is dropped on purpose: the coroutine runs on by itself and reports its
    // outcome through notice.
    importConfig(text);
}

// A "quorvi://" configuration code: imported into the tunnel's list (once per server).
QCoro::Task<> ConnectController::importConfig(QString text)
{
    // The running coroutine does not keep the controller alive. This guarded pointer turns null if
    // the controller is destroyed during the wait.
    QPointer<ConnectController> self(this);
    const ConfigUriImport imported = importConfigUri(text);
    // Refusals name the kind of fault only: the code carries the tunnel's credentials.
    switch (imported.problem) {
    case ConfigUriImport::Problem::Malformed:
        Q_EMIT notice(qtTrId("scanQrInvalid") + QStringLiteral(": ") + qtTrId("scanQrMalformed"));
        co_return;
    case ConfigUriImport::Problem::NoServer:
        Q_EMIT notice(qtTrId("scanQrInvalid") + QStringLiteral(": ") + qtTrId("scanQrNoServer"));
        co_return;
    case ConfigUriImport::Problem::BadField:
        Q_EMIT notice(qtTrId("scanQrInvalid") + QStringLiteral(": ")
                      + qtTrId("scanQrBadField").arg(imported.field));
        co_return;
    case ConfigUriImport::Problem::None:
        break;
    }
    // Catches a result that names no problem and still is not usable, with the general message
    // alone.
    if (!imported.ok()) {
        Q_EMIT notice(qtTrId("scanQrInvalid"));
        co_return;
    }
    if (!m_tunnel) {
        co_return;
    }
    QString failure;
    bool added = false;
    try {
        // A server already in the list is not added a second time.
        added = co_await m_tunnel->addConfig(imported.config);
    } catch (...) {
        // The detail goes to the log only, and the user gets a general message further down.
        // Nothing here touches a member, because the controller may be gone already.
        failure = describeException(std::current_exception());
        logWarning(log, QStringLiteral("importing a scanned configuration failed: ") + failure);
    }
    // Has to stay ahead of the notices below, which are emitted on this object.
    if (!self) {
        co_return;
    }
    if (!failure.isEmpty()) {
        Q_EMIT notice(qtTrId("scanQrSaveFailed"));
    } else {
        Q_EMIT notice(added ? qtTrId("scanQrSuccess") : qtTrId("linkImportAlreadyListed"));
    }
}

} // namespace quorvi
