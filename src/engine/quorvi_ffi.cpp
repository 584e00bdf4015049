#include "engine/quorvi_ffi.h"

#include "core/log.h"
#include "engine/engine_library.h"

#include <QDir>
#include <QMutex>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace quorvi {

namespace {

const Log log(lcEngine, u"[quorvi-ffi] ");

// Every export the client calls, in one table so that each is looked up once.
enum class Export {
    StartTunnel,
    StartDesktopVPN,
    StopTunnel,
    GetStats,
    GetConnectionState,
    GetListenAddr,
    SetKillSwitch,
    SetDNSUpstream,
    InstallAutostart,
    UninstallAutostart,
    IsAutostartInstalled,
    RecoverNetworking,
    TestConnection,
    TestConnectionFull,
    GetPolicyStatus,
    RefreshPolicy,
    SetPolicyCategoryEnabled,
    ClearPolicyCategoryOverride,
    SetUserPolicyOverlay,
    FreeString,
    Count
};

// Indexed by Export, so the order must match the enum exactly: GetStats is 3 and kExportNames[3]
// is "QuorviGetStats". A swapped pair would call a function through the wrong signature, and a
// name left out at the end would leave a null pointer there without a compile error.
constexpr std::array<const char *, static_cast<size_t>(Export::Count)> kExportNames = {
    "QuorviStartTunnel",
    "QuorviStartDesktopVPN",
    "QuorviStopTunnel",
    "QuorviGetStats",
    "QuorviGetConnectionState",
    "QuorviGetListenAddr",
    "QuorviSetKillSwitch",
    "QuorviSetDNSUpstream",
    "QuorviInstallAutostart",
    "QuorviUninstallAutostart",
    "QuorviIsAutostartInstalled",
    "QuorviRecoverNetworking",
    "QuorviTestConnection",
    "QuorviTestConnectionFull",
    "QuorviGetPolicyStatus",
    "QuorviRefreshPolicy",
    "QuorviSetPolicyCategoryEnabled",
    "QuorviClearPolicyCategoryOverride",
    "QuorviSetUserPolicyOverlay",
    "QuorviFreeString",
};

using StrFn0 = char *(*)();
using StrFnS = char *(*)(const char *);
using StrFnI = char *(*)(int32_t);
using StrFnSI = char *(*)(const char *, int32_t);
using StrFnIS = char *(*)(int32_t, const char *);
using StrFnSSS = char *(*)(const char *, const char *, const char *);
using StrFnSSSSS = char *(*)(const char *, const char *, const char *, const char *, const char *);
using IntFn0 = int32_t (*)();
using FreeFn = void (*)(char *);

// The library handle and the export pointers are written once (under the mutex) and then only
// read; workers and the UI thread share them.
struct State
{
    QMutex mutex;
    std::unique_ptr<EngineLibrary> library;
    std::atomic<const EngineLibrary *> open { nullptr };
    std::array<std::atomic<void *>, static_cast<size_t>(Export::Count)> exports {};
    QString fileName = QStringLiteral(QUORVI_ENGINE_FILE_NAME);
    QString fallbackDir; // empty: the executable's folder
};

State &state()
{
    static State s;
    return s;
}

template <typename Fn> Fn resolve(Export which)
{
    State &s = state();
    auto &slot = s.exports[static_cast<size_t>(which)];
    if (void *p = slot.load(std::memory_order_acquire)) {
        return reinterpret_cast<Fn>(p);
    }
    const EngineLibrary &lib = QuorviFFI::dylib();
    const char *name = kExportNames[static_cast<size_t>(which)];
    void *p = lib.resolve(name);
    if (!p) {
        throw EngineError(QStringLiteral("engine export %1 not found in %2")
                              .arg(QLatin1StringView(name), QString::fromStdString(lib.fileName())));
    }
    slot.store(p, std::memory_order_release);
    return reinterpret_cast<Fn>(p);
}

} // namespace

QString QuorviFFI::libraryFileName()
{
    return state().fileName;
}

