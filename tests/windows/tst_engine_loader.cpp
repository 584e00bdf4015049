// The engine loader and the engine library as the client sees them on Windows, run under Wine:
//  - the loader takes quorvi.dll from beside the executable, never the quorvi.dll planted in the
//    working folder (which a plain search by the bare name would find: shown in a copy of this
//    program that has no engine beside it, where the restricted library search then finds nothing);
//  - every export of the development engine, called through the loader, behaves as the client
//    expects (start on a real local server, statistics, switches, autostart in the registry,
//    connection tests, policy, stop, the log file).
#include "check.h"
#include "engine/engine_library.h"
#include "platform/win32/win32.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <winsock2.h>
#include <ws2tcpip.h>

using namespace quorvi;
using namespace quorvi::wintest;
namespace fs = std::filesystem;

namespace {

fs::path exeFolder()
{
    return EngineLibrary::executableFolder();
}

fs::path plantedFolder()
{
    return exeFolder().parent_path() / "planted";
}

bool sameFile(const fs::path &a, const fs::path &b)
{
    std::error_code failed;
    return fs::equivalent(a, b, failed);
}

// Whether the module is the planted impostor.
bool isPlanted(HMODULE module)
{
    return module && GetProcAddress(module, "QuorviPlantedMarker") != nullptr;
}

void loadsTheEngineBesideTheExecutable()
{
    // The working folder holds the impostor.
    CHECK(fs::exists(plantedFolder() / "quorvi.dll"));
    CHECK(SetCurrentDirectoryW(plantedFolder().c_str()));
    std::string error;
    const auto library = EngineLibrary::openBesideExecutable("quorvi.dll", &error);
    CHECK(library.has_value());
    if (!library) {
        fail(__FILE__, __LINE__, error);
        return;
    }
    // The file the system reports for the loaded module is the one beside the executable...
    CHECK(sameFile(library->path(), exeFolder() / "quorvi.dll"));
    // ...it has the development engine's exports and not the impostor's...
    CHECK(library->resolve("QuorviDevkitControl") != nullptr);
    CHECK(library->resolve("QuorviPlantedMarker") == nullptr);
    // ...and the impostor is not in the process at all.
    CHECK(GetModuleHandleW((plantedFolder() / "quorvi.dll").c_str()) == nullptr);
    // Opening again gives the same module.
    const auto again = EngineLibrary::openBesideExecutable("quorvi.dll", &error);
    CHECK(again && again->handle() == library->handle());
}

void refusesWhatDependsOnTheWorkingFolder()
{
    struct Case
    {
        const char *row;
        fs::path folder;
        fs::path file;
    };
    const Case cases[] = {
        { "relative folder", "planted", "quorvi.dll" },
        { "empty folder", "", "quorvi.dll" },
        { "file name with a folder", exeFolder(), fs::path("..") / "planted" / "quorvi.dll" },
        { "no file name", exeFolder(), "" },
    };
    CHECK(SetCurrentDirectoryW(exeFolder().parent_path().c_str()));
    for (const Case &c : cases) {
        Row row(c.row);
        std::string error;
        CHECK(!EngineLibrary::open(c.folder, c.file, &error).has_value());
        CHECK(!error.empty());
        CHECK(GetModuleHandleW((plantedFolder() / "quorvi.dll").c_str()) == nullptr);
    }
}

// In a copy of this program with no engine beside it, started in the folder of the impostor.
int lonelyChecks()
{
    // A plain search by the bare name finds the impostor in the working folder: the fault the loader
    // and the restricted search exist for (and the proof that this setting could show it).
    HMODULE naive = LoadLibraryW(L"quorvi.dll");
    CHECK(isPlanted(naive));
    if (naive) {
        FreeLibrary(naive);
    }
    CHECK(GetModuleHandleW(L"quorvi.dll") == nullptr);

    // The loader does not take it: there is no engine beside the executable, so there is none.
    std::string error;
    CHECK(!EngineLibrary::openBesideExecutable("quorvi.dll", &error).has_value());
    CHECK(error.find("quorvi.dll") != std::string::npos);
    CHECK(GetModuleHandleW(L"quorvi.dll") == nullptr);

    // With the search restricted as the client does at start, the bare name finds nothing either.
    const win32::SearchRestriction restriction = win32::restrictLibrarySearch();
    CHECK(restriction.restricted);
    HMODULE restricted = LoadLibraryW(L"quorvi.dll");
    CHECK(restricted == nullptr);
    CHECK(!isPlanted(restricted));
    return failures();
}

void plantedLibraryIsNotFoundWithoutAnEngine()
{
    const fs::path lonely = exeFolder().parent_path() / "lonely";
    std::error_code ignored;
    fs::remove_all(lonely, ignored);
    CHECK(fs::create_directories(lonely));
    const fs::path self = exeFolder() / "tst_engine_loader.exe";
    const fs::path copy = lonely / "tst_engine_loader.exe";
    CHECK(CopyFileW(self.c_str(), copy.c_str(), FALSE));
    CHECK(!fs::exists(lonely / "quorvi.dll"));

    std::wstring commandLine = L"\"" + copy.wstring() + L"\" --lonely";
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process {};
    const fs::path working = plantedFolder();
    const BOOL started = CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                        working.c_str(), &startup, &process);
    CHECK(started);
    if (!started) {
        return;
    }
    WaitForSingleObject(process.hProcess, 60000);
    DWORD exitCode = 1000;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CHECK_EQ(static_cast<long long>(exitCode), 0LL);
}

