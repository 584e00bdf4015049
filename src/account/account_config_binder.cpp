/*
 * Converts the account's nodes into tunnel configurations and hands them to the tunnel when
 * something relevant changed. Signals of both models and start() lead to applyIfReady() through a
 * coroutine nobody awaits, while the timer and a return to the foreground ask the account for a
 * refresh, whose outcome comes back as a model signal. The tag of the last hand-over and the
 * m_applying flag decide whether a run does anything. The signals and the timer are live once
 * start() has been called.
 */
#include "account/account_config_binder.h"

#include "account/account_provider.h"
#include "core/errors.h"
#include "core/json_fields.h"
#include "core/log.h"
#include "tunnel/tunnel_provider.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace quorvi {

namespace {

const Log log(lcAccount, u"AccountConfigBinder: ");

// A JSON value as text, the way the tag spells it: texts as they are, whole numbers without a
// fraction, absent and null as "null".
QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (isJsonInteger(value)) {
            return QString::number(qint64(number));
        }
        // Seventeen significant digits tell any two doubles apart, so different values give
        // different tags; 0.1 becomes "0.10000000000000001".
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return {};
}

// Callers drop the returned task, so an exception leaving this coroutine would reach nobody; it is
// logged here instead. The pointer is taken by value and lives in the coroutine frame.
QCoro::Task<> runApply(QPointer<AccountConfigBinder> binder)
{
    if (!binder) {
        co_return;
    }
    try {
        co_await binder->applyIfReady();
    } catch (...) {
        logWarning(log,
                   QStringLiteral("the account configuration was not applied: ")
                       + describeException(std::current_exception()));
    }
}

} // namespace

AccountConfigBinder::AccountConfigBinder(AccountProvider &account, TunnelProvider &tunnel, QObject *parent)
    : AccountConfigBinder(account, tunnel, Options {}, parent)
{
}

AccountConfigBinder::AccountConfigBinder(AccountProvider &account, TunnelProvider &tunnel, Options options,
                                         QObject *parent)
    : QObject(parent)
    , m_account(account)
    , m_tunnel(tunnel)
    , m_options(std::move(options))
{
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &AccountConfigBinder::onTick);
}

AccountConfigBinder::~AccountConfigBinder() = default;

void AccountConfigBinder::start()
{
    // Connecting a second time would run the slots twice for each signal.
    if (m_started) {
        return;
    }
    m_started = true;
    // Connections made with this object as the receiver end with it.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &AccountConfigBinder::onApplicationStateChanged);
    }
    connect(&m_account, &AccountProvider::configChanged, this, &AccountConfigBinder::onModelChanged);
    connect(&m_tunnel.servers(), &ServerList::configsChanged, this, &AccountConfigBinder::onModelChanged);
    m_timer.start(m_options.refreshInterval);

    runApply(QPointer<AccountConfigBinder>(this));
    m_account.requestConfigRefresh();
}

void AccountConfigBinder::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Switching windows back and forth must not ask the service every time: at most once a minute.
    constexpr qint64 kFocusRefreshIntervalMs = 60 * 1000;
    if (state != Qt::ApplicationActive) {
        return;
    }
    // The timer is invalid until the first activation, which therefore passes. It restarts when a
    // request goes out, not on a skipped activation: activations at 0, 30 and 70 seconds ask at 0
    // and 70.
    if (m_sinceFocusRefresh.isValid() && m_sinceFocusRefresh.elapsed() < kFocusRefreshIntervalMs) {
        return;
    }
    m_sinceFocusRefresh.start();
    m_account.requestConfigRefresh();
}

void AccountConfigBinder::onModelChanged()
{
    runApply(QPointer<AccountConfigBinder>(this));
}

void AccountConfigBinder::onTick()
{
    m_account.requestConfigRefresh();
}

