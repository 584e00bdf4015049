// The soak benchmark: the client's window (visible, under a virtual X server) and its real models
// against the in-process development account service and the development engine. It connects and
// disconnects through the real tunnel controller many times, reading the resident memory before and
// after, then stays connected with the window visible and then hidden, reading the CPU time the
// process used (utime + stime of /proc/self/stat) over each stretch.
//
//   bench_soak [--cycles N] [--warmup N] [--visible-seconds S] [--hidden-seconds S]
//
// Prints one "key value" line per figure; bench/soak/run starts it the right way.

#include "account/user_agent.h"
#include "common/process_measures.h"
#include "e2e_client.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace e2e;
using bench::residentKb;
using bench::runFor;

namespace {

// utime + stime of this process (all its threads) in seconds.
double cpuSeconds()
{
    QFile stat(u"/proc/self/stat"_qs);
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray text = stat.readAll();
    // The fields after the command name (which may hold spaces) start after its closing parenthesis.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // Field 14 (utime) and 15 (stime) of the whole line are 12 and 13 here (state is field 3).
    const double ticks = double(fields.value(11).toLongLong() + fields.value(12).toLongLong());
    return ticks / double(sysconf(_SC_CLK_TCK));
}

bool cycle(Client &client)
{
    waitBlocking(client.tunnel->connect());
    if (client.tunnel->state() != TunnelProvider::State::Connected) {
        return false;
    }
    waitBlocking(client.tunnel->disconnect());
    return client.tunnel->state() == TunnelProvider::State::Disconnected;
}

// Runs the event loop for `ms` (sleeping while there is nothing to do).
// Runs the event loop for `seconds`; the CPU seconds the process used meanwhile.
double cpuOver(double seconds)
{
    const double before = cpuSeconds();
    runFor(int(seconds * 1000));
    return cpuSeconds() - before;
}

void settle(int ms)
{
    runFor(ms);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({
        { u"cycles"_qs, u"Connect/disconnect cycles measured (1000)."_qs, u"N"_qs, u"1000"_qs },
        { u"warmup"_qs, u"Cycles before the first reading (20)."_qs, u"N"_qs, u"20"_qs },
        { u"visible-seconds"_qs, u"Connected with the window visible (300)."_qs, u"S"_qs, u"300"_qs },
        { u"hidden-seconds"_qs, u"Connected with the window hidden (300)."_qs, u"S"_qs, u"300"_qs },
    });
    parser.process(app);
    const int cycles = parser.value(u"cycles"_qs).toInt();
    const int warmup = parser.value(u"warmup"_qs).toInt();
    const double visibleSeconds = parser.value(u"visible-seconds"_qs).toDouble();
    const double hiddenSeconds = parser.value(u"hidden-seconds"_qs).toDouble();

    UserAgent::init();
    devkitControl({ { u"reset"_qs, true } });
    devkit::testing::ServiceFixture service;
    MemoryPreferences preferences;
    MemorySecureStore secure;
    Setup setup;
    setup.timing = TunnelProvider::Timing {}; // the production periods
    setup.timing.firstPingDelay = std::chrono::hours(1); // no latency round in the way
    Client client(service.baseUrl(), preferences, secure, setup);
    if (!client.open() || !client.signUpToMainScreen(u"soak@example.com"_qs, u"correct horse battery"_qs)) {
        std::fprintf(stderr, "the main window did not come up\n");
        return 1;
    }
    client.window->resize(1000, 680);

    for (int i = 0; i < warmup; ++i) {
        if (!cycle(client)) {
            std::fprintf(stderr, "warm-up cycle %d failed\n", i);
            return 1;
        }
    }
    settle(1000);
    const qint64 rssBefore = residentKb();
    QElapsedTimer cyclesTimer;
    cyclesTimer.start();
    for (int i = 0; i < cycles; ++i) {
        if (!cycle(client)) {
            std::fprintf(stderr, "cycle %d failed: state %d\n", i, int(client.tunnel->state()));
            return 1;
        }
        if ((i + 1) % 100 == 0) {
            std::fprintf(stderr, "%d cycles, VmRSS %lld kB\n", i + 1, residentKb());
        }
    }
    settle(1000);
    const qint64 rssAfter = residentKb();
    std::printf("cycles %d\n", cycles);
    std::printf("cycles_seconds %.1f\n", cyclesTimer.elapsed() / 1000.0);
    std::printf("rss_before_kb %lld\nrss_after_kb %lld\nrss_growth_kb %lld\n", rssBefore, rssAfter,
                rssAfter - rssBefore);
    std::fflush(stdout);

    waitBlocking(client.tunnel->connect());
    if (client.tunnel->state() != TunnelProvider::State::Connected) {
        std::fprintf(stderr, "the last connect failed\n");
        return 1;
    }
    settle(2000);
    const double visible = cpuOver(visibleSeconds);
    std::printf("visible_seconds %.0f\nvisible_cpu_percent %.3f\n", visibleSeconds,
                100.0 * visible / visibleSeconds);
    std::fflush(stdout);
    client.window->hide();
    settle(2000);
    const double hidden = cpuOver(hiddenSeconds);
    std::printf("hidden_seconds %.0f\nhidden_cpu_percent %.3f\n", hiddenSeconds,
                100.0 * hidden / hiddenSeconds);
    std::printf("rss_end_kb %lld\n", residentKb());
    std::fflush(stdout);
    waitBlocking(client.tunnel->disconnect());
    return 0;
}
