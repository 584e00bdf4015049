#include "account/user_agent.h"
#include "core/async.h"
#include "core/build_version.h"
#include "core/client_options.h"
#include "core/log.h"
#include "desktop/command_line.h"
#include "engine/quorvi_bridge.h"
#include "engine/quorvi_ffi.h"
#include "platform/platform.h"
#include "quorvi_app.h"
#include "startup_probe.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuorviPlugin)

int main(int argc, char *argv[])
{
    using namespace quorvi;

    startupMark("main");
    // Before anything can open a library.
    platform::restrictLibrarySearch();

    // --status, --connect, --disconnect: a command to the running client, with no window; --help
    // and wrong usage need no display either. The whole command line is read here, before any
    // window toolkit starts.
    if (desktop::isCommandRun(argc, argv)) {
        return desktop::runCommand(argc, argv);
    }

    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !platform::hasDisplay()) {
        std::fprintf(stderr,
                     "Quorvi needs a display. Without one, run it under a virtual display, "
                     "for example: xvfb-run scripts/run\n");
        return 2;
    }

    // While the application object is made, a second core loads what the first window will load:
    // the QML modules the sign-in window imports beyond those the client links.
    const QStringList signInModules {
        QStringLiteral("QtQml.WorkerScript"),        QStringLiteral("QtQuick.Window"),
        QStringLiteral("QtQuick.Templates"),         QStringLiteral("QtQuick.Controls.Basic"),
        QStringLiteral("QtQuick.Controls.Material"), QStringLiteral("QtQuick.Controls.Material.impl"),
        QStringLiteral("QtQuick.Layouts"),           QStringLiteral("QtQuick.Shapes")
    };
    const platform::EarlyLoading earlyLoading = platform::startEarlyLoading(signInModules);

    // Log lines are printed as they are written, without the category's name (QT_MESSAGE_PATTERN
    // still wins when it is set).
    qSetMessagePattern(QStringLiteral("%{message}"));
    switchOffDebugUnlessAsked();

    // 1. The UI toolkit.
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Quorvi"));
    QGuiApplication::setApplicationName(QStringLiteral("Quorvi"));
    QGuiApplication::setApplicationVersion(buildVersion());
    // The installed desktop entry (quorvi.desktop): Wayland compositors and task bars match the
    // window to it for its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvi"));
    startupMark("application");
    // Checked with the rest of the command line above (a refused value is wrong usage).
    const ClientOptions options = ClientOptions::parse(QCoreApplication::arguments());
    // One client per user: a second start hands its link to the running one and ends here, before
    // it touches the engine.
    desktop::InstanceClaim instance = desktop::claimInstance(QCoreApplication::arguments());
    if (!instance.isPrimary()) {
        return instance.exitCode;
    }
    if (options.apiBaseUrl) {
        setApiBaseUrlOverride(*options.apiBaseUrl);
    }
    if (platform::needsSoftwareRendering()) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    QQuickStyle::setStyle(QStringLiteral("Material"));

    // 2. The platform tag and version that every HTTP request carries.
    UserAgent::init();

    // 3. The engine library; a failure is logged and start-up goes on.
    QuorviFFI::init();
    // 4. Repair networking left over from an earlier run before any tunnel starts; a hung engine
    // must not keep the window from appearing.
    waitBlocking(
        QuorviBridge::recoverNetworkingWithin(QuorviBridge::instance(), QuorviBridge::kStartupRepairLimit));

    startupMark("engine-ready");

    // 5. The root and its window.
    QuorviApp root;
    root.adoptInstance(std::move(instance));
    QObject::connect(&root, &QuorviApp::windowCreated, &root, [](QQuickWindow *window) {
        installStartupProbe(window, QStringLiteral("loginScreen")); // bench/startup; off unless asked for
    });
    QObject::connect(
        &root, &QuorviApp::windowFailed, &root, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    root.start();
    return QGuiApplication::exec();
}
