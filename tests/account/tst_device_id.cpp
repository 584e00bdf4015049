/*
 * Checks how an installation gets its device identifier: a digest of the machine id where one can
 * be read, otherwise a random UUID kept in the secure store. The first tests feed machine ids
 * straight to the platform functions. The later ones give DeviceIdService a reader function and a
 * store, wait for get(), and look at the identity, its JSON and the number of writes. A second
 * service built over the same store stands for the next run of the application. The store must
 * outlive the services that use it, so each test declares it first.
 */
#include "account/device_id.h"
#include "core/async.h"
#include "core/errors.h"
#include "platform/machine_id.h"
#include "support/memory_secure_store.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <stdexcept>

using namespace quorvi;

namespace {

// Lower case only, with the version digit fixed at 4 and the variant digit limited to 8, 9, a or
// b. Digests of machine ids are held to this shape as well as random identifiers, so the two can't
// be told apart by format.
const QRegularExpression uuidV4(u"^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_qs);

// A store in memory that counts its writes, and can fail its reads in ways the store does not
// promise (as a broken platform layer might).
class CountingStore final : public SecureStore
{
public:
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // The co_return below makes this a coroutine, so the exception is kept in the task and
        // comes out where the caller awaits it, not at the call itself.
        if (failReadsUnexpectedly) {
            throw std::runtime_error("keychain crashed");
        }
        co_return co_await m_inner.read(key);
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        // Counted before the inner write is awaited, so a write that fails would still count as an
        // attempt.
        ++writes;
        co_await m_inner.write(key, value);
    }
    QCoro::Task<> remove(QString key) override { co_await m_inner.remove(key); }

    const QHash<QString, QString> &values() const { return m_inner.values(); }

    int writes = 0;
    bool failReadsUnexpectedly = false;

private:
    MemorySecureStore m_inner;
};

// Two callers that ask before the first resolution has ended.
QCoro::Task<QList<DeviceIdentity>> twoOverlappingCalls(DeviceIdService *service)
{
    // QCoro tasks start running as soon as they are called, so both calls are under way before the
    // first co_await. Awaiting the first call before making the second would no longer test an
    // overlap.
    auto first = service->get();
    auto second = service->get();
    QList<DeviceIdentity> both;
    both.append(co_await first);
    both.append(co_await second);
    co_return both;
}

} // namespace

class TestDeviceId : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Each call writes a new file, because the static counter runs on across tests and data rows.
    // Two calls with the same content therefore give two paths, which lets a test show that the
    // identifier depends on the content alone. A failed write aborts the whole run through qFatal,
    // as the QVERIFY macros return without a value and can't be used in a function that returns a
    // string.
    QString machineIdFile(const QByteArray &content)
    {
        static int n = 0;
        const QString path = m_dir.filePath(u"machine-id-%1"_qs.arg(++n));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            qFatal("cannot write %s", qPrintable(path));
        }
        return path;
    }

    static DeviceIdService::MachineIdReader fromFile(const QString &path)
    {
        // The path is captured by value, so the reader stays valid after the caller's string is
        // gone. The file is opened when the reader is called, not here.
        return [path] { return platform::machineIdFromFile(path); };
    }

