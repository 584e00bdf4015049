// quorvi-account-service: the development account service.
//
//   quorvi-account-service --port P --db FILE [--access-ttl SECONDS] [--device-limit N]
//                          [--host 127.0.0.1] [--pbkdf2-iterations N] [--update-version V]
//                          [--max-body BYTES] [--max-ticket-body BYTES] [--request-timeout SECONDS]
//                          [--signin-attempts N] [--signin-attempts-per-address N]
//                          [--signin-window SECONDS] [--fail-next MODE:N[:PATH]]
//                          [--seed-catalogue SERVERS:COUNTRIES]
//
// Prints "listening on http://127.0.0.1:P/api" once it accepts requests.

#include "account_service.h"
#include "credentials.h"
#include "seed_data.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace quorvi::devkit;

namespace {

// Reads a whole-number option within an inclusive range. An option not given yields the fallback,
// which is not checked against the range. Text that is no number or overflows an int, such as
// 99999999999, is refused like a value out of range, and the process ends here with status 2.
int readNumber(const QCommandLineParser &parser, const QString &name, int fallback, int minimum, int maximum)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < minimum || value > maximum) {
        std::fprintf(stderr, "quorvi-account-service: --%s must be a number from %d to %d\n",
                     qPrintable(name), minimum, maximum);
        std::exit(2);
    }
    return value;
}

} // namespace

