#include "engine/quorvi_bridge.h"

#include "core/async.h"
#include "core/errors.h"
#include "core/json_fields.h"
#include "core/log.h"
#include "core/worker_pool.h"
#include "engine/quorvi_ffi.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace quorvi {

namespace {
const Log ffiLog(lcEngine, u"[quorvi-ffi] ");
const Log bridgeLog(lcEngine, u"[quorvi-bridge] ");
} // namespace

QuorviBridge::Outcome QuorviBridge::nullify(const QString &result)
{
    if (result.isEmpty()) {
        return std::nullopt;
    }
    return result;
}

namespace {
// The server and transport of a configuration's JSON text, for the log (never its secrets).
QString describeConfig(const QString &json)
{
    // Text that is not a JSON object gives an empty object here, so the description is then just "
    // transport=".
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    return object.value(u"server").toString() + QStringLiteral(" transport=")
        + object.value(u"transport").toString();
}

// An engine's answer for the log: without the configuration's pre-shared key, should it quote it.
QString withoutKey(QString text, const QString &json)
{
    const QString psk = QJsonDocument::fromJson(json.toUtf8()).object().value(u"psk").toString();
    // Replacing an empty string would insert the marker around each character of the text.
    if (!psk.isEmpty()) {
        text.replace(psk, QStringLiteral("[redacted]"));
    }
    return text;
}
} // namespace

QuorviBridge &QuorviBridge::instance()
{
    static QuorviBridge bridge;
    return bridge;
}

// Opens the library if no call has done so yet. A failure is not remembered, so a later call tries
// again.
bool QuorviBridge::isLibraryLoaded()
{
    try {
        QuorviFFI::dylib();
        return true;
    } catch (...) {
        return false;
    }
}

QCoro::Task<QuorviBridge::Outcome> QuorviBridge::startTunnel(QString configJson)
{
    try {
        const QString json = configJson;
        logDebug(ffiLog, QStringLiteral("startTunnel called with: ") + describeConfig(json));
        const auto call = [json] { return QuorviFFI::startTunnel(json); };
        const QString result = co_await onWorker(call);
        logDebug(ffiLog, QStringLiteral("startTunnel result: \"") + withoutKey(result, json) + u'"');
        co_return nullify(result);
    } catch (...) {
        const QString text = describeException(std::current_exception());
        logWarning(ffiLog, QStringLiteral("startTunnel EXCEPTION: ") + text);
        co_return text;
    }
}

// Same path as startTunnel, without the log lines.
QCoro::Task<QuorviBridge::Outcome> QuorviBridge::startDesktopVPN(QString configJson)
{
    try {
        const QString json = configJson;
        const auto call = [json] { return QuorviFFI::startDesktopVPN(json); };
        co_return nullify(co_await onWorker(call));
    } catch (...) {
        co_return describeException(std::current_exception());
    }
}

// There is no catch here: a missing library or export, or a null answer from the engine, reaches
// the awaiting code as an exception, while an error text comes back as the outcome.
QCoro::Task<QuorviBridge::Outcome> QuorviBridge::stopTunnel()
{
    const auto call = [] { return QuorviFFI::stopTunnel(); };
    co_return nullify(co_await onWorker(call));
}

QCoro::Task<QuorviBridge::Outcome> QuorviBridge::setKillSwitch(bool enabled)
{
    const auto call = [enabled] { return QuorviFFI::setKillSwitch(enabled); };
    co_return nullify(co_await onWorker(call));
}

QCoro::Task<QuorviBridge::Outcome> QuorviBridge::setDnsUpstream(QString upstream)
{
    const auto call = [upstream] { return QuorviFFI::setDnsUpstream(upstream); };
    co_return nullify(co_await onWorker(call));
}

QCoro::Task<QuorviBridge::Outcome> QuorviBridge::installAutostart()
{
    const auto call = [] { return QuorviFFI::installAutostart(); };
    co_return nullify(co_await onWorker(call));
}

QCoro::Task<QuorviBridge::Outcome> QuorviBridge::uninstallAutostart()
{
    const auto call = [] { return QuorviFFI::uninstallAutostart(); };
    co_return nullify(co_await onWorker(call));
}

QCoro::Task<QuorviBridge::Outcome> QuorviBridge::refreshPolicy()
{
    const auto call = [] { return QuorviFFI::refreshPolicy(); };
    co_return nullify(co_await onWorker(call));
}

namespace {
// Gives a task without a value one to return, so that the caller can tell "ended" from "timed
// out".
QCoro::Task<bool> finished(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}
} // namespace

QCoro::Task<bool> QuorviBridge::recoverNetworkingWithin(EngineBridge &engine, std::chrono::milliseconds limit)
{
    const auto done = co_await awaitWithTimeout(finished(engine.recoverNetworking()), limit);
    if (!done) {
        logWarning(bridgeLog,
                   QStringLiteral("recoverNetworking did not return in %1 ms; going on without it")
                       .arg(limit.count()));
        co_return false;
    }
    co_return true;
}