const EngineLibrary &QuorviFFI::dylib()
{
    State &s = state();
    if (const EngineLibrary *open = s.open.load(std::memory_order_acquire)) {
        return *open;
    }
    QMutexLocker lock(&s.mutex);
    // Another thread may have opened the library while this one waited for the mutex.
    if (const EngineLibrary *open = s.open.load(std::memory_order_acquire)) {
        return *open;
    }
    // Only the copy beside the executable, by its absolute path: a search by bare name would let
    // another copy on the library path (or in the working folder) win.
    const std::filesystem::path fileName(s.fileName.toStdU16String());
    std::string error;
    // A folder set by setSearchForTesting() replaces the executable's, with no fallback between
    // them. It is made absolute first, since open() refuses a relative one.
    std::optional<EngineLibrary> lib = s.fallbackDir.isEmpty()
        ? EngineLibrary::openBesideExecutable(fileName, &error)
        : EngineLibrary::open(std::filesystem::path(QDir(s.fallbackDir).absolutePath().toStdU16String()),
                              fileName, &error);
    if (!lib) {
        // `open` stays null, so the next call tries to load again.
        throw EngineError(QString::fromStdString(error));
    }
    s.library = std::make_unique<EngineLibrary>(std::move(*lib));
    // Published last, so a thread that sees the pointer without the lock also sees a complete
    // object.
    s.open.store(s.library.get(), std::memory_order_release);
    return *s.library;
}

void QuorviFFI::init()
{
    try {
        const EngineLibrary &lib = dylib();
        logDebug(log, QStringLiteral("dylib loaded: ") + QString::fromStdString(lib.fileName()));
    } catch (const std::exception &e) {
        logWarning(log, QStringLiteral("dylib load FAILED: ") + QString::fromUtf8(e.what()));
    }
}

void QuorviFFI::setSearchForTesting(const QString &fileName, const QString &fallbackDirectory)
{
    // The reset comes first because it restores the default names and would wipe out the new ones.
    resetForTesting();
    State &s = state();
    s.fileName = fileName;
    s.fallbackDir = fallbackDirectory;
}

void QuorviFFI::resetForTesting()
{
    State &s = state();
    QMutexLocker lock(&s.mutex);
    // The cached addresses belong to the old library; left in place, they would keep calls going
    // there after a new one opens.
    for (auto &slot : s.exports) {
        slot.store(nullptr);
    }
    s.open.store(nullptr);
    // The library stays mapped: a worker abandoned by a time-out may still be inside it.
    static std::vector<std::unique_ptr<EngineLibrary>> retired;
    if (s.library) {
        // Moving the pointer leaves the object where it is, so references from dylib() stay valid.
        retired.push_back(std::move(s.library));
    }
    s.fileName = QStringLiteral(QUORVI_ENGINE_FILE_NAME);
    s.fallbackDir.clear();
}

QString QuorviFFI::callString(const std::function<char *()> &call)
{
    // Look up the release function before calling, so that no returned string is ever left
    // without a way to free it.
    const auto freeString = resolve<FreeFn>(Export::FreeString);
    char *raw = call();
    if (!raw) {
        return {};
    }
    // The engine allocated the string, so the text is copied before the engine's own function
    // frees it.
    QString copy = QString::fromUtf8(raw);
    freeString(raw);
    return copy;
}

// Null must not pass as "", which QuorviBridge::nullify() would read as success. The inner lambda
// notes whether the pointer was null before callString() turns it into an empty text.
QString QuorviFFI::callResult(const std::function<char *()> &call)
{
    bool answered = true;
    QString text = callString([&] {
        char *raw = call();
        answered = raw != nullptr;
        return raw;
    });
    if (!answered) {
        throw EngineError(QStringLiteral("engine returned no result"));
    }
    return text;
}

QString QuorviFFI::startTunnel(const QString &configJson)
{
    const auto fn = resolve<StrFnS>(Export::StartTunnel);
    // Must outlive the call, since the engine gets a bare pointer into it. The lambda runs inside
    // callResult(), before this function returns.
    const QByteArray config = configJson.toUtf8();
    return callResult([&] { return fn(config.constData()); });
}

QString QuorviFFI::startDesktopVPN(const QString &configJson)
{
    const auto fn = resolve<StrFnS>(Export::StartDesktopVPN);
    const QByteArray config = configJson.toUtf8();
    return callResult([&] { return fn(config.constData()); });
}