// Fills a ServiceOptions from the command line, then starts the service and runs the event loop.
// Options are checked before the service object exists; a bad value found here ends with status 2,
// a failed start with status 1.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvi-account-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Development account service for Quorvi."));
    parser.addHelpOption();
    // The defaults named in these help texts are only words. For the numeric options the values in
    // effect are the fallbacks given to readNumber below, so changing a default means changing
    // both places.
    parser.addOptions({
        { QStringLiteral("port"), QStringLiteral("TCP port; 0 picks a free one."), QStringLiteral("P"),
          QStringLiteral("0") },
        { QStringLiteral("db"), QStringLiteral("SQLite database file (created when missing)."),
          QStringLiteral("FILE") },
        { QStringLiteral("access-ttl"), QStringLiteral("Access token lifetime (default 900)."),
          QStringLiteral("SECONDS") },
        { QStringLiteral("device-limit"), QStringLiteral("Devices per account (default 5)."),
          QStringLiteral("N") },
        { QStringLiteral("host"), QStringLiteral("Address to listen on (default 127.0.0.1)."),
          QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1") },
        { QStringLiteral("pbkdf2-iterations"),
          QStringLiteral("PBKDF2 iterations for new password digests (default 100000)."),
          QStringLiteral("N") },
        { QStringLiteral("update-version"),
          QStringLiteral("Version that the update feed offers on every platform."), QStringLiteral("V") },
        { QStringLiteral("max-body"),
          QStringLiteral("Largest declared request body; larger ones get 413 unread (default 65536)."),
          QStringLiteral("BYTES") },
        { QStringLiteral("max-ticket-body"),
          QStringLiteral("Largest body of a new support ticket, which may carry a log (default 8388608)."),
          QStringLiteral("BYTES") },
        { QStringLiteral("request-timeout"),
          QStringLiteral("Time a request may take to arrive in full; slower ones get 408 and are closed "
                         "(default 30)."),
          QStringLiteral("SECONDS") },
        { QStringLiteral("signin-attempts"),
          QStringLiteral("Failed sign-ins per account within the window before 429 (default 10)."),
          QStringLiteral("N") },
        { QStringLiteral("signin-attempts-per-address"),
          QStringLiteral("Failed sign-ins per client address within the window before 429 (default 30)."),
          QStringLiteral("N") },
        { QStringLiteral("signin-window"),
          QStringLiteral("Window in which failed sign-ins are counted (default 900)."),
          QStringLiteral("SECONDS") },
        { QStringLiteral("fail-next"),
          QStringLiteral(
              "Development faults: the next N requests (under PATH when given) get MODE: "
              "status (500), an HTTP status such as 503, stall (no answer) or garbage (not JSON)."),
          QStringLiteral("MODE:N[:PATH]") },
        { QStringLiteral("seed-catalogue"),
          QStringLiteral("A new database's catalogue: SERVERS generated servers in COUNTRIES countries "
                         "(at most 100) instead of the built-in ten. Also QUORVI_DEVKIT_SEED_CATALOGUE."),
          QStringLiteral("SERVERS:COUNTRIES") },
    });
    // Ends the process itself on --help, an unknown option or a missing value, so the code below
    // sees only a command line that parsed.
    parser.process(app);

    if (!parser.isSet(QStringLiteral("db"))) {
        std::fprintf(stderr, "quorvi-account-service: --db FILE is required\n");
        return 2;
    }
    ServiceOptions options;
    options.databasePath = parser.value(QStringLiteral("db"));
    // The upper bound of 65535 lets the cast to quint16 keep the number intact.
    options.port = quint16(readNumber(parser, QStringLiteral("port"), 0, 0, 65535));
    options.store.accessTtlSeconds = readNumber(parser, QStringLiteral("access-ttl"), 900, 1, 30 * 24 * 3600);
    options.store.deviceLimit = readNumber(parser, QStringLiteral("device-limit"), 5, 1, 1000);
    options.store.pbkdf2Iterations
        = readNumber(parser, QStringLiteral("pbkdf2-iterations"), credentials::kDefaultPbkdf2Iterations,
                     credentials::kMinPbkdf2Iterations, 10000000);
    options.updateVersion = parser.value(QStringLiteral("update-version"));
    // A default-constructed RequestLimits supplies the fallbacks, so leaving an option out keeps
    // the default limit. The ceiling of 1 << 30 bytes still fits the int that readNumber returns.
    const RequestLimits requestDefaults;
    options.requests.maxBodyBytes
        = readNumber(parser, QStringLiteral("max-body"), int(requestDefaults.maxBodyBytes), 1024, 1 << 30);
    options.requests.maxTicketBodyBytes = readNumber(parser, QStringLiteral("max-ticket-body"),
                                                     int(requestDefaults.maxTicketBodyBytes), 1024, 1 << 30);
    // The option is in seconds but the limit in milliseconds, so the fallback is divided first and
    // the result multiplied: 30000 becomes 30 and then 30000 again. A default that is not a whole
    // number of seconds would be rounded down, 1500 to 1000.
    options.requests.requestTimeoutMs = 1000
        * readNumber(parser, QStringLiteral("request-timeout"), requestDefaults.requestTimeoutMs / 1000, 1,
                     3600);
    const SignInLimits signInDefaults;
    options.signIn.perAccount
        = readNumber(parser, QStringLiteral("signin-attempts"), signInDefaults.perAccount, 1, 1000000);
    options.signIn.perAddress = readNumber(parser, QStringLiteral("signin-attempts-per-address"),
                                           signInDefaults.perAddress, 1, 1000000);
    options.signIn.windowSeconds = readNumber(parser, QStringLiteral("signin-window"),
                                              signInDefaults.windowSeconds, 1, 30 * 24 * 3600);
    // The option wins over the environment variable, even with an empty value, which then leaves
    // the store's catalogue settings untouched.
    const QString catalogue = parser.isSet(QStringLiteral("seed-catalogue"))
        ? parser.value(QStringLiteral("seed-catalogue"))
        : qEnvironmentVariable("QUORVI_DEVKIT_SEED_CATALOGUE");
    if (!catalogue.isEmpty()) {
        const QStringList parts = catalogue.split(QLatin1Char(':'));
        bool serversOk = false;
        bool countriesOk = false;
        // value() gives an empty string for a missing part, and toInt then reports false. That is
        // why both parts can be read before their number is checked: "50" alone ends up refused.
        const int servers = parts.value(0).toInt(&serversOk);
        const int countries = parts.value(1).toInt(&countriesOk);
        // There must be exactly two parts, and no country may be left without a server: "3:5" is
        // refused because three servers cannot cover five countries.
        if (parts.size() != 2 || !serversOk || !countriesOk || servers < 1 || servers > 1000000
            || countries < 1 || countries > generatedCountryLimit() || countries > servers) {
            std::fprintf(stderr,
                         "quorvi-account-service: --seed-catalogue must be SERVERS:COUNTRIES, "
                         "1 to %d countries and at least one server each\n",
                         generatedCountryLimit());
            return 2;
        }
        options.store.catalogueServers = servers;
        options.store.catalogueCountries = countries;
    }
    if (parser.isSet(QStringLiteral("fail-next"))) {
        QString why;
        // fromArgument fills in the reason on each path that returns nothing, so the message below
        // has text to print.
        options.faults = FaultPlan::fromArgument(parser.value(QStringLiteral("fail-next")), &why);
        if (!options.faults) {
            std::fprintf(stderr, "quorvi-account-service: --fail-next: %s\n", qPrintable(why));
            return 2;
        }
    }
    if (!options.host.setAddress(parser.value(QStringLiteral("host")))) {
        std::fprintf(stderr, "quorvi-account-service: --host must be an IP address\n");
        return 2;
    }
    if (!options.host.isLoopback())
        std::fprintf(stderr,
                     "quorvi-account-service: warning: serving plain HTTP on %s, which "
                     "is not a loopback address\n",
                     qPrintable(options.host.toString()));

    // Declared after the application object, so it is destroyed first when main returns.
    AccountService service(options);
    if (!service.start()) {
        std::fprintf(stderr, "quorvi-account-service: %s\n", qPrintable(service.errorString()));
        return 1;
    }
    std::printf("listening on %s\n", qPrintable(service.baseUrl()));
    // Output to a pipe is usually buffered in full, so without the flush a program waiting for
    // this line might not see it while the event loop runs.
    std::fflush(stdout);
    return app.exec();
}
