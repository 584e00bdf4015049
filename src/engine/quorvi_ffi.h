#pragma once

#include "core/errors.h"
#include "engine/engine_library.h"

#include <QString>

#include <functional>

namespace quorvi {

// The engine library could not be opened, or lacks an export.
class EngineError : public Error
{
public:
    using Error::Error;
    void raise() const override { throw *this; }
    EngineError *clone() const override { return new EngineError(*this); }
};

// The only code that touches the tunnel engine library. It opens the library on first use, looks
// up each export on first use, converts texts to and from native UTF-8 and releases every string
// the engine returns. Each operation is one call into the engine on the calling thread; failures
// to open the library or find an export throw EngineError.
//
// The library is opened by its absolute path beside the executable (EngineLibrary), never found by a
// search for its bare name, so that a copy in the working folder or on the search path is never
// the one loaded.
class QuorviFFI
{
public:
    // Opens the library and logs the outcome; never throws.
    static void init();

    static QString startTunnel(const QString &configJson);
    static QString startDesktopVPN(const QString &configJson);
    static QString stopTunnel();
    static QString getStats();
    static QString getConnectionState();
    static QString getListenAddr();
    static QString setKillSwitch(bool enabled);
    static QString setDnsUpstream(const QString &upstream);
    static QString installAutostart();
    static QString uninstallAutostart();
    static bool isAutostartInstalled();
    static QString recoverNetworking();
    static QString testConnection(const QString &server, const QString &sni, const QString &fingerprint);
    static QString testConnectionFull(const QString &server, const QString &sni, const QString &fingerprint,
                                      const QString &transport, const QString &psk);
    static QString getPolicyStatus();
    static QString refreshPolicy();
    static QString setPolicyCategoryEnabled(const QString &categoryId, bool enabled);
    static QString clearPolicyCategoryOverride(const QString &categoryId);
    static QString setUserPolicyOverlay(bool disabled, const QString &overlayJson);

    // Where the library is loaded from: `fallbackDir` joined with the file name, as an absolute path
    // (never a search by bare name). By default the platform's engine file name and the
    // executable's folder. Setting it forgets the
    // open library and every looked-up export (tests only).
    static void setSearchForTesting(const QString &fileName, const QString &fallbackDir);
    static void resetForTesting();

    static QString libraryFileName();

    // The open library; opened on first use. Throws EngineError when it cannot be loaded.
    static const EngineLibrary &dylib();
    // Calls `call`, copies the returned native string and releases it.
    static QString callString(const std::function<char *()> &call);
    // The same for an operation whose success is an empty text: a NULL answer is no success, it
    // throws EngineError.
    static QString callResult(const std::function<char *()> &call);
};

} // namespace quorvi
