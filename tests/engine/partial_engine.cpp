// A test engine with only a few of the engine's exports. Every string it returns is counted until
// it is released through QuorviFreeString.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
std::atomic<int> outstanding { 0 };

char *give(const char *text)
{
    const size_t n = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(std::malloc(n));
    std::memcpy(copy, text, n);
    ++outstanding;
    return copy;
}
} // namespace

EXPORT void QuorviFreeString(char *s)
{
    if (s) {
        --outstanding;
        std::free(s);
    }
}

EXPORT char *QuorviGetStats()
{
    return give("{\"connected\":true,\"bytes_down\":2048}");
}

EXPORT char *QuorviTestConnection(const char *, const char *, const char *)
{
    return give("{\"latency_ms\":42}");
}

EXPORT char *QuorviSetKillSwitch(int32_t)
{
    return give("");
}

// An engine that answers with no string at all where success is an empty text.
EXPORT char *QuorviSetDNSUpstream(const char *)
{
    return nullptr;
}

EXPORT int32_t PartialEngineOutstandingStrings()
{
    return outstanding.load();
}
