#include "atspi_client.h"
#include "desktop/command_line.h"
#include "l10n/locale_provider.h"
#include "support/memory_preferences.h"
#include "tunnel/tunnel_config.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QNetworkProxy>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quorvi;

namespace {

constexpr int kStartBound = 30000; // a process's start, a window's first screen
constexpr int kStepBound = 30000; // one step of the user's (a press and what follows it)
constexpr int kCommandBound = 100000; // a command's own longest wait (a connect's) and its start
constexpr int kFewFrames = 100; // how far apart two readings of a moving control differ

// The product's own local proxy address of an account's configurations, split.
QHostAddress proxyHost()
{
    return QHostAddress(kDefaultListen.left(kDefaultListen.lastIndexOf(u':')).toString());
}
quint16 proxyPort()
{
    return quint16(kDefaultListen.mid(kDefaultListen.lastIndexOf(u':') + 1).toUInt());
}

// Waits for the first line `process` prints on its standard output; empty when it ends or the
// bound passes first.
QString firstLine(QProcess &process, int bound)
{
    if (!QTest::qWaitFor([&] { return process.canReadLine() || process.state() == QProcess::NotRunning; },
                         bound)) {
        return {};
    }
    return process.canReadLine() ? QString::fromUtf8(process.readLine()).trimmed() : QString();
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

// A loopback server that sends back whatever it is sent.
class EchoServer : public QTcpServer
{
public:
    EchoServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket,
                        [socket] { socket->write(socket->readAll()); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
};

} // namespace

// The client's own executable, as installed beside the development engine, against the development
// account service: signed up through its window the way a screen reader operates it (the
// accessibility bus), then connected and disconnected from the command line of a second start
// while the window follows. The tunnel is checked on the wire: a connection through the engine's
// local proxy while connected, none once disconnected.
//
// Runs in network and mount namespaces of its own (see private-network beside it), with a display,
// a session bus, a keyring and folders of its own: the client listens where it does for any user,
// and the suite still runs beside a client and beside another copy of itself.
class TestRealExecutable : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    QProcess m_display;
    QProcess m_service;
    QProcess m_client;
    QString m_baseUrl;
    MemoryPreferences m_preferences;
    std::unique_ptr<LocaleProvider> m_locale; // the window's texts, read as the client reads them
    std::unique_ptr<atspi::Client> m_atspi;
    std::optional<atspi::Ref> m_app;

    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    QString bin(const QString &name) const { return QCoreApplication::applicationDirPath() + u'/' + name; }

    // A command of a second start, to its end.
    Run command(const QString &option) const
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(bin(QStringLiteral("Quorvi")), { option });
        if (!process.waitForFinished(kCommandBound) || process.exitStatus() != QProcess::NormalExit) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        return { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                 QString::fromUtf8(process.readAllStandardError()) };
    }

    // The window's control named `name` once it is on screen.
    std::optional<atspi::Ref> waitShown(const QString &name, int bound = kStepBound) const
    {
        std::optional<atspi::Ref> found;
        if (!QTest::qWaitFor([&] { return (found = m_atspi->findShown(*m_app, name)).has_value(); }, bound)) {
            qWarning().noquote() << "not on screen:" << name << "; the window shows:\n"
                                 << m_atspi->outline(*m_app).join(u'\n');
        }
        return found;
    }

    // Clicks the control named `name` once it is on screen and at rest. A pushed page slides in
    // (the stack's transition), and a click during the slide lands where the control was; nothing
    // announces the end of the slide over the accessibility bus (Qt Quick sends no moves), so the
    // control's place is read again a few frames later until it stays put.
    bool click(const QString &name) const
    {
        const auto node = waitShown(name);
        if (!node) {
            return false;
        }
        QRect last = m_atspi->extents(*node);
        const QDeadlineTimer deadline(kStepBound);
        for (;;) {
            QTest::qWait(kFewFrames);
            const QRect now = m_atspi->extents(*node);
            if (!now.isEmpty() && now == last) {
                break;
            }
            if (deadline.hasExpired()) {
                qWarning() << "never at rest:" << name << now;
                return false;
            }
            last = now;
        }
        return m_atspi->click(*node);
    }

