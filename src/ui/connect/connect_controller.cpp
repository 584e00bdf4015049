#include "ui/connect/connect_controller.h"

#include "account/account_provider.h"
#include "account/qr_login.h"
#include "core/clock.h"
#include "core/errors.h"
#include "core/log.h"
#include "tunnel/config_uri.h"
#include "tunnel/tunnel_provider.h"
#include "ui/model_registry.h"
#include "ui/shell/language_change_watcher.h"

#include <chrono>

namespace quorvi {

namespace {
const Log log(u"ConnectScreen: ");

using State = TunnelProvider::State;

constexpr int kAmberLatencyAbove = 199;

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
                        ModelRegistry::instance().get<AccountProvider>(), Clock::system(), parent)
{
}

ConnectController::ConnectController(TunnelProvider *tunnel, AccountProvider *account, Clock &clock,
                                     QObject *parent)
    : QObject(parent)
    , m_tunnel(tunnel)
    , m_account(account)
    , m_clock(clock)
{
    m_ticker.setInterval(std::chrono::seconds(1));
    connect(&m_ticker, &QTimer::timeout, this, &ConnectController::uptimeChanged);
    if (m_tunnel) {
        connect(m_tunnel, &TunnelProvider::changed, this, &ConnectController::rebuild);
    }
    if (m_account) {
        connect(m_account, &AccountProvider::signedInChanged, this, &ConnectController::rebuild);
        connect(m_account, &AccountProvider::locationsChanged, this, &ConnectController::rebuild);
    }
    connect(new LanguageChangeWatcher(this), &LanguageChangeWatcher::languageChanged, this,
            &ConnectController::rebuild);
    rebuild();
}

// The ticker stops with the screen.
ConnectController::~ConnectController() = default;

void ConnectController::setLanguageCode(const QString &code)
{
    if (code == m_languageCode) {
        return;
    }
    m_languageCode = code;
    rebuild();
}

// Every change of the models: the ticker runs exactly while connected, and everything is re-read.
void ConnectController::rebuild()
{
    if (isConnected()) {
        if (!m_ticker.isActive()) {
            m_ticker.start();
        }
    } else {
        m_ticker.stop();
    }
    Q_EMIT changed();
    Q_EMIT uptimeChanged();
}

QString ConnectController::inline2(const char *english, const char *russian) const
{
    return isRussian() ? QString::fromUtf8(russian) : QString::fromUtf8(english);
}

ConnectController::Tone ConnectController::stateTone() const
{
    switch (m_tunnel ? m_tunnel->state() : State::Disconnected) {
    case State::Connecting:
    case State::Disconnecting: return Tone::Warn;
    case State::Connected: return Tone::Good;
    case State::Error: return Tone::Bad;
    case State::Disconnected: break;
    }
    return Tone::Muted;
}

bool ConnectController::isConnected() const
{
    return m_tunnel && m_tunnel->state() == State::Connected;
}

bool ConnectController::isTransitioning() const
{
    return m_tunnel
        && (m_tunnel->state() == State::Connecting || m_tunnel->state() == State::Disconnecting);
}

QString ConnectController::statusText() const
{
    switch (m_tunnel ? m_tunnel->state() : State::Disconnected) {
    case State::Connecting: return qtTrId("connecting");
    case State::Connected: return qtTrId("connected");
    case State::Disconnecting: return qtTrId("disconnecting");
    case State::Error: return qtTrId("speedTestErrorLabel");
    case State::Disconnected: break;
    }
    return qtTrId("notConnected");
}

QString ConnectController::formatUptime(const std::optional<QDateTime> &since, const QDateTime &now)
{
    if (!since || !since->isValid()) {
        return QStringLiteral("--:--:--");
    }
    const qint64 seconds = std::max<qint64>(0, since->secsTo(now));
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString ConnectController::uptimeText() const
{
    return formatUptime(isConnected() ? m_tunnel->connectedSince() : std::nullopt, m_clock.now());
}

QString ConnectController::trafficText() const
{
    QString up = QStringLiteral("—");
    QString down = QStringLiteral("—");
    if (isConnected() && m_tunnel->stats()) {
        up = TunnelStats::formatBytes(m_tunnel->stats()->bytesUp);
        down = TunnelStats::formatBytes(m_tunnel->stats()->bytesDown);
    }
    return QStringLiteral("↑ ") + up + QStringLiteral("     ↓ ") + down;
}

bool ConnectController::hasActiveConfig() const
{
    return m_tunnel && m_tunnel->activeConfig().has_value();
}

QString ConnectController::hostOf(const QString &server)
{
    // A bracketed IPv6 address holds colons of its own.
    if (server.startsWith(u'[')) {
        const qsizetype close = server.indexOf(u']');
        if (close > 0) {
            return server.mid(1, close - 1);
        }
    }
    return server.section(u':', 0, 0);
}

std::pair<QString, ConnectController::Tone> ConnectController::pingCell(std::optional<int> latencyMs,
                                                                       bool russian)
{
    if (!latencyMs) {
        return { QStringLiteral("…"), Tone::Muted };
    }
    if (*latencyMs <= 0) {
        return { QStringLiteral("---"), Tone::Bad };
    }
    return { QString::number(*latencyMs) + (russian ? QStringLiteral(" мс") : QStringLiteral(" ms")),
             *latencyMs > kAmberLatencyAbove ? Tone::Warn : Tone::Good };
}

QVariantList ConnectController::trustRows() const
{
    const std::optional<TunnelConfig> config = m_tunnel ? m_tunnel->activeConfig() : std::nullopt;
    if (!config) {
        return {};
    }
    const std::optional<LocationPath> path =
        m_account ? m_account->lookupLocationPathByHost(config->server) : std::nullopt;
    const QString country = path ? path->country.code : QString();
    const QString city = path ? path->city.name : QString();

    QVariantList rows;
    const QString host = hostOf(config->server);
    rows << row(QStringLiteral("exit"), inline2("Exit", "Выход"),
                country.isEmpty() ? host : country + QStringLiteral(" · ") + host);
    if (!city.isEmpty()) {
        rows << row(QStringLiteral("city"), inline2("City", "Город"), city);
    }
    rows << row(QStringLiteral("protocol"), inline2("Protocol", "Протокол"),
                config->transport + QStringLiteral(" · ") + inline2("adaptive", "адаптивный"));

    const QMap<int, int> latencies = m_tunnel->latencies();
    const auto latency = latencies.constFind(m_tunnel->activeIndex());
    const auto [ping, pingTone] = pingCell(
        latency == latencies.cend() ? std::nullopt : std::optional<int>(*latency), isRussian());
    rows << row(QStringLiteral("ping"), inline2("Ping", "Пинг"), ping, pingTone);

    const bool logsKept = path && path->server.trafficLogEnabled;
    rows << row(QStringLiteral("logs"), inline2("Server logs", "Логи сервера"),
                logsKept ? inline2("kept", "ведутся") : inline2("no logs", "не ведём"),
                logsKept ? Tone::Bad : Tone::Good);
    return rows;
}

QString ConnectController::locationLabel() const
{
    const std::optional<TunnelConfig> config = m_tunnel ? m_tunnel->activeConfig() : std::nullopt;
    if (!config) {
        return inline2("Choose location", "Выбрать локацию");
    }
    const std::optional<LocationPath> path =
        m_account ? m_account->lookupLocationPathByHost(config->server) : std::nullopt;
    const QString automatic = inline2("Auto", "Авто");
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
    return inline2("change ›", "сменить ›");
}

bool ConnectController::showInvite() const
{
    return m_account && m_account->isSignedIn();
}

void ConnectController::pressPower()
{
    if (!hasActiveConfig()) {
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
    if (const std::optional<QString> nonce = parseQrLoginNonce(text)) {
        if (!m_account || !m_account->isSignedIn()) {
            Q_EMIT notice(qtTrId("qrApproveNeedLogin"));
            return;
        }
        Q_EMIT approvalRequested(*nonce);
        return;
    }
    importConfig(text);
}

// A "quorvi://" configuration code: imported into the tunnel's list.
QCoro::Task<> ConnectController::importConfig(QString text)
{
    QPointer<ConnectController> self(this);
    const ConfigUriImport imported = importConfigUri(text);
    if (imported.outcome == ConfigUriImport::Outcome::WrongScheme) {
        Q_EMIT notice(qtTrId("scanQrInvalid"));
        co_return;
    }
    if (!imported.ok()) {
        Q_EMIT notice(qtTrId("scanQrInvalid") + QStringLiteral(": ") + imported.error);
        co_return;
    }
    if (!m_tunnel) {
        co_return;
    }
    QString failure;
    try {
        co_await m_tunnel->addConfig(imported.config);
    } catch (...) {
        failure = describeException(std::current_exception());
        log(QStringLiteral("importing a scanned configuration failed: ") + failure);
    }
    if (!self) {
        co_return;
    }
    if (failure.isEmpty()) {
        Q_EMIT notice(qtTrId("scanQrSuccess"));
    } else {
        Q_EMIT notice(qtTrId("scanQrInvalid") + QStringLiteral(": ") + failure);
    }
}

} // namespace quorvi
