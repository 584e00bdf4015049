#include "core/async.h"
#include "core/errors.h"
#include "support/log_capture.h"
#include "tunnel/connectivity_monitor.h"

#include <QFile>
#include <QHostInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <net/if.h>
#include <optional>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace quorvi;
using namespace std::chrono_literals;

namespace {

// The name the tests look up; only the hosts file of the test's own knows it.
const QString kProbeName = QStringLiteral("monitor-probe.quorvi.test");
const QByteArray kHostsWithProbe = "127.0.0.1 localhost\n127.0.0.2 monitor-probe.quorvi.test\n";
const QByteArray kHostsWithoutProbe = "127.0.0.1 localhost\n";

bool writeProcFile(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return written;
}

// Puts the process into a mount namespace and a network namespace of its own, before any thread
// exists: files bound over the system's hosts file stay inside the test, and with no interface but
// a loopback that is down no lookup can reach a name server. As root that is all; otherwise a user
// namespace in which this user is root. Empty on success, otherwise why not.
QString enterPrivateNamespaces()
{
    if (::unshare(CLONE_NEWNS | CLONE_NEWNET) != 0) {
        const int asRoot = errno;
        const QByteArray uid = QByteArray::number(::geteuid());
        const QByteArray gid = QByteArray::number(::getegid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0) {
            return QStringLiteral("no namespaces of its own (%1; with a user namespace: %2)")
                .arg(QString::fromLocal8Bit(std::strerror(asRoot)),
                     QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (!writeProcFile("/proc/self/setgroups", "deny")
            || !writeProcFile("/proc/self/uid_map", "0 " + uid + " 1")
            || !writeProcFile("/proc/self/gid_map", "0 " + gid + " 1")) {
            return QStringLiteral("no user mapping in the user namespace: %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    // Nothing mounted here may reach the system's mounts.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return QStringLiteral("mounts not private: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    return {};
}

QString &namespaceProblem()
{
    static QString problem = QStringLiteral("the namespaces were never entered");
    return problem;
}

QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Counts the lookups of a resolver and those that have ended.
struct LookupCount
{
    int started = 0;
    int ended = 0;
    bool idle() const { return started == ended; }
};

QCoro::Task<bool> counted(std::shared_ptr<LookupCount> count, QCoro::Task<bool> lookup)
{
    auto end = qScopeGuard([count] { ++count->ended; });
    co_return co_await std::move(lookup);
}

// Keeps the answer of `lookup` in `answer` (which outlives the test function if need be).
QCoro::Task<> keep(std::shared_ptr<std::optional<bool>> answer, QCoro::Task<bool> lookup)
{
    *answer = co_await std::move(lookup);
}

ConnectivityMonitor::Resolver counting(std::shared_ptr<LookupCount> count,
                                       ConnectivityMonitor::Resolver resolver)
{
    return [count, resolver] {
        ++count->started;
        return counted(count, resolver());
    };
}

// Brings up the loopback interface of the test's network namespace (a new one starts with it down).
bool loopbackUp()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    ifreq request {};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    if (up) {
        request.ifr_flags = short(request.ifr_flags | IFF_UP);
        up = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    ::close(fd);
    return up;
}

// The name server's reply to a DNS question: the address 127.0.0.2 for an IPv4 question, no
// address (and no error) for any other. Empty when `query` is no question.
QByteArray dnsReply(const QByteArray &query)
{
    qsizetype end = 12;
    while (end < query.size() && query.at(end) != 0) {
        end += 1 + quint8(query.at(end));
    }
    end += 1 + 4;
    if (query.size() < end) {
        return {};
    }
    const bool ipv4 = query.at(end - 4) == 0 && query.at(end - 3) == 1;
    QByteArray reply = query.left(end);
    reply[2] = char(0x81); // an answer to a recursive question
    reply[3] = char(0x80); // recursion available, no error
    reply[6] = 0;
    reply[7] = char(ipv4 ? 1 : 0); // answers
    std::fill(reply.begin() + 8, reply.begin() + 12, 0);
    if (ipv4) {
        // The question's name, A, IN, a minute, four bytes: 127.0.0.2.
        reply.append(QByteArray::fromHex("c00c"
                                         "0001"
                                         "0001"
                                         "0000003c"
                                         "0004"
                                         "7f000002"));
    }
    return reply;
}

} // namespace

// The network-loss monitor: its production lookup against the system resolver, whose answer the
// test changes by binding a hosts file of its own over the system's (in namespaces of its own),
// and its rules for announcing a lost and a recovered network.
class TestConnectivityMonitor : public QObject
{
    Q_OBJECT

public:
    // Before the application object and its threads.
    static void initMain() { namespaceProblem() = enterPrivateNamespaces(); }

private:
    QTemporaryDir m_dir;
    QString m_hosts;
    QString m_switch;

    // In place, so that the file bound over the system's changes with it.
    bool writeHosts(const QByteArray &text)
    {
        QFile file(m_hosts);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
    }

    bool writeSwitch(const QByteArray &text)
    {
        QFile file(m_switch);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
    }

    // Whether Qt's own lookup finds the name.
    bool qtFinds(const QString &name)
    {
        auto found = std::make_shared<std::optional<bool>>();
        QHostInfo::lookupHost(name, this, [found](const QHostInfo &info) {
            *found = info.error() == QHostInfo::NoError && !info.addresses().isEmpty();
        });
        return QTest::qWaitFor([&] { return found->has_value(); }) && **found;
    }

    // Ends with no lookup of `count` under way, so that nothing outlives the test.
    static void waitIdle(const std::shared_ptr<LookupCount> &count)
    {
        QVERIFY(QTest::qWaitFor([&] { return count->idle(); }));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!namespaceProblem().isEmpty()) {
            QSKIP(qPrintable(QStringLiteral("this test binds its own hosts file over the system's inside a "
                                            "mount and a network namespace of its own (as root, or "
                                            "through a user namespace), and gets none here: ")
                             + namespaceProblem()));
        }
        QVERIFY(m_dir.isValid());
        m_hosts = m_dir.filePath(QStringLiteral("hosts"));
        QVERIFY(writeHosts(kHostsWithProbe));
        // Names come from the hosts file alone, and a name server is asked only on loopback.
        m_switch = m_dir.filePath(QStringLiteral("nsswitch.conf"));
        QVERIFY(writeSwitch("hosts: files\n"));
        const QString resolvConf = m_dir.filePath(QStringLiteral("resolv.conf"));
        QFile resolvFile(resolvConf);
        // The longest time-out the resolver takes, so that a held question never ends by itself.
        QVERIFY(resolvFile.open(QIODevice::WriteOnly)
                && resolvFile.write("nameserver 127.0.0.1\noptions timeout:30 attempts:1\n") > 0);
        resolvFile.close();
        const std::pair<QString, const char *> binds[] = { { m_hosts, "/etc/hosts" },
                                                           { m_switch, "/etc/nsswitch.conf" },
                                                           { resolvConf, "/etc/resolv.conf" } };
        for (const auto &[source, target] : binds) {
            QVERIFY2(::mount(QFile::encodeName(source).constData(), target, nullptr, MS_BIND, nullptr) == 0,
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(target), lastError())));
        }
        QVERIFY2(loopbackUp(), qPrintable(lastError()));
    }

    void init() { QVERIFY(writeHosts(kHostsWithProbe)); }

    void cleanupTestCase()
    {
        if (!namespaceProblem().isEmpty()) {
            return; // nothing was mounted, and these are the system's own
        }
        ::umount2("/etc/resolv.conf", MNT_DETACH);
        ::umount2("/etc/nsswitch.conf", MNT_DETACH);
        ::umount2("/etc/hosts", MNT_DETACH);
    }

    // Every lookup asks the system: a name taken out of the hosts file is gone at the next lookup
    // and back at the one after it is put back. Qt's lookup, which keeps answers for a minute, still
    // finds the name that is gone, so this is a change that a kept answer hides.
    void lookupAsksTheSystemEveryTime()
    {
        auto resolver = ConnectivityMonitor::systemResolver(kProbeName);
        QVERIFY(waitBlocking(resolver()));
        QVERIFY(qtFinds(kProbeName));

        QVERIFY(writeHosts(kHostsWithoutProbe));
        QVERIFY(!waitBlocking(resolver()));
        QVERIFY2(qtFinds(kProbeName), "Qt's lookup no longer keeps answers: this test shows nothing");
        QVERIFY(!waitBlocking(ConnectivityMonitor::systemResolver(kProbeName)()));

        QVERIFY(writeHosts(kHostsWithProbe));
        QVERIFY(waitBlocking(resolver()));
    }

    // The monitor with the production lookup: a network that goes between two lookups is announced
    // lost by the first lookup after it, which the timer starts within one period, so well within
    // two; the same for a network that comes back.
    void monitorNoticesLossAndRecoveryAtTheNextLookup()
    {
        auto count = std::make_shared<LookupCount>();
        ConnectivityMonitor monitor(40ms, counting(count, ConnectivityMonitor::systemResolver(kProbeName)));
        QSignalSpy lost(&monitor, &ConnectivityMonitor::lost);
        QSignalSpy recovered(&monitor, &ConnectivityMonitor::recovered);
        int endedAtLost = -1;
        int endedAtRecovered = -1;
        connect(&monitor, &ConnectivityMonitor::lost, &monitor, [&] { endedAtLost = count->ended; });
        connect(&monitor, &ConnectivityMonitor::recovered, &monitor,
                [&] { endedAtRecovered = count->ended; });
        monitor.start();

        QTRY_VERIFY(count->ended >= 2 && count->idle());
        QCOMPARE(lost.size(), 0);
        // Between two lookups (none under way): the next one must see it.
        QVERIFY(writeHosts(kHostsWithoutProbe));
        const int beforeLoss = count->ended;
        // A kept answer would hide the loss for a minute, far beyond this wait.
        QTRY_COMPARE(lost.size(), 1);
        QCOMPARE(endedAtLost, beforeLoss + 1);
        QVERIFY(monitor.networkLost());

        QTRY_VERIFY(count->ended >= beforeLoss + 3 && count->idle());
        QCOMPARE(lost.size(), 1);
        QCOMPARE(recovered.size(), 0);
        QVERIFY(writeHosts(kHostsWithProbe));
        const int beforeRecovery = count->ended;
        QTRY_COMPARE(recovered.size(), 1);
        QCOMPARE(endedAtRecovered, beforeRecovery + 1);
        QVERIFY(!monitor.networkLost());

        monitor.stop();
        waitIdle(count);
        QCOMPARE(lost.size(), 1);
        QCOMPARE(recovered.size(), 1);
    }

    // A lookup that the system resolver holds (here: a name server of the test's own that has not
    // answered yet) runs on a worker: the UI thread goes on with its events meanwhile (this server
    // itself answers on it), and the lookup's answer arrives once the server gives it.
    void heldLookupLeavesTheUiThreadFree()
    {
        // The resolver asks port 53 (its configuration has no other); the network namespace is the
        // test's own, so no other test or server can hold it.
        QUdpSocket server;
        QVERIFY2(server.bind(QHostAddress::LocalHost, 53), qPrintable(server.errorString()));
        // Names the hosts file lacks go to that server now.
        QVERIFY(writeSwitch("hosts: files dns\n"));
        auto restoreSwitch = qScopeGuard([this] { QVERIFY(writeSwitch("hosts: files\n")); });
        QVERIFY(writeHosts(kHostsWithoutProbe));

        auto answer = std::make_shared<std::optional<bool>>();
        auto running = keep(answer, ConnectivityMonitor::systemResolver(kProbeName)());
        // Had the lookup held the UI thread, the server could not have answered: it would have
        // ended, failed, after the resolver's time-out.
        QVERIFY2(!*answer, "the lookup held the UI thread");

        // Every question of the lookup (IPv4 and IPv6) reaches the server; none is answered yet.
        struct Question
        {
            QByteArray query;
            QHostAddress from;
            quint16 port = 0;
        };
        std::vector<Question> questions;
        int beats = 0;
        QTimer heartbeat;
        connect(&heartbeat, &QTimer::timeout, this, [&] { ++beats; });
        heartbeat.start(5);
        auto collect = [&] {
            while (server.hasPendingDatagrams()) {
                Question q;
                q.query.resize(qsizetype(server.pendingDatagramSize()));
                server.readDatagram(q.query.data(), q.query.size(), &q.from, &q.port);
                questions.push_back(q);
            }
            return questions.size() >= 2;
        };
        QTRY_VERIFY2(collect(), "the lookup never asked the system's name server");
        QTRY_VERIFY(beats >= 3);
        QVERIFY(!*answer);
        for (const Question &q : questions) {
            const QByteArray reply = dnsReply(q.query);
            QVERIFY(!reply.isEmpty());
            QCOMPARE(server.writeDatagram(reply, q.from, q.port), reply.size());
        }
        QTRY_VERIFY(answer->has_value());
        QCOMPARE(**answer, true);
    }

    // What the monitor announces for a run of lookup answers (true: resolved, false: failed, or an
    // exception), the last answer repeating: one `lost` per loss, one `recovered` per return, and
    // a lookup that throws is logged and changes nothing.
    void announcements_data()
    {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<int>("lost");
        QTest::addColumn<int>("recovered");
        QTest::addColumn<bool>("networkLost");
        QTest::newRow("resolves") << u"tt"_qs << 0 << 0 << false;
        QTest::newRow("fails once") << u"tf"_qs << 1 << 0 << true;
        QTest::newRow("fails again and again") << u"fff"_qs << 1 << 0 << true;
        QTest::newRow("fails, then resolves") << u"ft"_qs << 1 << 1 << false;
        QTest::newRow("lost twice") << u"ftf"_qs << 2 << 1 << true;
        QTest::newRow("throws") << u"x"_qs << 0 << 0 << false;
        QTest::newRow("throws while lost") << u"fxf"_qs << 1 << 0 << true;
        QTest::newRow("throws between loss and return") << u"fxt"_qs << 1 << 1 << false;
    }
    void announcements()
    {
        QFETCH(QString, answers);
        QFETCH(int, lost);
        QFETCH(int, recovered);
        QFETCH(bool, networkLost);
        auto count = std::make_shared<LookupCount>();
        ConnectivityMonitor monitor(5ms, counting(count, [answers, count]() -> QCoro::Task<bool> {
                                        const QChar answer = answers.at(
                                            std::min<qsizetype>(count->started - 1, answers.size() - 1));
                                        if (answer == u'x') {
                                            throw Error(u"resolver out of memory"_qs);
                                        }
                                        co_return answer == u't';
                                    }));
        QSignalSpy lostSpy(&monitor, &ConnectivityMonitor::lost);
        QSignalSpy recoveredSpy(&monitor, &ConnectivityMonitor::recovered);
        LogCapture log;
        monitor.start();
        QTRY_VERIFY(count->ended >= answers.size() + 2);
        monitor.stop();
        QCOMPARE(lostSpy.size(), lost);
        QCOMPARE(recoveredSpy.size(), recovered);
        QCOMPARE(monitor.networkLost(), networkLost);
        QCOMPARE(
            log.startingWith(u"[tunnel_provider] network check failed: resolver out of memory"_qs).isEmpty(),
            !answers.contains(u'x'));
    }

    // A restart (the next connect) counts the network as up: a success right after it announces
    // no recovery, which would start a second connect; a failure announces a new loss.
    void restartCountsTheNetworkAsUp()
    {
        bool resolves = false;
        auto count = std::make_shared<LookupCount>();
        ConnectivityMonitor monitor(
            5ms, counting(count, [&resolves]() -> QCoro::Task<bool> { co_return resolves; }));
        QSignalSpy lost(&monitor, &ConnectivityMonitor::lost);
        QSignalSpy recovered(&monitor, &ConnectivityMonitor::recovered);
        monitor.start();
        QTRY_COMPARE(lost.size(), 1);
        monitor.stop();
        resolves = true;
        monitor.start();
        QVERIFY(!monitor.networkLost());
        const int before = count->ended;
        QTRY_VERIFY(count->ended >= before + 3);
        QCOMPARE(recovered.size(), 0);
        resolves = false;
        QTRY_COMPARE(lost.size(), 2);
        monitor.stop();
    }
};

QTEST_MAIN(TestConnectivityMonitor)
#include "tst_connectivity_monitor.moc"