QString QuorviFFI::stopTunnel()
{
    return callResult(resolve<StrFn0>(Export::StopTunnel));
}

QString QuorviFFI::getStats()
{
    return callString(resolve<StrFn0>(Export::GetStats));
}

QString QuorviFFI::getConnectionState()
{
    return callString(resolve<StrFn0>(Export::GetConnectionState));
}

QString QuorviFFI::getListenAddr()
{
    return callString(resolve<StrFn0>(Export::GetListenAddr));
}

QString QuorviFFI::setKillSwitch(bool enabled)
{
    const auto fn = resolve<StrFnI>(Export::SetKillSwitch);
    return callResult([&] { return fn(enabled ? 1 : 0); });
}

QString QuorviFFI::setDnsUpstream(const QString &upstream)
{
    const auto fn = resolve<StrFnS>(Export::SetDNSUpstream);
    const QByteArray text = upstream.toUtf8();
    return callResult([&] { return fn(text.constData()); });
}

QString QuorviFFI::installAutostart()
{
    const auto fn = resolve<StrFnS>(Export::InstallAutostart);
    return callResult([&] { return fn(""); });
}

QString QuorviFFI::uninstallAutostart()
{
    return callResult(resolve<StrFn0>(Export::UninstallAutostart));
}

bool QuorviFFI::isAutostartInstalled()
{
    // The export returns a number, so there is no string to free and callString() is not used.
    return resolve<IntFn0>(Export::IsAutostartInstalled)() != 0;
}

QString QuorviFFI::recoverNetworking()
{
    return callResult(resolve<StrFn0>(Export::RecoverNetworking));
}

QString QuorviFFI::testConnection(const QString &server, const QString &sni, const QString &fingerprint)
{
    const auto fn = resolve<StrFnSSS>(Export::TestConnection);
    const QByteArray a = server.toUtf8();
    const QByteArray b = sni.toUtf8();
    const QByteArray c = fingerprint.toUtf8();
    // A null answer becomes "", which QuorviBridge::decodeTestResult() reports as "No response".
    return callString([&] { return fn(a.constData(), b.constData(), c.constData()); });
}

QString QuorviFFI::testConnectionFull(const QString &server, const QString &sni, const QString &fingerprint,
                                      const QString &transport, const QString &psk)
{
    // Transport goes before the key here, while QuorviBridge::testConnection() takes them the
    // other way round. All five are strings, so a swap would compile.
    const auto fn = resolve<StrFnSSSSS>(Export::TestConnectionFull);
    const QByteArray a = server.toUtf8();
    const QByteArray b = sni.toUtf8();
    const QByteArray c = fingerprint.toUtf8();
    const QByteArray d = transport.toUtf8();
    const QByteArray e = psk.toUtf8();
    return callString(
        [&] { return fn(a.constData(), b.constData(), c.constData(), d.constData(), e.constData()); });
}

QString QuorviFFI::getPolicyStatus()
{
    return callString(resolve<StrFn0>(Export::GetPolicyStatus));
}

QString QuorviFFI::refreshPolicy()
{
    return callResult(resolve<StrFn0>(Export::RefreshPolicy));
}

QString QuorviFFI::setPolicyCategoryEnabled(const QString &categoryId, bool enabled)
{
    const auto fn = resolve<StrFnSI>(Export::SetPolicyCategoryEnabled);
    const QByteArray id = categoryId.toUtf8();
    return callResult([&] { return fn(id.constData(), enabled ? 1 : 0); });
}

QString QuorviFFI::clearPolicyCategoryOverride(const QString &categoryId)
{
    const auto fn = resolve<StrFnS>(Export::ClearPolicyCategoryOverride);
    const QByteArray id = categoryId.toUtf8();
    return callResult([&] { return fn(id.constData()); });
}

// The number comes first and 1 means disabled, the reverse of setPolicyCategoryEnabled() in both
// order and sense.
QString QuorviFFI::setUserPolicyOverlay(bool disabled, const QString &overlayJson)
{
    const auto fn = resolve<StrFnIS>(Export::SetUserPolicyOverlay);
    const QByteArray overlay = overlayJson.toUtf8();
    return callResult([&] { return fn(disabled ? 1 : 0, overlay.constData()); });
}

} // namespace quorvi
