#include "desktop/command_line.h"
#include "desktop/desktop_shell.h"
#include "desktop/desktop_ui.h"
#include "desktop/instance_channel.h"
#include "desktop/link_imports.h"
#include "desktop/remote_control.h"
#include "desktop_fixture.h"
#include "platform/local_peer.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvi;
using namespace quorvi::desktop;
using Mode = CommandLine::Mode;
using State = TunnelProvider::State;

Q_DECLARE_METATYPE(std::optional<QString>)

// The client's own executable, run as a second start and as the command line against a client
// served here (the development engine behind it).
class TestCommandLine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_runtime;
    std::unique_ptr<TunnelFixture> m_fixture;
    std::unique_ptr<DesktopShell> m_shell;

    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    enum class Display { Offscreen, None };

    // Runs the client with `arguments` while this test keeps serving the channel; with no display
    // at all when asked (no platform chosen, no X or Wayland display to find).
    Run run(const QStringList &arguments, Display display = Display::Offscreen)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        if (display == Display::Offscreen) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            for (const char *name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" }) {
                environment.remove(QString::fromLatin1(name));
            }
        }
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/Quorvi"), arguments);
        if (!process.waitForStarted(5000)) {
            return {};
        }
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000)) {
            // A client that never ends answers nothing: the caller sees a failed run.
            process.kill();
            process.waitForFinished();
            return {};
        }
        return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                 QString::fromUtf8(process.readAllStandardOutput()),
                 QString::fromUtf8(process.readAllStandardError()) };
    }

    // What the desktop's URL scheme handler runs for `link`: the arguments of the desktop entry's
    // Exec line, with the link in place of %u (empty when the entry cannot be read).
    static QStringList schemeHandlerArguments(const QString &link)
    {
        QFile entry(QStringLiteral(QUORVI_DESKTOP_ENTRY));
        if (!entry.open(QIODevice::ReadOnly)) {
            return {};
        }
        for (const QString &line : QString::fromUtf8(entry.readAll()).split(u'\n')) {
            if (line.startsWith(QStringLiteral("Exec="))) {
                QStringList arguments = line.mid(5).split(u' ', Qt::SkipEmptyParts);
                arguments.removeFirst(); // the program
                if (!arguments.contains(QStringLiteral("%u"))) {
                    return {};
                }
                arguments.replace(arguments.indexOf(QStringLiteral("%u")), link);
                return arguments;
            }
        }
        return {};
    }

    // The running client: a tunnel with one server, the desktop shell, the channel served.
    void startClient()
    {
        m_fixture = std::make_unique<TunnelFixture>(true);
        DesktopShell::Parts parts;
        parts.quit = [] {};
        m_shell = std::make_unique<DesktopShell>(m_fixture->preferences, *m_fixture->tunnel, parts);
        waitBlocking(m_shell->followTunnelLoad(m_fixture->tunnel->loadConfig()));
        auto server = std::make_unique<InstanceServer>();
        QVERIFY(server->listen(instanceChannelName()));
        m_shell->serveInstance(std::move(server));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void cleanup()
    {
        m_shell.reset();
        m_fixture.reset();
    }

    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<std::optional<QString>>("link");
        const std::optional<QString> none;
        QTest::newRow("window") << QStringList {} << Mode::Window << none;
        QTest::newRow("window with a link")
            << QStringList { QStringLiteral("quorvi://u:k@h") } << Mode::Window
            << std::optional<QString>(QStringLiteral("quorvi://u:k@h"));
        QTest::newRow("window with a service")
            << QStringList { QStringLiteral("--api-base-url"), QStringLiteral("http://127.0.0.1:1/api") }
            << Mode::Window << none;
        QTest::newRow("window, Qt's own options left to Qt")
            << QStringList { QStringLiteral("-platform"), QStringLiteral("offscreen"),
                             QStringLiteral("quorvi://u:k@h") }
            << Mode::Window << std::optional<QString>(QStringLiteral("quorvi://u:k@h"));
        QTest::newRow("window with a wrong option")
            << QStringList { QStringLiteral("--frobnicate") } << Mode::Usage << none;
        QTest::newRow("window with a service that is refused")
            << QStringList { QStringLiteral("--api-base-url"), QStringLiteral("file:///etc/passwd") }
            << Mode::Usage << none;
        QTest::newRow("status with a service")
            << QStringList { QStringLiteral("--api-base-url"), QStringLiteral("http://127.0.0.1:1/api"),
                             QStringLiteral("--status") }
            << Mode::Status << none;
        QTest::newRow("connect with a service after it")
            << QStringList { QStringLiteral("--connect"), QStringLiteral("--api-base-url"),
                             QStringLiteral("https://api.example/v1") }
            << Mode::Connect << none;
        QTest::newRow("disconnect with a service in one word")
            << QStringList { QStringLiteral("--disconnect"),
                             QStringLiteral("--api-base-url=http://localhost:9/api") }
            << Mode::Disconnect << none;
        QTest::newRow("status with a service lacking its value")
            << QStringList { QStringLiteral("--status"), QStringLiteral("--api-base-url") } << Mode::Usage
            << none;
        QTest::newRow("status with a service that is refused")
            << QStringList { QStringLiteral("--status"), QStringLiteral("--api-base-url"),
                             QStringLiteral("http://192.0.2.1/api") }
            << Mode::Usage << none;
        QTest::newRow("short help") << QStringList { QStringLiteral("-h") } << Mode::Help << none;
        QTest::newRow("status") << QStringList { QStringLiteral("--status") } << Mode::Status << none;
        QTest::newRow("connect") << QStringList { QStringLiteral("--connect") } << Mode::Connect << none;
        QTest::newRow("disconnect") << QStringList { QStringLiteral("--disconnect") } << Mode::Disconnect
                                    << none;
        QTest::newRow("help") << QStringList { QStringLiteral("--help") } << Mode::Help << none;
        QTest::newRow("two commands")
            << QStringList { QStringLiteral("--connect"), QStringLiteral("--disconnect") } << Mode::Usage
            << none;
        QTest::newRow("command and a link")
            << QStringList { QStringLiteral("--connect"), QStringLiteral("quorvi://u:k@h") } << Mode::Usage
            << none;
        QTest::newRow("command and something else")
            << QStringList { QStringLiteral("--status"), QStringLiteral("--verbose") } << Mode::Usage << none;
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Mode, mode);
        QFETCH(std::optional<QString>, link);
        arguments.prepend(QStringLiteral("Quorvi"));
        const CommandLine parsed = parseCommandLine(arguments);
        QCOMPARE(parsed.mode, mode);
        QCOMPARE(parsed.link, link);
    }

    // With no client running the commands say so with their own code; a wrong line gets 2.
    void noClientAndWrongUsage()
    {
        const Run status = run({ QStringLiteral("--status") });
        QCOMPARE(status.exitCode, int(ExitNotRunning));
        QVERIFY(status.out.isEmpty());
        QCOMPARE(status.err.trimmed(), QStringLiteral("Quorvi is not running."));
        QCOMPARE(run({ QStringLiteral("--connect"), QStringLiteral("--disconnect") }).exitCode,
                 int(ExitUsage));
    }

    // Help and wrong usage are told on a machine with no display at all, and the usage names every
    // option there is.
    void usageWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("help") << QStringList { QStringLiteral("--help") } << int(ExitOk);
        QTest::newRow("wrong option") << QStringList { QStringLiteral("--frobnicate") } << int(ExitUsage);
        QTest::newRow("refused service")
            << QStringList { QStringLiteral("--api-base-url"), QStringLiteral("ftp://h/") } << int(ExitUsage);
    }

    void usageWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const Run result = run(arguments, Display::None);
        QCOMPARE(result.exitCode, exitCode);
        const QString usage = exitCode == ExitOk ? result.out : result.err;
        for (const char *option :
             { "--status", "--connect", "--disconnect", "--api-base-url URL", "--help", "-h", "quorvi://" }) {
            QVERIFY2(usage.contains(QLatin1StringView(option)), option);
        }
        QVERIFY2(!result.err.contains(QStringLiteral("display")), qPrintable(result.err));
    }

    // The command line connects the running client, reports it, and disconnects it; the engine's
    // own state says the same.
    void connectReportDisconnect()
    {
        startClient();
        const Run before = run({ QStringLiteral("--status") });
        QCOMPARE(before.exitCode, int(ExitOk));
        QCOMPARE(before.out, QStringLiteral("disconnected\n127.0.0.1\n"));

        const Run connected = run({ QStringLiteral("--connect") });
        QCOMPARE(connected.exitCode, int(ExitOk));
        QCOMPARE(connected.out, QStringLiteral("connected\n127.0.0.1\n"));
        QCOMPARE(m_fixture->tunnel->state(), State::Connected);
        QVERIFY(devkitControl().value(QStringLiteral("running")).toBool());

        QCOMPARE(run({ QStringLiteral("--status") }).out, QStringLiteral("connected\n127.0.0.1\n"));
        // The service option, as scripts/run passes it, does not keep a command from working.
        const Run withService = run({ QStringLiteral("--api-base-url"),
                                      QStringLiteral("http://127.0.0.1:1/api"), QStringLiteral("--status") });
        QCOMPARE(withService.exitCode, int(ExitOk));
        QCOMPARE(withService.out, QStringLiteral("connected\n127.0.0.1\n"));

        const Run disconnected = run({ QStringLiteral("--disconnect") });
        QCOMPARE(disconnected.exitCode, int(ExitOk));
        QCOMPARE(disconnected.out, QStringLiteral("disconnected\n127.0.0.1\n"));
        QCOMPARE(m_fixture->tunnel->state(), State::Disconnected);
        QVERIFY(!devkitControl().value(QStringLiteral("running")).toBool());
    }

    // A connect the engine refuses is a failed command (1), with the state and the reason.
    void failedConnect()
    {
        startClient();
        devkitControl({ { QStringLiteral("start_error"), QStringLiteral("handshake refused") } });
        const Run result = run({ QStringLiteral("--connect") });
        QCOMPARE(result.exitCode, int(ExitFailed));
        QCOMPARE(result.out, QStringLiteral("error\n127.0.0.1\n"));
        QCOMPARE(result.err.trimmed(), QStringLiteral("The command failed (start_failed)."));
    }

    // A link from each way in from outside reaches the running client as a question: a second
    // start with the link, the URL scheme's handler (the desktop entry's command with the link in
    // place of %u) and the first start's own command line. Until "Add" nothing is stored, nothing
    // reaches the link's host and the active server stays.
    void linkFromOutsideOnlyAsks_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("second start") << QStringLiteral("second");
        QTest::newRow("URL scheme") << QStringLiteral("scheme");
        QTest::newRow("first start") << QStringLiteral("first");
    }

    void linkFromOutsideOnlyAsks()
    {
        QFETCH(QString, way);
        QTcpServer probe; // the link's host
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const QString server = QStringLiteral("127.0.0.1:%1").arg(probe.serverPort());
        const QString link = QStringLiteral("quorvi://user:psk@%1?sni=front.example").arg(server);

        if (way == u"first") {
            m_fixture = std::make_unique<TunnelFixture>(true);
            DesktopShell::Parts parts;
            parts.quit = [] {};
            m_shell = std::make_unique<DesktopShell>(m_fixture->preferences, *m_fixture->tunnel, parts);
            InstanceClaim claim = claimInstance({ QStringLiteral("Quorvi"), link }, instanceChannelName());
            QVERIFY(claim.isPrimary());
            QVERIFY(claim.server);
            // As the root does: the claim first, the list's load after.
            m_shell->adoptInstance(std::move(claim));
            waitBlocking(m_shell->followTunnelLoad(m_fixture->tunnel->loadConfig()));
        } else {
            startClient();
            QSignalSpy shown(m_shell->remoteControl(), &RemoteControl::showRequested);
            QStringList arguments { link };
            if (way == u"scheme") {
                arguments = schemeHandlerArguments(link);
                QVERIFY(!arguments.isEmpty());
            }
            const Run second = run(arguments);
            QCOMPARE(second.exitCode, 0);
            QCOMPARE(shown.size(), 1);
        }
        LinkImports *imports = m_shell->linkImports();
        QVERIFY(QTest::qWaitFor([&] { return imports->asking(); }, 3000));
        QCOMPARE(imports->host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(imports->sni(), QStringLiteral("front.example"));
        ServerList &servers = m_fixture->tunnel->servers();
        const QString active = servers.activeServer();
        QTest::qWait(100);
        QCOMPARE(servers.count(), 1);
        QVERIFY(!probe.hasPendingConnections());
        QCOMPARE(devkitControl().value(QStringLiteral("test_calls")).toInt(), 0);

        QSignalSpy notices(m_shell->ui(), &DesktopUi::notice);
        imports->accept(imports->serial());
        QVERIFY(QTest::qWaitFor([&] { return !notices.isEmpty(); }, 3000));
        QCOMPARE(servers.count(), 2);
        QVERIFY(servers.indexOf(server) >= 0);
        QCOMPARE(servers.activeServer(), active);
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
