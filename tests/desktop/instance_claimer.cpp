// A client start reduced to its claim of the channel, for the test of two starts at the same
// moment. It waits for a line on its input (so that the test can let two of them go together),
// claims the channel named by its argument, and prints what it became:
//   "primary"         it holds the channel; it answers hand-overs until its input closes
//   "handed-over N"   a running one took its request; N is the exit code a second start ends with
//   "alone"           it runs without the channel
#include "desktop/command_line.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

using namespace quorvi;
using namespace quorvi::desktop;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString channel = QCoreApplication::arguments().value(1);
    std::string go;
    std::getline(std::cin, go);

    InstanceClaim claim = claimInstance({ QStringLiteral("claimer") }, channel);
    if (!claim.isPrimary()) {
        std::printf("handed-over %d\n", claim.exitCode);
        return 0;
    }
    if (!claim.server) {
        std::printf("alone\n");
        return 0;
    }
    claim.server->setHandler([](instance::Request) -> QCoro::Task<instance::Reply> {
        co_return instance::Reply { true, QStringLiteral("disconnected"), {}, {} };
    });
    std::printf("primary\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        char byte = 0;
        if (::read(STDIN_FILENO, &byte, 1) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    return QCoreApplication::exec();
}