private Q_SLOTS:
    // The Windows machine id (a GUID, as the registry keeps it) leaves the machine only as the same
    // application-specific digest that the Linux build sends for the same 128 bits.
    void machineGuid_data()
    {
        QTest::addColumn<QByteArray>("guid");
        QTest::addColumn<bool>("usable");
        QTest::newRow("registry form") << QByteArray("{4B0C8C5A-3E0F-4F5C-9D1E-2A3B4C5D6E7F}") << true;
        QTest::newRow("without braces") << QByteArray("4b0c8c5a-3e0f-4f5c-9d1e-2a3b4c5d6e7f") << true;
        QTest::newRow("plain digits") << QByteArray(" 4b0c8c5a3e0f4f5c9d1e2a3b4c5d6e7f ") << true;
        // All 32 digits are present, but the first group has nine and the second three. Simply
        // stripping the dashes would accept this row.
        QTest::newRow("misplaced dashes") << QByteArray("4b0c8c5a3-e0f-4f5c-9d1e-2a3b4c5d6e7f") << false;
        // The last group has ten digits instead of twelve, which leaves 30 in all.
        QTest::newRow("too short") << QByteArray("{4B0C8C5A-3E0F-4F5C-9D1E-2A3B4C5D6E}") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void machineGuid()
    {
        QFETCH(QByteArray, guid);
        QFETCH(bool, usable);
        const QString id = platform::applicationSpecificId(guid);
        if (!usable) {
            QCOMPARE(id, QString());
            return;
        }
        // Braces, dashes, case and outer spaces must be gone before the digest is taken: the three
        // usable rows all have to match the digest of the same 32 digits read from a file.
        QCOMPARE(id, platform::machineIdFromFile(machineIdFile("4b0c8c5a3e0f4f5c9d1e2a3b4c5d6e7f\n")));
        QVERIFY2(uuidV4.match(id).hasMatch(), qPrintable(id));
        // The first group of the GUID stands for the whole here: finding it in the result would
        // mean that the raw id had been passed through or only reformatted.
        QVERIFY(!id.contains(u"4b0c8c5a"_qs, Qt::CaseInsensitive));
    }

    void machineIdFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("usable");
        QTest::newRow("systemd id") << QByteArray("4b0c8c5a3e0f4f5c9d1e2a3b4c5d6e7f\n") << true;
        QTest::newRow("upper case") << QByteArray("4B0C8C5A3E0F4F5C9D1E2A3B4C5D6E7F") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("early boot") << QByteArray("uninitialized\n") << false;
        // Only the final g is wrong and the length is still 32, so a check of the length alone
        // would let this row through.
        QTest::newRow("not hexadecimal") << QByteArray("4b0c8c5a3e0f4f5c9d1e2a3b4c5d6e7g\n") << false;
    }

    // The machine's id itself never leaves it: the identifier is an application-specific digest.
    void machineIdFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, usable);
        const QString id = platform::machineIdFromFile(machineIdFile(content));
        if (!usable) {
            QCOMPARE(id, QString());
            return;
        }
        QVERIFY2(uuidV4.match(id).hasMatch(), qPrintable(id));
        // Both sides are brought to bare lower-case digits first. Without that, an id returned
        // unchanged except for added dashes or a different case would slip past the comparison.
        QVERIFY(!QString(id).remove(u'-').contains(QString::fromLatin1(content.trimmed().toLower())));
        // Stable: the same machine gives the same identifier on every run.
        QCOMPARE(platform::machineIdFromFile(machineIdFile(content)), id);
    }

    void machineIdFileAbsent()
    {
        QCOMPARE(platform::machineIdFromFile(m_dir.filePath(u"absent"_qs)), QString());
        const QString a = platform::machineIdFromFile(machineIdFile("4b0c8c5a3e0f4f5c9d1e2a3b4c5d6e7f"));
        // Differs from the first id in its last digit only (0 instead of f), so a digest that
        // ignored the end of the id would fail the comparison below.
        const QString b = platform::machineIdFromFile(machineIdFile("4b0c8c5a3e0f4f5c9d1e2a3b4c5d6e70"));
        QCOMPARE(platform::machineIdFromFile(machineIdFile("4b0c8c5a3e0f4f5c9d1e2a3b4c5d6e7f")), a);
        QVERIFY(a != b);
    }

    void machineIdentity()
    {
        CountingStore store;
        const QString path = machineIdFile("4b0c8c5a3e0f4f5c9d1e2a3b4c5d6e7f\n");
        DeviceIdService service(store, fromFile(path), u"windows"_qs);
        const DeviceIdentity identity = waitBlocking(service.get());
        QCOMPARE(identity.deviceId, platform::machineIdFromFile(path));
        QCOMPARE(identity.platform, u"windows"_qs);
        QCOMPARE(identity.hwIdKind, u"machine_guid"_qs);
        // An identity that comes from the machine can be worked out again on every run, so nothing
        // is put in the store.
        QCOMPARE(store.writes, 0);
        // The bytes are compared whole, which fixes the order of the keys and the absence of
        // spaces, and shows that unset attestation fields leave no keys behind.
        QCOMPARE(identity.toJson().toJson(),
                 (u"{\"device_id\":\"%1\",\"platform\":\"windows\",\"hw_id_kind\":\"machine_guid\"}"_qs)
                     .arg(identity.deviceId)
                     .toUtf8());
    }

    // Without a machine id the first run stores a random identifier and later runs reuse it.
    void cookieStoredOnceAndReused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("no machine-id file") << QByteArray() << false;
        QTest::newRow("empty machine-id file") << QByteArray("\n") << true;
    }

    void cookieStoredOnceAndReused()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, fileExists);
        const QString path = fileExists ? machineIdFile(content) : m_dir.filePath(u"none"_qs);
        CountingStore store;

        DeviceIdService firstRun(store, fromFile(path), u"windows"_qs);
        const DeviceIdentity first = waitBlocking(firstRun.get());
        QCOMPARE(first.hwIdKind, u"cookie"_qs);
        QVERIFY2(uuidV4.match(first.deviceId).hasMatch(), qPrintable(first.deviceId));
        // The store holds the bare identifier, with no wrapping, under the service's storage key.
        QCOMPARE(store.values().value(DeviceIdService::storageKey.toString()), first.deviceId);
        QCOMPARE(waitBlocking(firstRun.get()), first);

        // A new service has no memory of the first one, so an equal identity can only have come
        // through the store. The write count stays at 1 because the stored value is reused and not
        // written back.
        DeviceIdService nextRun(store, fromFile(path), u"windows"_qs);
        QCOMPARE(waitBlocking(nextRun.get()), first);
        QCOMPARE(store.writes, 1);
    }

    void machineIdReadFailureFallsBackToCookie()
    {
        CountingStore store;
        // A reader that throws is treated like one that returns an empty string: the error doesn't
        // reach the caller of get(), and the random identifier takes over.
        DeviceIdService service(
            store, []() -> QString { throw Error(u"registry unavailable"_qs); }, u"windows"_qs);
        const DeviceIdentity identity = waitBlocking(service.get());
        QCOMPARE(identity.hwIdKind, u"cookie"_qs);
        QCOMPARE(store.writes, 1);
    }

    void overlappingCallsShareOneResolution()
    {
        CountingStore store;
        // Atomic, so that the count holds whichever thread the service calls the reader on.
        std::atomic<int> lookups = 0;
        DeviceIdService service(
            store,
            [&lookups] {
                ++lookups;
                return QString();
            },
            u"windows"_qs);
        const QList<DeviceIdentity> both = waitBlocking(twoOverlappingCalls(&service));
        QCOMPARE(both[0], both[1]);
        QCOMPARE(both[0].hwIdKind, u"cookie"_qs);
        // Equal identities alone wouldn't prove sharing, since the second call could have read
        // back what the first had stored. One lookup and one write do.
        QCOMPARE(lookups.load(), 1);
        QCOMPARE(store.writes, 1);
    }

    // A store that refuses everything still gives an identifier, a new one on every run.
    void refusingStore()
    {
        RefusingSecureStore store;
        QSet<QString> ids;
        for (int run = 0; run < 2; ++run) {
            // Each pass builds a new service, as a new run would. Within a pass the second get()
            // repeats the first answer, so the identifier is held in memory even though it
            // couldn't be stored. Across the two passes the set must end up with two entries.
            DeviceIdService service(
                store, [] { return QString(); }, u"windows"_qs);
            const DeviceIdentity identity = waitBlocking(service.get());
            QCOMPARE(identity.hwIdKind, u"cookie"_qs);
            QVERIFY(uuidV4.match(identity.deviceId).hasMatch());
            QCOMPARE(waitBlocking(service.get()), identity);
            ids.insert(identity.deviceId);
        }
        QCOMPARE(ids.size(), 2);
    }

    void unexpectedFailureGivesEmptyIdentity()
    {
        CountingStore store;
        store.failReadsUnexpectedly = true;
        DeviceIdService service(
            store, [] { return QString(); }, u"windows"_qs);
        const DeviceIdentity identity = waitBlocking(service.get());
        // Only the platform is filled in. Callers get an identity with an empty identifier and
        // kind, not an exception.
        QCOMPARE(identity, (DeviceIdentity { {}, u"windows"_qs, {}, {}, {} }));
        // The store works again from here, yet the same service still gives the empty identity:
        // the first outcome is kept for the life of the object, failures included.
        store.failReadsUnexpectedly = false;
        QCOMPARE(waitBlocking(service.get()), identity);
        QCOMPARE(identity.toJson().toJson(),
                 QByteArray(R"({"device_id":"","platform":"windows","hw_id_kind":""})"));
    }

    void attestationKeysOnlyWhenPresent()
    {
        const DeviceIdentity identity { u"d"_qs, u"windows"_qs, u"cookie"_qs, u"provider"_qs, u"token"_qs };
        // The lists are compared in order, and this order is not alphabetical, so the keys must
        // come out as they were put in.
        QCOMPARE(identity.toJson().keys(),
                 (QStringList { u"device_id"_qs, u"platform"_qs, u"hw_id_kind"_qs, u"attestation_provider"_qs,
                                u"attestation_token"_qs }));
        // Each attestation key depends on its own field: a token without a provider still gets its
        // key, and the provider's key is left out.
        const DeviceIdentity tokenOnly { u"d"_qs, u"windows"_qs, u"cookie"_qs, {}, u"token"_qs };
        QCOMPARE(
            tokenOnly.toJson().keys(),
            (QStringList { u"device_id"_qs, u"platform"_qs, u"hw_id_kind"_qs, u"attestation_token"_qs }));
    }

    void randomIdentifiers()
    {
        QSet<QString> seen;
        // One sample could match the pattern by luck if the version or variant bits were left
        // random. Over 256 samples that is practically impossible, and a repeated identifier would
        // leave the set smaller than 256.
        for (int i = 0; i < 256; ++i) {
            const QString id = DeviceIdService::newUuidV4();
            QVERIFY2(uuidV4.match(id).hasMatch(), qPrintable(id));
            seen.insert(id);
        }
        QCOMPARE(seen.size(), 256);
    }
};

QTEST_GUILESS_MAIN(TestDeviceId)
#include "tst_device_id.moc"
