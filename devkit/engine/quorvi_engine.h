/*
 * The C interface of the tunnel engine library (libquorvi.so / quorvi.dll).
 *
 * Strings are NUL-terminated UTF-8. Arguments belong to the caller; NULL is read as "". Every
 * returned string is allocated by the library and must be released with QuorviFreeString. Calls
 * that change something return "" on success and a readable error text otherwise. Every function
 * may be called from any thread.
 */
#ifndef QUORVI_ENGINE_H
#define QUORVI_ENGINE_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(QUORVI_ENGINE_BUILD)
#define QUORVI_ENGINE_API __declspec(dllexport)
#else
#define QUORVI_ENGINE_API __declspec(dllimport)
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define QUORVI_ENGINE_API __attribute__((visibility("default")))
#else
#define QUORVI_ENGINE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

QUORVI_ENGINE_API char *QuorviStartTunnel(const char *configJson);
QUORVI_ENGINE_API char *QuorviStartDesktopVPN(const char *configJson);
QUORVI_ENGINE_API char *QuorviStopTunnel(void);
QUORVI_ENGINE_API char *QuorviGetStats(void);
QUORVI_ENGINE_API char *QuorviGetConnectionState(void);
QUORVI_ENGINE_API char *QuorviGetListenAddr(void);
QUORVI_ENGINE_API char *QuorviSetKillSwitch(int32_t enabled);
QUORVI_ENGINE_API char *QuorviSetDNSUpstream(const char *upstream);
QUORVI_ENGINE_API char *QuorviInstallAutostart(const char *unused);
QUORVI_ENGINE_API char *QuorviUninstallAutostart(void);
QUORVI_ENGINE_API int32_t QuorviIsAutostartInstalled(void);
QUORVI_ENGINE_API char *QuorviRecoverNetworking(void);
QUORVI_ENGINE_API char *QuorviTestConnection(const char *server, const char *sni, const char *fingerprint);
QUORVI_ENGINE_API char *QuorviTestConnectionFull(const char *server, const char *sni, const char *fingerprint,
                                                 const char *transport, const char *psk);
QUORVI_ENGINE_API char *QuorviGetPolicyStatus(void);
QUORVI_ENGINE_API char *QuorviRefreshPolicy(void);
QUORVI_ENGINE_API char *QuorviSetPolicyCategoryEnabled(const char *categoryId, int32_t enabled);
QUORVI_ENGINE_API char *QuorviClearPolicyCategoryOverride(const char *categoryId);
QUORVI_ENGINE_API char *QuorviSetUserPolicyOverlay(int32_t disabled, const char *overlayJson);
QUORVI_ENGINE_API void QuorviFreeString(char *s);

/*
 * Development engine only; the application never calls it. Applies the members of a JSON object
 * ("start_delay_ms", "stop_delay_ms" (a stop ends a waiting start at once, then waits this long
 * before it ends the tunnel and returns), "test_delay_ms" (connection tests wait this long first),
 * "start_error",
 * "autostart_error", "connection_state", "stats_script", "speed_test_second_ms",
 * "speed_test_upstream" ("host:port" of a real measuring server: the measuring ports 1, 2, 3 are
 * forwarded to its ports port, port + 1, port + 2; "" answers them in the proxy, the default),
 * "max_pending_handshakes" (proxy connections that may be in their SOCKS5 handshake at once,
 * default 64; more are closed at accept), "handshake_timeout_ms" (time from accept to the complete
 * request, default 10000), "reset") and returns the engine's state as JSON, or {"error": "..."}.
 * "{}" only reads the state; its "calls_in_flight" counts the tunnel calls (start, stop, kill
 * switch, DNS, recovery) that have been entered and have not returned yet, its
 * "starts_in_flight_peak" the most starts that were under way at once since the last reset. The
 * state never carries a secret: in "last_config" the pre-shared key and every member named like a
 * password, token or key read "[redacted]".
 */
QUORVI_ENGINE_API char *QuorviDevkitControl(const char *commandJson);

#ifdef __cplusplus
}
#endif

#endif /* QUORVI_ENGINE_H */
