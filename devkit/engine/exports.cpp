// The C exports: argument conversion, the allocation rule for results, and nothing else.
#include "engine.h"
#include "quorvi_engine.h"

#include <cstdlib>
#include <cstring>
#include <string>

using quorvi::devkit::Engine;

namespace {

std::string arg(const char *text)
{
    return text ? std::string(text) : std::string();
}

// Every result is a malloc'ed copy that the caller gives back through QuorviFreeString.
char *result(const std::string &text)
{
    char *copy = static_cast<char *>(std::malloc(text.size() + 1));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

#ifndef _WIN32
// Stops the proxy and wakes waiting starts when the library is unloaded or the process exits.
// Not on Windows: there this would run under the loader lock, where joining the proxy's threads
// deadlocks (a thread cannot finish while the lock is held); at process exit Windows has ended
// every other thread already, and the client never unloads the engine.
struct ShutDownOnUnload
{
    ShutDownOnUnload() = default;
    ShutDownOnUnload(const ShutDownOnUnload &) = delete;
    ShutDownOnUnload &operator=(const ShutDownOnUnload &) = delete;
    ~ShutDownOnUnload() { Engine::instance().shutDown(); }
} shutDownOnUnload;
#endif

} // namespace

extern "C" {

char *QuorviStartTunnel(const char *configJson)
{
    return result(Engine::instance().start(arg(configJson), false));
}

char *QuorviStartDesktopVPN(const char *configJson)
{
    return result(Engine::instance().start(arg(configJson), true));
}

char *QuorviStopTunnel(void)
{
    return result(Engine::instance().stop());
}

char *QuorviGetStats(void)
{
    return result(Engine::instance().stats());
}

char *QuorviGetConnectionState(void)
{
    return result(Engine::instance().connectionState());
}

char *QuorviGetListenAddr(void)
{
    return result(Engine::instance().listenAddress());
}

char *QuorviSetKillSwitch(int32_t enabled)
{
    return result(Engine::instance().setKillSwitch(enabled != 0));
}

char *QuorviSetDNSUpstream(const char *upstream)
{
    return result(Engine::instance().setDnsUpstream(arg(upstream)));
}

char *QuorviInstallAutostart(const char * /*unused*/)
{
    return result(Engine::instance().installAutostart());
}

char *QuorviUninstallAutostart(void)
{
    return result(Engine::instance().uninstallAutostart());
}

int32_t QuorviIsAutostartInstalled(void)
{
    return Engine::instance().isAutostartInstalled() ? 1 : 0;
}

char *QuorviRecoverNetworking(void)
{
    return result(Engine::instance().recoverNetworking());
}

char *QuorviTestConnection(const char *server, const char * /*sni*/, const char * /*fingerprint*/)
{
    return result(Engine::instance().testConnection(arg(server), {}, {}, false));
}

char *QuorviTestConnectionFull(const char *server, const char * /*sni*/, const char * /*fingerprint*/,
                               const char *transport, const char *psk)
{
    return result(Engine::instance().testConnection(arg(server), arg(transport), arg(psk), true));
}

char *QuorviGetPolicyStatus(void)
{
    return result(Engine::instance().policyStatus());
}

char *QuorviRefreshPolicy(void)
{
    return result(Engine::instance().refreshPolicy());
}

char *QuorviSetPolicyCategoryEnabled(const char *categoryId, int32_t enabled)
{
    return result(Engine::instance().setPolicyCategoryEnabled(arg(categoryId), enabled != 0));
}

char *QuorviClearPolicyCategoryOverride(const char *categoryId)
{
    return result(Engine::instance().clearPolicyCategoryOverride(arg(categoryId)));
}

char *QuorviSetUserPolicyOverlay(int32_t disabled, const char *overlayJson)
{
    return result(Engine::instance().setUserPolicyOverlay(disabled != 0, arg(overlayJson)));
}

void QuorviFreeString(char *s)
{
    std::free(s);
}

char *QuorviDevkitControl(const char *commandJson)
{
    return result(Engine::instance().control(arg(commandJson)));
}

} // extern "C"