// ---- every export ----

using StrFn0 = char *(*)();
using StrFnS = char *(*)(const char *);
using StrFnI = char *(*)(std::int32_t);
using StrFnSI = char *(*)(const char *, std::int32_t);
using StrFnIS = char *(*)(std::int32_t, const char *);
using StrFnSSS = char *(*)(const char *, const char *, const char *);
using StrFnSSSSS = char *(*)(const char *, const char *, const char *, const char *, const char *);
using IntFn0 = std::int32_t (*)();
using FreeFn = void (*)(char *);

struct Engine
{
    const EngineLibrary &library;

    template <typename Fn> Fn get(const char *name) const
    {
        void *symbol = library.resolve(name);
        if (!symbol) {
            fail(__FILE__, __LINE__, std::string("export missing: ") + name);
        }
        return reinterpret_cast<Fn>(symbol);
    }

    std::string take(char *text) const
    {
        std::string copy = text ? text : "<null>";
        get<FreeFn>("QuorviFreeString")(text);
        return copy;
    }
};

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// A TCP listener on the loopback that stands for the tunnel's server.
struct Listener
{
    SOCKET socket = INVALID_SOCKET;
    unsigned short port = 0;

    Listener()
    {
        WSADATA data {};
        WSAStartup(MAKEWORD(2, 2), &data);
        socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof(address);
        if (::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0
            && ::listen(socket, 16) == 0
            && ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) == 0) {
            port = ntohs(address.sin_port);
        }
    }
    ~Listener() { closesocket(socket); }
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;
};

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void everyExportThroughTheLoader()
{
    std::string error;
    const auto library = EngineLibrary::openBesideExecutable("quorvi.dll", &error);
    CHECK(library.has_value());
    if (!library) {
        return;
    }
    const Engine e { *library };
    // A private log folder for this run.
    const fs::path localAppData = exeFolder().parent_path() / "localappdata";
    std::error_code ignored;
    fs::remove_all(localAppData, ignored);
    SetEnvironmentVariableW(L"LOCALAPPDATA", localAppData.c_str());

    Listener server;
    CHECK(server.port != 0);
    const std::string serverAddress = "127.0.0.1:" + std::to_string(server.port);

    CHECK_EQ(e.take(e.get<StrFn0>("QuorviGetStats")()), std::string("{}"));
    CHECK_EQ(e.take(e.get<StrFn0>("QuorviGetListenAddr")()), std::string(""));

    {
        Row row("start on a real server");
        const std::string config = R"({"server":")" + serverAddress
            + R"(","listen":"127.0.0.1:0","psk":"never-logged-psk","transport":"tls"})";
        CHECK_EQ(e.take(e.get<StrFnS>("QuorviStartTunnel")(config.c_str())), std::string(""));
        const std::string listen = e.take(e.get<StrFn0>("QuorviGetListenAddr")());
        CHECK(listen.rfind("127.0.0.1:", 0) == 0 && listen != "127.0.0.1:0");
        CHECK_EQ(e.take(e.get<StrFn0>("QuorviGetConnectionState")()), std::string("connected"));
        const std::string stats = e.take(e.get<StrFn0>("QuorviGetStats")());
        CHECK(contains(stats, "\"connected\":true"));
        CHECK(contains(stats, "\"bytes_up\":"));
    }
    {
        Row row("desktop start, then a start that fails");
        const std::string config = R"({"server":")" + serverAddress + R"(","listen":"127.0.0.1:0"})";
        CHECK_EQ(e.take(e.get<StrFnS>("QuorviStartDesktopVPN")(config.c_str())), std::string(""));
        const std::string failed = e.take(e.get<StrFnS>("QuorviStartTunnel")(R"({"server":""})"));
        CHECK(contains(failed, "server address is empty"));
        CHECK_EQ(e.take(e.get<StrFnS>("QuorviStartTunnel")(nullptr)).empty(), false);
    }
    {
        Row row("switches");
        CHECK_EQ(e.take(e.get<StrFnI>("QuorviSetKillSwitch")(1)), std::string(""));
        CHECK_EQ(e.take(e.get<StrFnS>("QuorviSetDNSUpstream")("1.1.1.1:53")), std::string(""));
        CHECK(contains(e.take(e.get<StrFnS>("QuorviSetDNSUpstream")("not an address")),
                       "invalid DNS upstream"));
        CHECK_EQ(e.take(e.get<StrFn0>("QuorviRecoverNetworking")()), std::string(""));
    }
    {
        Row row("autostart in the Run key");
        const wchar_t *runKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
        CHECK_EQ(e.take(e.get<StrFn0>("QuorviUninstallAutostart")()), std::string(""));
        CHECK_EQ(static_cast<long long>(e.get<IntFn0>("QuorviIsAutostartInstalled")()), 0LL);
        CHECK_EQ(e.take(e.get<StrFnS>("QuorviInstallAutostart")("")), std::string(""));
        CHECK_EQ(static_cast<long long>(e.get<IntFn0>("QuorviIsAutostartInstalled")()), 1LL);
        // The value runs this very program, its path quoted.
        const win32::Reading<std::wstring> value = win32::readString(HKEY_CURRENT_USER, runKey, L"Quorvi");
        CHECK(value.found());
        CHECK(value.value.size() > 2 && value.value.front() == L'"' && value.value.back() == L'"');
        CHECK(sameFile(value.value.substr(1, value.value.size() - 2), exeFolder() / "tst_engine_loader.exe"));
        CHECK_EQ(e.take(e.get<StrFn0>("QuorviUninstallAutostart")()), std::string(""));
        CHECK_EQ(static_cast<long long>(e.get<IntFn0>("QuorviIsAutostartInstalled")()), 0LL);
        CHECK(!win32::readString(HKEY_CURRENT_USER, runKey, L"Quorvi").found());
        // Removing what is not there is fine.
        CHECK_EQ(e.take(e.get<StrFn0>("QuorviUninstallAutostart")()), std::string(""));
    }
    {
        Row row("connection tests");
        const std::string reached
            = e.take(e.get<StrFnSSS>("QuorviTestConnection")(serverAddress.c_str(), "sni.example", "chrome"));
        CHECK(contains(reached, "\"latency_ms\":") && !contains(reached, "\"latency_ms\":-1"));
        // A port nobody listens on (the server's socket closed for the test's sake is not needed:
        // port 1 on the loopback is refused).
        const std::string refused = e.take(e.get<StrFnSSS>("QuorviTestConnection")("127.0.0.1:1", "", ""));
        CHECK(contains(refused, "\"latency_ms\":-1") && contains(refused, "\"error\":"));
        const std::string noKey = e.take(
            e.get<StrFnSSSSS>("QuorviTestConnectionFull")(serverAddress.c_str(), "", "", "obfs", ""));
        CHECK(contains(noKey, "psk required"));
        const std::string full = e.take(
            e.get<StrFnSSSSS>("QuorviTestConnectionFull")(serverAddress.c_str(), "", "", "obfs", "key"));
        CHECK(!contains(full, "\"latency_ms\":-1"));
    }
    {
        Row row("policy");
        CHECK(contains(e.take(e.get<StrFn0>("QuorviGetPolicyStatus")()), "\"ads\""));
        CHECK_EQ(e.take(e.get<StrFn0>("QuorviRefreshPolicy")()), std::string(""));
        CHECK_EQ(e.take(e.get<StrFnSI>("QuorviSetPolicyCategoryEnabled")("ads", 0)), std::string(""));
        CHECK(contains(e.take(e.get<StrFnSI>("QuorviSetPolicyCategoryEnabled")("no-such", 1)),
                       "unknown policy category"));
        CHECK_EQ(e.take(e.get<StrFnS>("QuorviClearPolicyCategoryOverride")("ads")), std::string(""));
        CHECK_EQ(e.take(e.get<StrFnIS>("QuorviSetUserPolicyOverlay")(
                     0, R"([{"type":"domain_suffix","value":"example.org","action":"bypass"}])")),
                 std::string(""));
        CHECK(contains(e.take(e.get<StrFnIS>("QuorviSetUserPolicyOverlay")(0, R"([{"type":"ip"}])")),
                       "domain_suffix"));
    }
    {
        Row row("stop");
        CHECK_EQ(e.take(e.get<StrFn0>("QuorviStopTunnel")()), std::string(""));
        CHECK_EQ(e.take(e.get<StrFn0>("QuorviGetListenAddr")()), std::string(""));
        CHECK(!contains(e.take(e.get<StrFn0>("QuorviGetStats")()), "\"connected\":true"));
        CHECK(contains(e.take(e.get<StrFnS>("QuorviDevkitControl")("{}")), "\"start_calls\""));
        // A null string may be released.
        e.get<FreeFn>("QuorviFreeString")(nullptr);
    }
    {
        Row row("log file");
        const std::string log = readFile(localAppData / "quorvi" / "quorvi.log");
        CHECK(contains(log, "test connection to " + serverAddress));
        CHECK(contains(log,
                       "autostart installed: "
                       "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Quorvi"));
        CHECK(!contains(log, "never-logged-psk"));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::string(argv[1]) == "--lonely") {
        return lonelyChecks() == 0 ? 0 : 1;
    }
    // The loader first: nothing may have loaded the engine before it looks.
    run("loadsTheEngineBesideTheExecutable", loadsTheEngineBesideTheExecutable);
    run("refusesWhatDependsOnTheWorkingFolder", refusesWhatDependsOnTheWorkingFolder);
    run("plantedLibraryIsNotFoundWithoutAnEngine", plantedLibraryIsNotFoundWithoutAnEngine);
    run("everyExportThroughTheLoader", everyExportThroughTheLoader);
    std::printf("tst_engine_loader: %d failure(s)\n", failures());
    return failures() == 0 ? 0 : 1;
}
