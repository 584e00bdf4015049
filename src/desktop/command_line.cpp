#include "desktop/command_line.h"

#include "core/client_options.h"
#include "core/log.h"
#include "core/preferences.h"
#include "l10n/locale_provider.h"
#include "platform/local_peer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTextStream>
#include <QThread>

#include <cstdio>

namespace quorvi::desktop {

namespace {
const Log log(lcDesktop, u"[command_line] ");

using namespace std::chrono_literals;

bool isLink(const QString &argument)
{
    // Only the scheme is tested, in any letter case: "QUORVI:x" counts as a link, and so does a
    // bare "quorvi:".
    return argument.startsWith(u"quorvi:", Qt::CaseInsensitive);
}

// Matches whole arguments, case included: "--Status" or "--status=1" gives nullopt, which the
// parser then counts as an unknown argument.
std::optional<CommandLine::Mode> commandOf(const QString &argument)
{
    if (argument == u"--status") {
        return CommandLine::Mode::Status;
    }
    if (argument == u"--connect") {
        return CommandLine::Mode::Connect;
    }
    if (argument == u"--disconnect") {
        return CommandLine::Mode::Disconnect;
    }
    if (argument == u"--help" || argument == u"-h") {
        return CommandLine::Mode::Help;
    }
    return std::nullopt;
}

// Why a command failed, for people.
QString reasonText(const QString &error)
{
    if (error == u"locked") {
        return qtTrId("desktopCliLocked");
    }
    if (error == u"no_server") {
        return qtTrId("desktopCliNoServer");
    }
    // A code without a text of its own is shown as it came, so a new one still reaches the user.
    return qtTrId("desktopCliFailed").arg(error.isEmpty() ? QStringLiteral("unknown") : error);
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine result;
    std::optional<CommandLine::Mode> command;
    bool other = false;
    const auto usage = [](QString problem = {}) {
        CommandLine wrong;
        wrong.mode = CommandLine::Mode::Usage;
        wrong.problem = std::move(problem);
        return wrong;
    };
    // The service option is checked where it is defined; here it is only stepped over.
    if (const ClientOptions options = ClientOptions::parse(arguments); !options.error.isEmpty()) {
        return usage(options.error);
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (const auto mode = commandOf(argument)) {
            if (command) {
                return usage();
            }
            command = mode;
        } else if (argument == u"--api-base-url") {
            ++i; // its value
        } else if (argument.startsWith(u"--api-base-url=")) {
            continue; // value included
        } else if (argument.startsWith(u"--")) {
            return usage(); // no such option
        } else if (isLink(argument)) {
            if (!result.link) {
                result.link = argument;
            }
        } else {
            other = true; // Qt's options and their values, for the window
        }
    }
    if (command) {
        // A command stands alone: anything beside it is a mistake worth saying.
        if (other || result.link) {
            return usage();
        }
        result.mode = *command;
        result.link.reset();
    }
    return result;
}

bool isCommandRun(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return parseCommandLine(arguments).mode != CommandLine::Mode::Window;
}

int runCommand(const CommandLine &commandLine, const QString &channelName, QTextStream &out, QTextStream &err)
{
    instance::Request request;
    std::chrono::milliseconds timeout = 5s;
    switch (commandLine.mode) {
    case CommandLine::Mode::Help:
        out << qtTrId("desktopCliUsage") << Qt::endl;
        return ExitOk;
    case CommandLine::Mode::Usage:
    case CommandLine::Mode::Window:
        if (!commandLine.problem.isEmpty()) {
            err << QStringLiteral("Quorvi: ") << commandLine.problem << Qt::endl;
        }
        err << qtTrId("desktopCliUsage") << Qt::endl;
        return ExitUsage;
    case CommandLine::Mode::Status:
        request.command = instance::Command::Status;
        break;
    case CommandLine::Mode::Connect:
        // The engine's start has its own time-out; a verification prompt may come first.
        request.command = instance::Command::Connect;
        timeout = 90s;
        break;
    case CommandLine::Mode::Disconnect:
        request.command = instance::Command::Disconnect;
        timeout = 60s;
        break;
    }
    const InstanceAnswer answer = sendInstanceRequest(channelName, request, timeout);
    switch (answer.failure) {
    case InstanceAnswer::Failure::NoServer:
        err << qtTrId("desktopCliNotRunning") << Qt::endl;
        return ExitNotRunning;
    case InstanceAnswer::Failure::NotOurs:
        err << qtTrId("desktopCliNotOurs") << Qt::endl;
        return ExitFailed;
    case InstanceAnswer::Failure::NoAnswer:
    case InstanceAnswer::Failure::BadAnswer:
        err << qtTrId("desktopCliNoAnswer") << Qt::endl;
        return ExitFailed;
    case InstanceAnswer::Failure::None:
        break;
    }
    if (!answer.reply.state.isEmpty()) {
        out << answer.reply.state << Qt::endl;
        if (!answer.reply.location.isEmpty()) {
            out << answer.reply.location << Qt::endl;
        }
    }
    if (!answer.reply.ok) {
        err << reasonText(answer.reply.error) << Qt::endl;
        return ExitFailed;
    }
    return ExitOk;
}

int runCommand(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Both names must be set before SettingsPreferences is built, because its default QSettings
    // finds the user's store by them.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvi"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvi"));
    // Messages in the interface language the user chose in the window.
    SettingsPreferences preferences;
    LocaleProvider locale(preferences);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCommand(parseCommandLine(QCoreApplication::arguments()), instanceChannelName(), out, err);
}

InstanceClaim claimInstance(const QStringList &arguments, const QString &channelName)
{
    InstanceClaim claim;
    claim.link = parseCommandLine(arguments).link;
    if (channelName.isEmpty()) {
        return claim; // no safe place for the channel: this client runs on its own
    }
    const auto noAnswer = [&claim]() -> InstanceClaim {
        SettingsPreferences preferences;
        LocaleProvider locale(preferences); // the message in the user's language
        std::fprintf(stderr, "%s\n", qPrintable(qtTrId("desktopCliNoAnswer")));
        claim.exitCode = ExitFailed;
        return std::move(claim);
    };
    instance::Request request { instance::Command::Show, claim.link };
    // A client that holds the claim but does not answer yet has just started (it listens right
    // after taking the claim); one that never answers within this time is hung, and this start
    // gives up rather than run beside it.
    const QDeadlineTimer deadline(5s);
    for (;;) {
        const InstanceAnswer answer = sendInstanceRequest(channelName, request, 5s);
        switch (answer.failure) {
        case InstanceAnswer::Failure::None:
            if (!answer.reply.ok) {
                logWarning(log,
                           QStringLiteral("the running client refused the hand-over: ") + answer.reply.error);
            }
            claim.exitCode = answer.reply.ok ? ExitOk : ExitFailed;
            return claim;
        case InstanceAnswer::Failure::NoAnswer:
        case InstanceAnswer::Failure::BadAnswer:
            return noAnswer();
        case InstanceAnswer::Failure::NotOurs:
            return claim;
        case InstanceAnswer::Failure::NoServer:
            break;
        }
        auto server = std::make_unique<InstanceServer>();
        if (server->listen(channelName)) {
            claim.server = std::move(server);
            return claim;
        }
        if (!server->takenByAnother()) {
            return claim; // the channel cannot be made: this client runs on its own
        }
        // Another client started at the same moment and holds the claim: hand over to it.
        if (deadline.hasExpired()) {
            return noAnswer();
        }
        QThread::msleep(20);
    }
}

InstanceClaim claimInstance(const QStringList &arguments)
{
    return claimInstance(arguments, instanceChannelName());
}

} // namespace quorvi::desktop