QCoro::Task<> AccountConfigBinder::applyIfReady()
{
    // A model signal that arrives while a hand-over is suspended comes back here through
    // onModelChanged() and ends.
    if (m_applying) {
        co_return;
    }
    const std::optional<AccountConfig> &config = m_account.config();
    if (!config) {
        m_account.requestConfigRefresh();
        co_return;
    }
    // What the hand-over needs is copied into locals before the co_await, because the account's
    // configuration can be replaced while this coroutine is suspended.
    const QList<TunnelConfig> incoming = toTunnelConfigs(*config, m_options.listen);
    const QString tag = etagFor(*config);
    const QList<TunnelConfig> current = m_tunnel.servers().configs();

    QSet<QString> currentServers;
    bool currentHasManaged = false;
    for (const TunnelConfig &c : current) {
        currentServers.insert(c.server);
        currentHasManaged = currentHasManaged || m_tunnel.servers().isManaged(c.server);
    }
    // Catches a server the tunnel lacks although the tag is unchanged: with a and b incoming and
    // just a present, b triggers another hand-over.
    const bool newServer = std::any_of(incoming.cbegin(), incoming.cend(), [&](const TunnelConfig &c) {
        return !currentServers.contains(c.server);
    });
    const bool managedToRemove = incoming.isEmpty() && currentHasManaged;
    // An unset m_lastAppliedTag equals no tag, so the first run with a configuration gets past
    // this check.
    if (tag == m_lastAppliedTag && !newServer && !managedToRemove) {
        co_return;
    }

    QPointer<AccountConfigBinder> self(this);
    m_applying = true;
    try {
        co_await m_tunnel.syncManagedConfigs(incoming);
    } catch (...) {
        // The coroutine frame can outlive the binder, so the flag is touched only if the binder
        // still exists. The tag stays as it was, and a later run tries again.
        if (self) {
            m_applying = false;
        }
        throw;
    }
    if (!self) {
        co_return;
    }
    // Recorded after the sync succeeded, so that a failed one is not taken for applied.
    m_lastAppliedTag = tag;
    // m_applying is still set here, so a model signal raised during this call does not start a
    // second hand-over.
    m_tunnel.tryAutoConnect();
    m_applying = false;
    Q_EMIT handedOver();
}

QString AccountConfigBinder::etagFor(const AccountConfig &config)
{
    QStringList hosts;
    for (const AccountConfig::Node &node : config.nodes) {
        hosts.append(node.host ? *node.host : node.address.value_or(QString()));
    }
    // Sorting keeps a mere reordering of nodes from changing the tag: times 100 and 200 with hosts
    // b and a give "100|200|a,b".
    hosts.sort();
    return textForm(config.issuedAt) + u'|' + textForm(config.expiresAt) + u'|' + hosts.join(u',');
}

QList<TunnelConfig> AccountConfigBinder::toTunnelConfigs(const AccountConfig &config, const QString &listen)
{
    // The empty list makes applyIfReady() remove managed configurations that the tunnel still has.
    if (!config.tunnel) {
        return {};
    }
    QList<TunnelConfig> configs;
    for (const AccountConfig::Node &node : config.nodes) {
        const std::optional<QString> server = node.host ? node.host
            : node.address                              ? node.address
                                                        : node.listenAddr;
        // The choice above goes by presence, not content: a host that is present but empty ends
        // here even when the node has an address.
        if (!server || server->isEmpty()) {
            continue;
        }
        // Server, SNI, credentials and listen address come from the input; the remaining fields
        // get the same fixed values for each node.
        TunnelConfig c;
        c.server = *server;
        c.transport = QStringLiteral("tls");
        c.sni = node.hostname.value_or(kDefaultSniHost.toString());
        c.fingerprint = QStringLiteral("chrome");
        c.userId = config.tunnel->userId;
        c.psk = config.tunnel->psk;
        c.listen = listen;
        c.rotationThresholdKb = 12;
        c.trafficProfile = QStringLiteral("browsing");
        c.dnsUpstream = QStringLiteral("1.1.1.1:53");
        c.disableIpv6 = true;
        c.systemKillSwitch = false;
        c.dnsListen = QStringLiteral("127.0.0.1:53");
        c.splitTunnelMode = QStringLiteral("exclude");
        c.splitTunnelCidrs = {};
        c.splitTunnelDomains = {};
        c.killSwitch = false;
        c.tlsFingerprintOverride = QString();
        configs.append(c);
    }
    return configs;
}

} // namespace quorvi
