/*
 * Runs a real InstanceServer and its blocking client against each other over a local socket in a
 * temporary folder, after table tests of the request and reply parsers. The server needs the event
 * loop of the test's own thread, so client calls go to a worker thread through whileServing while
 * the test thread keeps serving. What the handler installed by makeServer receives is gathered in
 * m_handled, and tests compare both the client's answer and that list, so a refusal also has to
 * leave the list empty. Ownership, folder modes and the race between two starting processes are
 * checked on the real file system.
 */
#include "desktop/instance_channel.h"
#include "desktop/instance_protocol.h"
#include "platform/local_peer.h"
#include "support/log_capture.h"

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <array>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvi;
using namespace quorvi::desktop;
using namespace std::chrono_literals;
using instance::Command;
using instance::Refusal;

// Data rows store this type in a column and QFETCH takes it out again, which goes through Qt's
// metatype system. The declaration has to stand at global scope and before the first use of the
// type as a column.
Q_DECLARE_METATYPE(std::optional<instance::Request>)

namespace {

// Waits for a blocking client call on a worker while this thread serves it.
template <typename F> auto whileServing(F call)
{
    // Optional because the worker fills it in later; this way the result type needs no default
    // constructor.
    std::optional<decltype(call())> result;
    // The lambda holds references to call and result, both on this stack frame, so the function
    // must not return before the thread has ended.
    std::unique_ptr<QThread> worker(QThread::create([&] { result = call(); }));
    worker->start();
    (void)QTest::qWaitFor([&] { return worker->isFinished(); }, 15000);
    // Joins the thread before result is read, which makes the worker's write visible here and
    // keeps the references valid. No events run during this wait, so a call that outlasts the 15
    // seconds above is no longer served and has to end by its own time-out.
    worker->wait();
    return *result;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, and init runs again before each row.
class TestInstanceChannel : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Requests that got as far as the handler, in order of arrival. Cleared in init, so a count
    // covers the current test alone.
    QList<instance::Request> m_handled;

    // Also called from the worker inside whileServing; that works because m_dir is only replaced
    // in init, when no worker is running.
    QString socketPath() const { return m_dir->filePath(QStringLiteral("instance")); }

    // Returns null when listening fails, so callers check the pointer before going on. Options are
    // passed in for tests that need another time-out or another answer about who the peer is.
    std::unique_ptr<InstanceServer> makeServer(InstanceServer::Options options = {})
    {
        auto server = std::make_unique<InstanceServer>(options);
        // Set before listen, so that no connection can arrive while there is no handler. The reply
        // is the same for each command: the tests look at what is passed on and what comes back,
        // not at what a command does.
        server->setHandler([this](instance::Request request) -> QCoro::Task<instance::Reply> {
            m_handled.append(request);
            co_return instance::Reply {
                true, QStringLiteral("connected"), QStringLiteral("de1.example.net"), {}
            };
        });
        if (!server->listen(socketPath())) {
            return nullptr;
        }
        return server;
    }

private Q_SLOTS:
    // The new folder replaces the one before, which is deleted with its contents, so no socket
    // file carries over from one test to the next.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_handled.clear();
    }

    // What comes over the channel is read like outside input: one object, known keys, bounded.
    void parseRequest_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<std::optional<instance::Request>>("request");
        QTest::addColumn<Refusal>("refusal");
        using R = instance::Request;
        // Wraps an expected request in the optional type of the column, so that accepted and
        // refused rows stream the same type.
        const auto ok = [](R request) { return std::optional<R>(request); };
        const std::optional<R> none;
        // The part before the padding is 27 characters, so the link is kMaxLink + 27 long and is
        // over the limit whatever that limit is.
        const QByteArray longLink = "quorvi://u:k@h.example?sni=" + QByteArray(instance::kMaxLink, 'a');

