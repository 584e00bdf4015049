// Runs the engine's SOCKS5 proxy under Wine for a client outside it. Loads quorvi.dll through
// EngineLibrary (as the client does), starts a tunnel to the server named by the first argument
// ("host:port", which must accept TCP connections), prints the proxy's address on one line, then
// waits for a line on its input, stops the tunnel and prints the final statistics on one line.
#include "engine/engine_library.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {
using StrFn0 = char *(*)();
using StrFnS = char *(*)(const char *);
using FreeFn = void (*)(char *);
} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvi_proxy_host host:port\n");
        return 2;
    }
    std::string error;
    const auto library = quorvi::EngineLibrary::openBesideExecutable("quorvi.dll", &error);
    if (!library) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto start = reinterpret_cast<StrFnS>(library->resolve("QuorviStartTunnel"));
    const auto stop = reinterpret_cast<StrFn0>(library->resolve("QuorviStopTunnel"));
    const auto listenAddr = reinterpret_cast<StrFn0>(library->resolve("QuorviGetListenAddr"));
    const auto stats = reinterpret_cast<StrFn0>(library->resolve("QuorviGetStats"));
    const auto release = reinterpret_cast<FreeFn>(library->resolve("QuorviFreeString"));
    if (!start || !stop || !listenAddr || !stats || !release) {
        std::fprintf(stderr, "an export is missing from %s\n", library->fileName().c_str());
        return 1;
    }
    auto take = [&](char *text) {
        std::string copy = text ? text : "";
        release(text);
        return copy;
    };
    const std::string config = std::string(R"({"server":")") + argv[1] + R"(","listen":"127.0.0.1:0"})";
    const std::string started = take(start(config.c_str()));
    if (!started.empty()) {
        std::fprintf(stderr, "start failed: %s\n", started.c_str());
        return 1;
    }
    std::printf("%s\n", take(listenAddr()).c_str());
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    const std::string last = take(stats());
    take(stop());
    std::printf("%s\n", last.c_str());
    std::fflush(stdout);
    return 0;
}
