#include "core/async.h"
#include "core/errors.h"
#include "support/memory_secure_store.h"

#include <QTest>
#include <QUuid>

using namespace quorvi;

class TestSecureStore : public QObject
{
    Q_OBJECT

private:
    // Write, read, overwrite, remove, remove again: the contract every store keeps.
    static void exerciseContract(SecureStore &store, const QString &key)
    {
        QCOMPARE(waitBlocking(store.read(key)), std::nullopt);
        waitBlocking(store.write(key, u"first \u2603"_qs));
        QCOMPARE(waitBlocking(store.read(key)), u"first \u2603"_qs);
        waitBlocking(store.write(key, u"second"_qs));
        QCOMPARE(waitBlocking(store.read(key)), u"second"_qs);
        waitBlocking(store.remove(key));
        QCOMPARE(waitBlocking(store.read(key)), std::nullopt);
        waitBlocking(store.remove(key));
    }

private Q_SLOTS:
    void memoryStore()
    {
        MemorySecureStore store;
        exerciseContract(store, u"k"_qs);
        waitBlocking(store.write(u"kept"_qs, u"v"_qs));
        store.setFailWrites(true);
        QVERIFY_THROWS_EXCEPTION(StoreError, waitBlocking(store.write(u"kept"_qs, u"w"_qs)));
        QCOMPARE(waitBlocking(store.read(u"kept"_qs)), u"v"_qs);
    }

    void refusingStore()
    {
        RefusingSecureStore store;
        QVERIFY_THROWS_EXCEPTION(StoreError, waitBlocking(store.read(u"k"_qs)));
        QVERIFY_THROWS_EXCEPTION(StoreError, waitBlocking(store.write(u"k"_qs, u"v"_qs)));
        QVERIFY_THROWS_EXCEPTION(StoreError, waitBlocking(store.remove(u"k"_qs)));
    }

    // The system keychain itself. scripts/test runs the tests inside a D-Bus session with an
    // unlocked keyring and sets QUORVI_REQUIRE_KEYCHAIN, so there this must pass; elsewhere a
    // machine without a keyring skips it.
    void systemKeychain()
    {
        KeychainSecureStore store(u"Quorvi test"_qs);
        const QString key = u"probe-"_qs + QUuid::createUuid().toString(QUuid::WithoutBraces);
        try {
            waitBlocking(store.write(key, u"probe"_qs));
        } catch (const StoreError &e) {
            if (qEnvironmentVariableIsSet("QUORVI_REQUIRE_KEYCHAIN")) {
                QFAIL(qPrintable(e.message()));
            }
            QSKIP(qPrintable(u"no usable keychain here: "_qs + e.message()));
        }
        waitBlocking(store.remove(key));
        exerciseContract(store, key);

        // What one instance wrote, a new one of the same name reads (as after a restart); a store
        // of another name keeps its own entries.
        waitBlocking(store.write(key, u"kept across runs \u00e9"_qs));
        {
            KeychainSecureStore next(u"Quorvi test"_qs);
            QCOMPARE(waitBlocking(next.read(key)), u"kept across runs \u00e9"_qs);
            KeychainSecureStore other(u"Quorvi other test"_qs);
            QCOMPARE(waitBlocking(other.read(key)), std::nullopt);
            waitBlocking(next.remove(key));
        }
        QCOMPARE(waitBlocking(store.read(key)), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestSecureStore)
#include "tst_secure_store.moc"