QCoro::Task<> QuorviBridge::recoverNetworking()
{
    try {
        const auto call = [] { return QuorviFFI::recoverNetworking(); };
        co_await onWorker(call);
    } catch (...) {
        logWarning(bridgeLog,
                   QStringLiteral("recoverNetworking failed: ")
                       + describeException(std::current_exception()));
    }
}

ConnectionTestResult QuorviBridge::decodeTestResult(const QString &text)
{
    if (text.isEmpty()) {
        return { -1, QStringLiteral("No response") };
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        throw FormatError(QStringLiteral("connection test result is not a JSON object: ") + text);
    }
    const QJsonObject object = doc.object();
    const JsonFields f(object);
    ConnectionTestResult result;
    result.latencyMs = f.integer(u"latency_ms", -1);
    const QJsonValue error = object.value(u"error");
    if (error.isString()) {
        result.error = error.toString();
    } else if (!error.isUndefined() && !error.isNull()) {
        // Any other value in its JSON text form.
        const QByteArray wrapped = QJsonDocument(QJsonArray { error }).toJson(QJsonDocument::Compact);
        result.error = QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
    }
    return result;
}

QCoro::Task<ConnectionTestResult>
QuorviBridge::testConnection(QString server, QString sni, QString fingerprint, QString psk, QString transport)
{
    try {
        const bool full = transport == u"obfs" && !psk.isEmpty();
        const auto call = [=] {
            return full ? QuorviFFI::testConnectionFull(server, sni, fingerprint, transport, psk)
                        : QuorviFFI::testConnection(server, sni, fingerprint);
        };
        const QString text = co_await onWorker(call);
        co_return decodeTestResult(text);
    } catch (...) {
        co_return ConnectionTestResult { -1, describeException(std::current_exception()) };
    }
}

// Runs on each tick of a stream from statsStream(), so failures must not escape as exceptions: bad
// JSON, a missing library and a null answer (read as "") all give no value.
std::optional<TunnelStats> QuorviBridge::getStats()
{
    try {
        const QString text = QuorviFFI::getStats();
        if (text.isEmpty() || text == u"{}") {
            return std::nullopt;
        }
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
            return std::nullopt;
        }
        return TunnelStats::fromJson(doc.object());
    } catch (...) {
        return std::nullopt;
    }
}

QString QuorviBridge::getConnectionState()
{
    return QuorviFFI::getConnectionState();
}

QString QuorviBridge::getListenAddr()
{
    try {
        return QuorviFFI::getListenAddr();
    } catch (...) {
        return {};
    }
}

QString QuorviBridge::getPolicyStatus()
{
    return QuorviFFI::getPolicyStatus();
}

QuorviBridge::Outcome QuorviBridge::setPolicyCategoryEnabled(const QString &categoryId, bool enabled)
{
    return nullify(QuorviFFI::setPolicyCategoryEnabled(categoryId, enabled));
}

QuorviBridge::Outcome QuorviBridge::clearPolicyCategoryOverride(const QString &categoryId)
{
    return nullify(QuorviFFI::clearPolicyCategoryOverride(categoryId));
}

// Catches what the two policy calls above let through, so the outcome carries both kinds of
// failure: the engine's text and an exception's.
QuorviBridge::Outcome QuorviBridge::setUserPolicyOverlay(bool disabled, const QString &overlayJson)
{
    try {
        return nullify(QuorviFFI::setUserPolicyOverlay(disabled, overlayJson));
    } catch (...) {
        return describeException(std::current_exception());
    }
}

bool QuorviBridge::isAutostartInstalled()
{
    return QuorviFFI::isAutostartInstalled();
}

// The reader holds a plain pointer to the bridge, so the bridge must outlive the stream.
// getStats() is virtual, so a fake's own version is read.
std::unique_ptr<TunnelStatsStream> EngineBridge::statsStream(std::chrono::milliseconds interval)
{
    return std::make_unique<TunnelStatsStream>(interval, [this] { return getStats(); });
}

TunnelStatsStream::TunnelStatsStream(std::chrono::milliseconds interval, Reader reader, QObject *parent)
    : QObject(parent)
    , m_reader(std::move(reader))
{
    // Each tick finishes its (synchronous) read before the next can start.
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &TunnelStatsStream::tick);
    // The first snapshot can come only after one interval, not at once. The timer is a member, so
    // it stops when the stream is destroyed.
    m_timer.start();
}

void TunnelStatsStream::tick()
{
    if (const std::optional<TunnelStats> stats = m_reader()) {
        Q_EMIT snapshot(*stats);
    }
}

} // namespace quorvi