    // Whether a connection to the product's local proxy address is refused: nothing listens there.
    static bool proxyRefused()
    {
        QTcpSocket socket;
        socket.setProxy(QNetworkProxy::NoProxy);
        socket.connectToHost(proxyHost(), proxyPort());
        const bool settled = QTest::qWaitFor(
            [&] {
                return socket.state() == QAbstractSocket::ConnectedState
                    || socket.error() != QAbstractSocket::UnknownSocketError;
            },
            kStepBound);
        return settled && socket.error() == QAbstractSocket::ConnectionRefusedError;
    }

    // Sends `payload` through the local proxy (SOCKS5) to `echo` and gives back what returned.
    static QByteArray throughProxy(EchoServer &echo, const QByteArray &payload)
    {
        QTcpSocket socket;
        socket.setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, proxyHost().toString(), proxyPort()));
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), echo.serverPort());
        if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, kStepBound)) {
            qWarning() << "no connection through the proxy:" << socket.errorString();
            return {};
        }
        socket.write(payload);
        QByteArray received;
        const bool all = QTest::qWaitFor(
            [&] {
                received += socket.readAll();
                return received.size() >= payload.size();
            },
            kStepBound);
        if (!all) {
            qWarning() << "the echo did not come back whole:" << received << socket.errorString();
        }
        return received;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariable("QUORVI_PRIVATE_NETWORK") != u"1") {
            QSKIP("Runs only in a network namespace of its own (ctest runs it through private-network): "
                  "the client listens on its fixed local proxy address.");
        }
        QVERIFY(m_home.isValid());
        for (const char *folder : { "runtime", "config", "data", "state", "cache", "service" }) {
            QVERIFY(QDir(m_home.path()).mkpath(QLatin1String(folder)));
        }
        QFile::setPermissions(m_home.filePath(u"runtime"_qs),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        m_locale
            = std::make_unique<LocaleProvider>(m_preferences, [] { return QStringList { u"en-US"_qs }; });
        QVERIFY(proxyRefused()); // nothing of the client's yet

        // A display of its own: the first free number, which the server prints once it accepts.
        // It is not reset when its last client leaves (the accessibility bus's launcher comes and
        // goes while the client connects, and a connection during a reset is refused).
        m_display.start(u"Xvfb"_qs,
                        { u"-displayfd"_qs, u"1"_qs, u"-noreset"_qs, u"-nolisten"_qs, u"tcp"_qs,
                          u"-screen"_qs, u"0"_qs, u"1280x900x24"_qs });
        const QString display = firstLine(m_display, kStartBound);
        QVERIFY2(!display.isEmpty(), m_display.readAllStandardError().constData());

        // The development account service on a port it picks, with a database of its own.
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.start(bin(u"quorvi-account-service"_qs),
                        { u"--port"_qs, u"0"_qs, u"--db"_qs, m_home.filePath(u"service/accounts.db"_qs) });
        const QString listening = firstLine(m_service, kStartBound);
        QVERIFY2(listening.startsWith(u"listening on "), qPrintable(listening));
        m_baseUrl = listening.mid(int(qstrlen("listening on ")));

        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.remove(u"LC_ALL"_qs);
        m_environment.remove(u"QT_MESSAGE_PATTERN"_qs);
        const std::pair<const char *, QString> settings[] = {
            { "DISPLAY", u':' + display },
            { "QT_QPA_PLATFORM", u"xcb"_qs },
            // What a screen reader being on makes Qt do: serve the accessibility tree.
            { "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", u"1"_qs },
            { "XDG_RUNTIME_DIR", m_home.filePath(u"runtime"_qs) },
            { "XDG_CONFIG_HOME", m_home.filePath(u"config"_qs) },
            { "XDG_DATA_HOME", m_home.filePath(u"data"_qs) },
            { "XDG_STATE_HOME", m_home.filePath(u"state"_qs) },
            { "XDG_CACHE_HOME", m_home.filePath(u"cache"_qs) },
            { "LANG", u"en_US.UTF-8"_qs },
            { "LANGUAGE", u"en"_qs },
        };
        for (const auto &[name, value] : settings) {
            m_environment.insert(QLatin1String(name), value);
        }

        QCOMPARE(command(u"--status"_qs).exitCode, int(desktop::ExitNotRunning));

        // The session's services started from now on (the accessibility bus and its registry, which
        // makes the clicks) work on this display.
        qDBusRegisterMetaType<QMap<QString, QString>>();
        // Plain messages rather than QDBusInterface, whose introspected meta-objects Qt 6.4 never frees.
        QDBusMessage update
            = QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_qs, u"/org/freedesktop/DBus"_qs,
                                             u"org.freedesktop.DBus"_qs, u"UpdateActivationEnvironment"_qs);
        update << QVariant::fromValue(QMap<QString, QString> { { u"DISPLAY"_qs, u':' + display } });
        const QDBusReply<void> updated = QDBusConnection::sessionBus().call(update);
        QVERIFY2(updated.isValid(), qPrintable(updated.error().message()));

        // The accessibility bus is up before the client starts, as in a desktop session with
        // assistive technology on (Qt joins a bus that is there; it does not start one).
        m_atspi = std::make_unique<atspi::Client>();
        QVERIFY(m_atspi->connected());

        m_client.setProcessEnvironment(m_environment);
        m_client.setProcessChannelMode(QProcess::MergedChannels);
        m_client.start(bin(u"Quorvi"_qs), { u"--api-base-url"_qs, m_baseUrl });
        QVERIFY(m_client.waitForStarted(kStartBound));
        const bool joined = QTest::qWaitFor(
            [&] { return (m_app = m_atspi->application(u"Quorvi"_qs)).has_value(); }, kStartBound);
        QVERIFY2(joined, m_client.readAll().constData());
    }

    void cleanup()
    {
        if (QTest::currentTestFailed()) {
            qInfo().noquote() << "the client's output:\n" << m_client.readAll();
        }
    }

    void cleanupTestCase()
    {
        stop(m_client);
        stop(m_service);
        stop(m_display);
    }

    // A new user signs up with an account number and passphrase (the way that needs nothing typed),
    // connects from the command line, sees it in the window and on the wire, and disconnects again.
    void signUpConnectDisconnect()
    {
        EchoServer echo;
        QVERIFY(echo.listen(QHostAddress::LocalHost, 0));

        const Run before = command(u"--status"_qs);
        QCOMPARE(before.exitCode, int(desktop::ExitOk));
        QCOMPARE(before.out, u"disconnected\n"_qs); // signed out: no server either

        QVERIFY(click(qtTrId("tabSignUp")));
        QVERIFY(click(qtTrId("loginPassphrase")));
        QVERIFY(click(qtTrId("passphraseGenerate")));
        // The credentials are shown once; going on needs the user's word that they are kept.
        QVERIFY(waitShown(qtTrId("passphraseSavedCheck")));
        QVERIFY(click(qtTrId("passphraseSavedCheck")));
        QVERIFY(click(qtTrId("passphraseContinue")));
        // The main screen with the account's server chosen: the power button offers to connect.
        QVERIFY(waitShown(qtTrId("a11yConnect")));
        QVERIFY(proxyRefused());

        const Run connected = command(u"--connect"_qs);
        QCOMPARE(connected.exitCode, int(desktop::ExitOk));
        const QStringList lines = connected.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), u"connected"_qs);
        QVERIFY2(lines.size() == 2 && !lines.at(1).isEmpty(), qPrintable(connected.out)); // the server
        QCOMPARE(command(u"--status"_qs).out, connected.out);
        // The window shows the tunnel the command started.
        QVERIFY(waitShown(qtTrId("disconnect")));
        QVERIFY(waitShown(qtTrId("connected")));
        // A real tunnel: a connection through the engine's local proxy reaches the echo server.
        const QByteArray payload
            = QByteArrayLiteral("through the tunnel ") + QByteArray::number(echo.serverPort());
        QCOMPARE(throughProxy(echo, payload), payload);

        const Run disconnected = command(u"--disconnect"_qs);
        QCOMPARE(disconnected.exitCode, int(desktop::ExitOk));
        QCOMPARE(disconnected.out, u"disconnected\n"_qs + lines.at(1) + u'\n');
        QCOMPARE(command(u"--status"_qs).out, disconnected.out);
        QVERIFY(waitShown(qtTrId("a11yConnect")));
        QVERIFY(waitShown(qtTrId("notConnected")));
        QVERIFY(proxyRefused()); // the tunnel is gone, its proxy with it
    }
};

QTEST_GUILESS_MAIN(TestRealExecutable)
#include "tst_real_executable.moc"