        // This line ends in a line break and the later accepted ones do not; the parser has to
        // take both forms.
        QTest::newRow("show") << QByteArray("{\"command\":\"show\"}"
                                            "\n")
                              << ok({ Command::Show, {} }) << Refusal::None;
        QTest::newRow("show with a link")
            << QByteArray("{\"command\":\"show\",\"link\":\"quorvi://u:k@vpn.example:443?sni=a.example\"}")
            << ok({ Command::Show, QStringLiteral("quorvi://u:k@vpn.example:443?sni=a.example") })
            << Refusal::None;
        QTest::newRow("status") << QByteArray("{\"command\":\"status\"}") << ok({ Command::Status, {} })
                                << Refusal::None;
        QTest::newRow("connect") << QByteArray("{\"command\":\"connect\"}") << ok({ Command::Connect, {} })
                                 << Refusal::None;
        QTest::newRow("disconnect") << QByteArray("{\"command\":\"disconnect\"}")
                                    << ok({ Command::Disconnect, {} }) << Refusal::None;
        QTest::newRow("not JSON") << QByteArray("show\n") << none << Refusal::NotJson;
        QTest::newRow("an array") << QByteArray("[\"show\"]") << none << Refusal::NotJson;
        // Each half would be valid alone. Taking the first and dropping the rest would hide the
        // second command, so the whole line is refused.
        QTest::newRow("two objects") << QByteArray("{\"command\":\"show\"}{\"command\":\"connect\"}") << none
                                     << Refusal::NotJson;
        QTest::newRow("unknown key") << QByteArray("{\"command\":\"status\",\"as\":\"root\"}") << none
                                     << Refusal::UnknownKey;
        // A parser that stores keys in a map keeps one of the two values and loses the fact that
        // there were two, so the repetition has to be noticed separately from the lookup of the
        // command.
        QTest::newRow("command twice") << QByteArray("{\"command\":\"status\",\"command\":\"connect\"}")
                                       << none << Refusal::DuplicateKey;
        QTest::newRow("the same command twice")
            << QByteArray("{\"command\":\"status\",\"command\":\"status\"}") << none << Refusal::DuplicateKey;
        QTest::newRow("command twice, once escaped")
            << QByteArray("{\"command\":\"show\",\"comm\\u0061nd\":\"connect\"}") << none
            << Refusal::DuplicateKey;
        QTest::newRow("link twice") << QByteArray(
            "{\"command\":\"show\",\"link\":\"quorvi://a:b@h\",\"link\":\"quorvi://c:d@e\"}")
                                    << none << Refusal::DuplicateKey;
        // The link is also of the wrong type here, which alone gives BadLink (see "link not a
        // text"). The expected DuplicateKey fixes the order: repeated keys are reported first, at
        // any depth.
        QTest::newRow("duplicate inside a nested value")
            << QByteArray("{\"command\":\"show\",\"link\":{\"a\":1,\"a\":2}}") << none
            << Refusal::DuplicateKey;
        // Guards against a duplicate check that searches the line for the word instead of
        // following the JSON structure.
        QTest::newRow("a value that reads like a key")
            << QByteArray("{\"command\":\"show\",\"link\":\"quorvi://u:command@h\"}")
            << ok({ Command::Show, QStringLiteral("quorvi://u:command@h") }) << Refusal::None;
        // URL schemes are case-insensitive, so this one is accepted, and the link is passed on as
        // written. Command names, in contrast, must match exactly, as "command in capitals" shows.
        QTest::newRow("link in capitals")
            << QByteArray("{\"command\":\"show\",\"link\":\"QUORVI://u:k@h\"}")
            << ok({ Command::Show, QStringLiteral("QUORVI://u:k@h") }) << Refusal::None;
        QTest::newRow("no command") << QByteArray("{\"link\":\"quorvi://u:k@h\"}") << none
                                    << Refusal::UnknownCommand;
        QTest::newRow("command not a text")
            << QByteArray("{\"command\":1}") << none << Refusal::UnknownCommand;
        QTest::newRow("unknown command")
            << QByteArray("{\"command\":\"quit\"}") << none << Refusal::UnknownCommand;
        QTest::newRow("command in capitals")
            << QByteArray("{\"command\":\"CONNECT\"}") << none << Refusal::UnknownCommand;
        // The link itself is well formed; it is refused because only "show" is expected to carry
        // one.
        QTest::newRow("link with another command")
            << QByteArray("{\"command\":\"connect\",\"link\":\"quorvi://u:k@h\"}") << none
            << Refusal::BadLink;
        QTest::newRow("link of another scheme")
            << QByteArray("{\"command\":\"show\",\"link\":\"https://evil.example/\"}") << none
            << Refusal::BadLink;
        QTest::newRow("file link") << QByteArray("{\"command\":\"show\",\"link\":\"file:///etc/passwd\"}")
                                   << none << Refusal::BadLink;
        QTest::newRow("link not a text")
            << QByteArray("{\"command\":\"show\",\"link\":{\"a\":1}}") << none << Refusal::BadLink;
        QTest::newRow("empty link") << QByteArray("{\"command\":\"show\",\"link\":\"\"}") << none
                                    << Refusal::BadLink;
        // The escaped break decodes to a real one, and what follows it would read as a second
        // request if the link were ever written out unescaped into a line-based stream.
        QTest::newRow("link with a line break") << QByteArray(
            "{\"command\":\"show\",\"link\":\"quorvi://u:k@h\\n{\\\"command\\\":\\\"connect\\\"}\"}")
                                                << none << Refusal::BadLink;
        // The whole line is kMaxLink + 55 bytes: 28 around the link and 27 before its padding. It
        // must still fit within kMaxLine, or the row would give TooLong instead of BadLink; keep
        // this in mind when changing either limit.
        QTest::newRow("link too long")
            << QByteArray("{\"command\":\"show\",\"link\":\"" + longLink + "\"}") << none << Refusal::BadLink;
        // The key "pad" is unknown as well, so the expected TooLong shows that length is judged
        // before content.
        QTest::newRow("line too long")
            << QByteArray("{\"command\":\"status\",\"pad\":\"" + QByteArray(instance::kMaxLine, ' ') + "\"}")
            << none << Refusal::TooLong;
    }

    void parseRequest()
    {
        QFETCH(QByteArray, line);
        QFETCH(std::optional<instance::Request>, request);
        QFETCH(Refusal, refusal);
        const instance::Parsed parsed = instance::parseRequest(line);
        // Compared before the request, so that a failing row shows the reason the parser gave.
        QCOMPARE(parsed.refusal, refusal);
        // For refused rows this demands an empty optional: a refusal never comes with a partly
        // read request that a caller could act on.
        QCOMPARE(parsed.request, request);
        // What is sent is what is read back.
        if (request) {
            QCOMPARE(instance::parseRequest(instance::encodeRequest(*request)).request, request);
        }
    }

    // Only "ok" is required. The other fields may be absent, but one that is present with the
    // wrong type makes the whole reply invalid.
    void parseReply_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("valid");
        QTest::newRow("full") << QByteArray(
            "{\"ok\":false,\"state\":\"error\",\"location\":\"h\",\"error\":\"start_timeout\"}")
                              << true;
        QTest::newRow("ok only") << QByteArray("{\"ok\":true}") << true;
        QTest::newRow("ok not a boolean") << QByteArray("{\"ok\":\"yes\"}") << false;
        QTest::newRow("state not a text") << QByteArray("{\"ok\":true,\"state\":3}") << false;
        QTest::newRow("garbage") << QByteArray("connected") << false;
    }

    void parseReply()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, valid);
        QCOMPARE(instance::parseReply(line).has_value(), valid);
    }

    void requestAndReply()
    {
        auto server = makeServer();
        QVERIFY(server);
        const InstanceAnswer answer = whileServing([&] {
            return sendInstanceRequest(socketPath(), { Command::Connect, {} }, 5s);
        });
        QCOMPARE(answer.failure, InstanceAnswer::Failure::None);
        QCOMPARE(
            answer.reply,
            (instance::Reply { true, QStringLiteral("connected"), QStringLiteral("de1.example.net"), {} }));
        // Compares the whole list, so a request delivered twice fails as well as one that is lost.
        QCOMPARE(m_handled, (QList<instance::Request> { { Command::Connect, {} } }));
    }

    // A refused request is answered with the reason and never reaches the client's handler.
    void refusedRequestIsAnsweredNotHandled()
    {
        auto server = makeServer();
        QVERIFY(server);
        // A bare socket instead of sendInstanceRequest, so that exactly this text reaches the
        // server, without passing through the client's own encoding.
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        // Succeeds although the server shares this thread and is not running its loop: the system
        // completes the connection as soon as the socket is listening. The server picks it up in
        // the qWaitFor below.
        QVERIFY(socket.waitForConnected(1000));
        socket.write("{\"command\":\"show\",\"link\":\"https://evil.example/\"}"
                     "\n");
        QVERIFY(QTest::qWaitFor([&] { return socket.canReadLine(); }, 3000));
        QCOMPARE(instance::parseReply(socket.readLine())->error, QStringLiteral("bad_link"));
        QVERIFY(m_handled.isEmpty());
    }

    // A line past the limit is refused without waiting for its end; a silent client is dropped
    // after the read time-out and does not keep others from being served.
    void oversizedAndSilentClients()
    {
        InstanceServer::Options options;
        // Short, so that the silent client is dropped well within the 3 seconds waited for it
        // below.
        options.readTimeout = 300ms;
        auto server = makeServer(options);
        QVERIFY(server);

        QLocalSocket flood;
        flood.connectToServer(socketPath());
        QVERIFY(flood.waitForConnected(1000));
        // There is no line break in these bytes, so a server that waited for a complete line would
        // give no answer until the time-out.
        flood.write(QByteArray(instance::kMaxLine + 100, 'x'));
        // Also stops when the connection closes, since the answer may be followed at once by a
        // close; the line can still be read from the buffer then.
        QVERIFY(QTest::qWaitFor(
            [&] { return flood.canReadLine() || flood.state() != QLocalSocket::ConnectedState; }, 3000));
        QCOMPARE(instance::parseReply(flood.readLine())->error, QStringLiteral("too_long"));

        // Connects and writes nothing. It is left open on purpose while the status request below
        // is served.
        QLocalSocket silent;
        silent.connectToServer(socketPath());
        QVERIFY(silent.waitForConnected(1000));
        const InstanceAnswer answer = whileServing([&] {
            return sendInstanceRequest(socketPath(), { Command::Status, {} }, 5s);
        });
        QCOMPARE(answer.failure, InstanceAnswer::Failure::None);
        QVERIFY(QTest::qWaitFor([&] { return silent.state() == QLocalSocket::UnconnectedState; }, 3000));
        // Just the status request: neither the flood nor the silent connection may count as one.
        QCOMPARE(m_handled.size(), 1);
    }

    // A same-user process that holds a dozen idle connections (more than are served at a time)
    // keeps no request out: each new connection takes the place of the oldest idle one. And the
    // log gets one line of each kind, not one per connection.
    void idleConnectionsKeepNoRequestOut()
    {
        InstanceServer::Options options;
        options.readTimeout = 30s; // the idle connections would stay for longer than the test
        auto server = makeServer(options);
        QVERIFY(server);
        // Created after the server, so that only lines written from here on are counted.
        LogCapture capture;
        std::vector<std::unique_ptr<QLocalSocket>> idle;
        // With the three requests below, fifteen connections reach the server in all.
        for (int i = 0; i < 12; ++i) {
            idle.push_back(std::make_unique<QLocalSocket>());
            idle.back()->connectToServer(socketPath());
            QVERIFY(idle.back()->waitForConnected(1000));
        }
        QTest::qWait(100); // the server takes them in
        for (int i = 0; i < 3; ++i) {
            const InstanceAnswer answer = whileServing([&] {
                return sendInstanceRequest(socketPath(), { Command::Status, {} }, 5s);
            });
            QCOMPARE(answer.failure, InstanceAnswer::Failure::None);
            QCOMPARE(answer.reply.state, QStringLiteral("connected"));
        }
        QCOMPARE(m_handled.size(), 3);
        // The oldest were closed for the newer ones; the newest are still held open.
        QVERIFY(
            QTest::qWaitFor([&] { return idle.front()->state() == QLocalSocket::UnconnectedState; }, 3000));
        // Room is made one connection at a time. A server that dropped all idle connections at
        // once would pass the check above and fail here.
        QCOMPARE(idle.back()->state(), QLocalSocket::ConnectedState);
        const QStringList lines = capture.startingWith(QStringLiteral("[instance_channel] "));
        // A line per closed connection would go past two at once; the bound keeps a process that
        // connects in a loop from filling the log.
        QVERIFY2(lines.size() <= 2, qPrintable(lines.join(u'\n')));
    }

    // The socket is this user's alone, in a folder only this user can enter.
    void socketIsTheUsersAlone()
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->path()));
        // Mode 0700, set explicitly because the channel is only placed in a folder closed to
        // others; folderOpenToOthersIsNotUsed covers the opposite case.
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString name = instanceChannelName();
        // The test does not create the "quorvi" folder itself, so the stat calls below also show
        // that the code under test made it.
        QCOMPARE(name, m_dir->filePath(QStringLiteral("quorvi/instance")));
        InstanceServer server;
        QVERIFY(server.listen(name));
        struct stat folder
        {
        };
        struct stat socketInfo
        {
        };
        QCOMPARE(::stat(QFile::encodeName(m_dir->filePath(QStringLiteral("quorvi"))).constData(), &folder),
                 0);
        // Asks the server for the path it is bound to instead of building it again from the name.
        QCOMPARE(::stat(QFile::encodeName(server.fullServerName()).constData(), &socketInfo), 0);
        QVERIFY(S_ISSOCK(socketInfo.st_mode));
        QCOMPARE(socketInfo.st_uid, ::geteuid());
        // The mask 077 keeps the permission bits of group and others. A mode of 0700 leaves 0,
        // while 0755 would leave 055 and fail.
        QCOMPARE(socketInfo.st_mode & 077, 0u);
        QCOMPARE(folder.st_uid, ::geteuid());
        QCOMPARE(folder.st_mode & 077, 0u);
        // A second server on the same channel is refused while the first answers.
        InstanceServer second;
        QVERIFY(!second.listen(name));
    }

    // A runtime folder that others may enter is not used for the channel.
    void folderOpenToOthersIsNotUsed()
    {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->path()));
        // The outer folder is closed to others, so the mode of the inner one alone decides the
        // outcome.
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("quorvi")));
        // The mode given to mkdir is reduced by the umask; chmod sets all of 0777 regardless of
        // it.
        QVERIFY(::chmod(QFile::encodeName(m_dir->filePath(QStringLiteral("quorvi"))).constData(), 0777) == 0);
        // Checks only that the name lies outside this folder, not which fallback is chosen.
        QVERIFY(!instanceChannelName().startsWith(m_dir->path()));
    }

    // Another user's connection is closed before anything of it is read or handled.
    void anotherUsersConnectionIsRefused()
    {
        InstanceServer::Options options;
        // Reports user 4242 for each connection, so the check can be tested without a second
        // account on the machine.
        options.peerUser = [](qintptr) { return QStringLiteral("4242"); };
        auto server = makeServer(options);
        QVERIFY(server);
        // Has to exist before the request is sent, since a spy records only signals emitted after
        // its creation.
        QSignalSpy refused(server.get(), &InstanceServer::peerRefused);
        const InstanceAnswer answer = whileServing([&] {
            return sendInstanceRequest(socketPath(), { Command::Disconnect, {} }, 3s);
        });
        // The client gets connected and then sees the connection close. Unlike a malformed
        // request, a foreign user is given no reason.
        QCOMPARE(answer.failure, InstanceAnswer::Failure::NoAnswer);
        QCOMPARE(refused.size(), 1);
        QVERIFY(m_handled.isEmpty());
    }

    // And the other way round: a socket that is not this user's gets nothing (a link holds a key).
    void socketOfAnotherUserGetsNothing()
    {
        auto server = makeServer();
        QVERIFY(server);
        const InstanceAnswer answer = whileServing([&] {
            // The last argument is the client's own lookup of who is at the other end. It reports
            // another user, so the call has to stop before the link is written.
            return sendInstanceRequest(socketPath(), { Command::Show, QStringLiteral("quorvi://u:secret@h") },
                                       3s, [](qintptr) { return QStringLiteral("4242"); });
        });
        QCOMPARE(answer.failure, InstanceAnswer::Failure::NotOurs);
        // Runs the server a little longer: had anything been sent, it would reach the handler now
        // and the check below would catch it.
        QTest::qWait(50);
        QVERIFY(m_handled.isEmpty());
    }

    // Two starts let go at the same moment: exactly one becomes the running client and the other
    // hands its request to it, every time. Real processes, so that the claim is raced the way two
    // clicks race it.
    void twoStartsAtOnceLeaveOne()
    {
        const QString claimer
            = QCoreApplication::applicationDirPath() + QStringLiteral("/quorvi_instance_claimer");
        // A race shows itself only in some runs, so it is repeated, each time in a fresh folder
        // without a socket from the trial before.
        for (int trial = 0; trial < 50; ++trial) {
            QTemporaryDir folder;
            QVERIFY(folder.isValid());
            const QString channel = folder.filePath(QStringLiteral("instance"));
            std::array<QProcess, 2> starts;
            // Both processes are up before either is told to go; otherwise the first would have
            // claimed the channel while the second was still loading.
            for (QProcess &start : starts) {
                start.start(claimer, { channel });
                QVERIFY(start.waitForStarted(5000));
            }
            // write only queues the text in each QProcess. The loop after it flushes both, so the
            // two signals leave as close together as possible.
            for (QProcess &start : starts) {
                start.write("go\n");
            }
            for (QProcess &start : starts) {
                start.waitForBytesWritten(1000);
            }
            // The one that hands over ends; the running one stays until its input closes.
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             return starts[0].state() == QProcess::NotRunning
                                 || starts[1].state() == QProcess::NotRunning;
                         },
                         10000),
                     qPrintable(QStringLiteral("trial %1: both kept running").arg(trial)));
            // If index 0 has ended then 1 is the running one, and the reverse. Had both ended,
            // waitForFinished below would return false for a process that is already gone, so that
            // case fails too.
            const int ended = starts[0].state() == QProcess::NotRunning ? 0 : 1;
            QProcess &running = starts[1 - ended];
            QVERIFY(QTest::qWaitFor([&] { return running.canReadLine(); }, 5000));
            const QByteArray runningSays = running.readLine().trimmed();
            const QByteArray endedSays = starts[ended].readAllStandardOutput().trimmed();
            // End of input is what makes the running process quit, so this has to come before
            // waitForFinished.
            running.closeWriteChannel();
            QVERIFY(running.waitForFinished(5000));
            QCOMPARE(runningSays, QByteArray("primary"));
            QCOMPARE(endedSays, QByteArray("handed-over 0"));
        }
    }

    // A socket left by a client that crashed is taken over; with nobody there a request says so.
    void staleSocketAndNoServer()
    {
        // Called directly, without whileServing, because there is no server in this process that
        // would need the event loop.
        QCOMPARE(sendInstanceRequest(socketPath(), { Command::Status, {} }, 1s).failure,
                 InstanceAnswer::Failure::NoServer);
        {
            // An ordinary empty file is enough to occupy the name: binding a local socket to a
            // path that exists fails, so listen has to clear it first. The inner block closes the
            // file before that.
            QFile stale(socketPath());
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        auto server = makeServer();
        QVERIFY(server);
    }
};

// The tests need an event loop and the application's folder, but no display, so a QCoreApplication
// is enough.
QTEST_GUILESS_MAIN(TestInstanceChannel)
#include "tst_instance_channel.moc"
