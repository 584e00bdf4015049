/*
 * Exercises LockProvider over in-memory stores, a clock moved by hand and a scripted biometric
 * prompt, so that storage failures and time limits are tested without waiting. init() makes new
 * stores, clock and lifecycle, makeLock() builds a provider over them and normally loads it, and
 * lockWithPin() also sets a PIN. A second provider over the same stores plays the next run of the
 * application. Leaving and returning mostly reach the provider through AppLifecycle, and
 * waitBlocking() drives its asynchronous calls to their end. One test works on the system keychain
 * and is skipped where none is usable, unless the environment demands one.
 */
#include "core/async.h"
#include "core/errors.h"
#include "lock/lock_provider.h"
#include "platform/app_lifecycle.h"
#include "platform/fake/fake_user_verification.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"

#include <QCryptographicHash>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

using namespace quorvi;
using namespace std::chrono_literals;
using Policy = LockProvider::LockPolicy;
using ErrorKind = LockProvider::ErrorKind;
using Outcome = platform::UserVerification::Outcome;
using Availability = platform::UserVerification::Availability;

namespace {

// A memory secure store whose reads can be made to fail, and whose writes can fail for one key
// only (to break a two-step write in the middle).
class FlakySecureStore final : public SecureStore
{
public:
    // Affects reads through the store interface only; values() still shows the contents while this
    // is set.
    bool failReads = false;
    // Keys listed here refuse removal as well as writing, which is how a failing reset() is
    // produced.
    QSet<QString> failWritesOf;

    // The key is taken by value so that the coroutine owns it while the inner store is awaited.
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        // This is a coroutine, so the exception is kept in the task and reaches the caller when
        // the task is awaited.
        if (failReads) {
            throw StoreError(QStringLiteral("keychain locked"));
        }
        co_return co_await m_inner.read(key);
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        if (failWritesOf.contains(key)) {
            throw StoreError(QStringLiteral("keychain refused the write"));
        }
        co_await m_inner.write(key, value);
    }
    QCoro::Task<> remove(QString key) override
    {
        if (failWritesOf.contains(key)) {
            throw StoreError(QStringLiteral("keychain refused the removal"));
        }
        co_await m_inner.remove(key);
    }
    // A reference into the inner store, so it follows later writes. A test that compares before
    // and after has to take a copy first.
    const QHash<QString, QString> &values() const { return m_inner.values(); }

private:
    MemorySecureStore m_inner;
};

// The stored digest as any reader of the format computes it.
QString expectedDigest(const QString &salt, const QString &pin)
{
    // The salt goes in as its stored text, not as decoded bytes: salt "s" and PIN "1234" hash the
    // UTF-8 bytes of "s:1234". The result is 64 lower-case hex digits. Computing it here, apart
    // from the provider, makes a change of the stored format fail a test instead of locking out
    // existing users.
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + u":"_qs + pin).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

// QTest calls init() before each test function and again for each of its data rows, so rows share
// no stored PIN, clock time or background state.
class TestLockProvider : public QObject
{
    Q_OBJECT

private:
    // Pointers, so that init() can replace the objects and load() can swap in filled preferences.
    // Providers refer to these objects, so a replacement has to happen before makeLock().
    std::unique_ptr<MemoryPreferences> m_prefs;
    std::unique_ptr<FlakySecureStore> m_secure;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<AppLifecycle> m_lifecycle;
    // Not owned: it points into the provider made last and is dangling once that provider is
    // destroyed. Tests with several providers must not use it for an earlier one.
    platform::FakeUserVerification *m_verification = nullptr;

    // A provider over this test's stores, loaded.
    std::unique_ptr<LockProvider> makeLock(bool load = true)
    {
        auto verification = std::make_unique<platform::FakeUserVerification>();
        // Taken before the move below, after which the local pointer is null.
        m_verification = verification.get();
        auto lock = std::make_unique<LockProvider>(*m_prefs, *m_secure, m_lifecycle.get(),
                                                   std::move(verification), *m_clock);
        // Tests pass false to look at the state before loading, or to attach a spy before load()
        // emits.
        if (load) {
            waitBlocking(lock->load());
        }
        return lock;
    }

    // A loaded provider with `pin` set (and so unlocked).
    std::unique_ptr<LockProvider> lockWithPin(const QString &pin = u"2580"_qs)
    {
        auto lock = makeLock();
        // QVERIFY leaves the function with a plain return, which does not fit a function that
        // returns a value. Stopping the whole run also keeps later tests from working with a
        // provider that has no PIN.
        if (!waitBlocking(lock->setPin(pin))) {
            qFatal("setPin refused");
        }
        return lock;
    }

    // A locked session stands for being away in most tests; comeBack() reports the return. Neither
    // moves the clock, so the length of a stay is exactly what the test adds between them.
    void goAway() { m_lifecycle->handleSystemEvent(SystemEvent::SessionLocked); }
    void comeBack() { m_lifecycle->handleSystemEvent(SystemEvent::Foreground); }

private Q_SLOTS:
    void init()
    {
        m_prefs = std::make_unique<MemoryPreferences>();
        m_secure = std::make_unique<FlakySecureStore>();
        // Time stands still unless a test advances it, so timestamps can be compared for equality.
        m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        m_lifecycle = std::make_unique<AppLifecycle>();
    }

    void pinFormat_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("four digits") << u"0000"_qs << true;
        QTest::newRow("five digits") << u"90210"_qs << true;
        QTest::newRow("six digits") << u"123456"_qs << true;
        QTest::newRow("three digits") << u"123"_qs << false;
        QTest::newRow("seven digits") << u"1234567"_qs << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("letter") << u"12a4"_qs << false;
        QTest::newRow("space") << u"1234 "_qs << false;
        QTest::newRow("sign") << u"-1234"_qs << false;
        // This row and the next have four characters, so the length is accepted and only a check
        // for ASCII digits can refuse them. QChar::isDigit() would hold for both.
        QTest::newRow("arabic-indic digits") << u"\u0661\u0662\u0663\u0664"_qs << false;
        QTest::newRow("fullwidth digits") << u"\uFF11\uFF12\uFF13\uFF14"_qs << false;
        // Two characters outside the basic plane take two UTF-16 units each, so QString::size() is
        // 4 here as well and the length check alone would let them through.
        QTest::newRow("mathematical digits (surrogates)") << u"\U0001D7CE\U0001D7CF"_qs << false;
    }

    // An accepted PIN is stored as a salted digest in the stated format and verifies; a refused one
    // writes nothing.
    void pinFormat()
    {
        QFETCH(QString, pin);
        QFETCH(bool, accepted);
        auto lock = makeLock();
        // Attached after loading, so it counts only what setPin() emits.
        QSignalSpy hasPinSpy(lock.get(), &LockProvider::hasPinChanged);

        QCOMPARE(waitBlocking(lock->setPin(pin)), accepted);
        QCOMPARE(lock->hasPin(), accepted);
        QVERIFY(!lock->locked());
        QCOMPARE(hasPinSpy.size(), accepted ? 1 : 0);
        if (!accepted) {
            // Nothing may be written before the format check: a new salt beside an old digest, for
            // instance, would break the PIN in use.
            QVERIFY(m_secure->values().isEmpty());
            return;
        }
        const QString salt = m_secure->values().value(lockkeys::pinSalt);
        const QString digest = m_secure->values().value(lockkeys::pinHash);
        // 16 random bytes in Base64 make 6 groups of 4 characters, padding included: 24.
        QCOMPARE(salt.size(), 24);
        // Without the abort flag the decoder skips characters that are not in the alphabet, and a
        // malformed salt could still pass.
        const auto decoded = QByteArray::fromBase64Encoding(
            salt.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
        QVERIFY(decoded);
        QCOMPARE(decoded.decoded.size(), 16);
        QCOMPARE(digest, expectedDigest(salt, pin));
        QVERIFY(QRegularExpression(u"^[0-9a-f]{64}$"_qs).match(digest).hasMatch());
        // The PIN is nowhere in the stores; its length is, tied to this digest.
        QCOMPARE(m_secure->values().size(), 3);
        // For the PIN "0000" the entry reads "4:" followed by the 64 digits of the digest.
        // Carrying the digest lets a later run notice a length left over from another PIN.
        QCOMPARE(m_secure->values().value(lockkeys::pinLength), QString::number(pin.size()) + u':' + digest);
        QCOMPARE(lock->pinLength(), pin.size());
        QVERIFY(m_prefs->values().isEmpty());

        // setPin() leaves the application unlocked, so it is locked first; otherwise the unlocked
        // state at the end would prove nothing.
        lock->lockNow();
        QVERIFY(waitBlocking(lock->tryUnlockWithPin(pin)));
        QVERIFY(!lock->locked());
    }

    // Every set makes a new salt; the latest pair is the one that counts.
    void saltDiffersPerSet()
    {
        auto lock = lockWithPin(u"2580"_qs);
        // A copy, since values() returns a reference that would show the second pair after the
        // next setPin().
        const auto first = m_secure->values();
        QVERIFY(waitBlocking(lock->setPin(u"2580"_qs)));
        const auto second = m_secure->values();
        QVERIFY(first.value(lockkeys::pinSalt) != second.value(lockkeys::pinSalt));
        // The PIN is the same both times, so the digests can differ only through the salt.
        QVERIFY(first.value(lockkeys::pinHash) != second.value(lockkeys::pinHash));
        lock->lockNow();
        QVERIFY(waitBlocking(lock->tryUnlockWithPin(u"2580"_qs)));

        // A changed PIN replaces the old one.
        QVERIFY(waitBlocking(lock->setPin(u"135790"_qs)));
        lock->lockNow();
        QVERIFY(!waitBlocking(lock->tryUnlockWithPin(u"2580"_qs)));
        QVERIFY(waitBlocking(lock->tryUnlockWithPin(u"135790"_qs)));
    }

    void unlockWithPin_data()
    {
        QTest::addColumn<QString>("attempt");
        QTest::addColumn<bool>("unlocks");
        QTest::newRow("right") << u"4711"_qs << true;
        QTest::newRow("wrong") << u"1174"_qs << false;
        // A full PIN entered with one more digit is wrong: the attempt is compared as a whole, not
        // up to the stored length.
        QTest::newRow("right one with a digit more") << u"47110"_qs << false;
        QTest::newRow("a prefix of the right one") << u"471"_qs << false;
        // Spaces are not trimmed away before comparing.
        QTest::newRow("padded") << u" 4711"_qs << false;
        QTest::newRow("empty") << QString() << false;
    }

    void unlockWithPin()
    {
        QFETCH(QString, attempt);
        QFETCH(bool, unlocks);
        auto lock = lockWithPin(u"4711"_qs);
        lock->lockNow();
        QSignalSpy lockedSpy(lock.get(), &LockProvider::lockedChanged);
        QCOMPARE(waitBlocking(lock->tryUnlockWithPin(attempt)), unlocks);
        QCOMPARE(lock->locked(), !unlocks);
        // A wrong attempt leaves the lock as it was and so emits nothing.
        QCOMPARE(lockedSpy.size(), unlocks ? 1 : 0);
        QVERIFY(lock->hasPin());
    }

    void unlockWithoutPinAcceptsAnything()
    {
        auto lock = makeLock();
        QSignalSpy lockedSpy(lock.get(), &LockProvider::lockedChanged);
        // Without a PIN there is nothing to compare with, so the attempt succeeds, and without a
        // signal since the lock was already open.
        QVERIFY(waitBlocking(lock->tryUnlockWithPin(u"whatever"_qs)));
        QVERIFY(!lock->hasPin());
        QCOMPARE(lockedSpy.size(), 0);
        lock->lockNow(); // no PIN: nothing to lock with
        QVERIFY(!lock->locked());
    }

    void missingDigestOrSalt_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::newRow("digest") << lockkeys::pinHash;
        QTest::newRow("salt") << lockkeys::pinSalt;
    }

    // With half of the stored pair gone, no attempt passes, not even the right PIN.
    void missingDigestOrSalt()
    {
        QFETCH(QString, removed);
        auto lock = lockWithPin(u"4711"_qs);
        lock->lockNow();
        // Removed behind the provider's back, after it has loaded. The right PIN can fail only
        // because the stored pair is read again at the attempt rather than remembered from
        // setPin().
        waitBlocking(m_secure->remove(removed));
        QVERIFY(!waitBlocking(lock->tryUnlockWithPin(u"4711"_qs)));
        QVERIFY(lock->locked());
    }

    void load_data()
    {
        QTest::addColumn<QVariantMap>("prefs");
        QTest::addColumn<QString>("digest"); // null: absent
        QTest::addColumn<bool>("hasPin");
        QTest::addColumn<Policy>("policy");
        QTest::addColumn<bool>("biometric");
        QTest::addColumn<bool>("onConnect");

        QTest::newRow("nothing stored")
            << QVariantMap() << QString() << false << Policy::Immediate << false << false;
        QTest::newRow("empty digest is no PIN")
            << QVariantMap() << u""_qs << false << Policy::Immediate << false << false;
        // Only the digest is stored here, with no salt. Its presence alone decides at load that
        // there is a PIN, and "startup" still means locked at the start.
        QTest::newRow("PIN with startup-only policy still starts locked")
            << QVariantMap { { lockkeys::policy, u"startup"_qs } } << expectedDigest(u"s"_qs, u"1234"_qs)
            << true << Policy::OnStartupOnly << false << false;
        QTest::newRow("choices read") << QVariantMap { { lockkeys::policy, u"15m"_qs },
                                                       { lockkeys::biometricEnabled, true },
                                                       { lockkeys::requireBiometricOnConnect, true } }
                                      << QString() << false << Policy::After15m << true << true;
        // A value that is not recognised falls back to the strictest policy, so damaged
        // preferences cannot loosen the lock.
        QTest::newRow("unknown policy reads as immediate")
            << QVariantMap { { lockkeys::policy, u"10m"_qs } } << QString() << false << Policy::Immediate
            << false << false;
        QTest::newRow("policy key with other case is unknown")
            << QVariantMap { { lockkeys::policy, u"5M"_qs } } << QString() << false << Policy::Immediate
            << false << false;
    }

    void load()
    {
        QFETCH(QVariantMap, prefs);
        QFETCH(QString, digest);
        QFETCH(bool, hasPin);
        QFETCH(Policy, policy);
        QFETCH(bool, biometric);
        QFETCH(bool, onConnect);
        // The preferences are replaced before the provider is made, since it keeps working on the
        // object it was given.
        m_prefs = std::make_unique<MemoryPreferences>(prefs);
        // Tests for null rather than empty: u""_qs is empty but not null, so that row stores an
        // empty digest, which has to read as no PIN.
        if (!digest.isNull()) {
            waitBlocking(m_secure->write(lockkeys::pinHash, digest));
        }

        // Loaded in a separate step so that the spy is in place before loadedChanged is emitted.
        auto lock = makeLock(false);
        QVERIFY(!lock->loaded());
        QSignalSpy loadedSpy(lock.get(), &LockProvider::loadedChanged);
        waitBlocking(lock->load());
        QVERIFY(lock->loaded());
        QCOMPARE(loadedSpy.size(), 1);
        QCOMPARE(lock->hasPin(), hasPin);
        QCOMPARE(lock->locked(), hasPin);
        QCOMPARE(lock->policy(), policy);
        QCOMPARE(lock->biometricEnabled(), biometric);
        QCOMPARE(lock->requireBiometricOnConnect(), onConnect);
        QCOMPARE(lock->error(), ErrorKind::None);
    }

    // A secure store that cannot be read at start must not open a PIN-protected application: the
    // lock fails closed, and a later successful read settles it either way.
    void unreadableStoreAtLoadFailsClosed_data()
    {
        QTest::addColumn<bool>("pinStored");
        QTest::newRow("a PIN is stored") << true;
        QTest::newRow("no PIN is stored") << false;
    }

    void unreadableStoreAtLoadFailsClosed()
    {
        QFETCH(bool, pinStored);
        if (pinStored) {
            // The returned provider is dropped at once; what matters is the PIN it leaves in the
            // store.
            lockWithPin(u"4711"_qs);
        }
        m_secure->failReads = true;
        auto lock = makeLock();
        QVERIFY(lock->loaded());
        // This holds for both rows. When the store cannot be read, the provider assumes a PIN even
        // if none exists, since the opposite guess would open a protected application.
        QVERIFY(lock->hasPin());
        QVERIFY(lock->locked());
        QCOMPARE(lock->error(), ErrorKind::StoreReadFailed);
        QCOMPARE(lock->errorDetails(), u"keychain locked"_qs);

        // Still unreadable: no attempt passes.
        QVERIFY(!waitBlocking(lock->tryUnlockWithPin(u"4711"_qs)));
        QVERIFY(lock->locked());

        m_secure->failReads = false;
        // A wrong PIN: refused when a PIN is stored; when none is, there is nothing to refuse.
        QCOMPARE(waitBlocking(lock->tryUnlockWithPin(u"0000"_qs)), !pinStored);
        QCOMPARE(lock->error(), ErrorKind::None);
        if (pinStored) {
            QVERIFY(lock->locked());
            QVERIFY(waitBlocking(lock->tryUnlockWithPin(u"4711"_qs)));
            QVERIFY(lock->hasPin());
        } else {
            QVERIFY(!lock->hasPin());
        }
        QVERIFY(!lock->locked());
    }

    // A failed write changes nothing: the old PIN still verifies, even when only the second of
    // the two writes (the digest after the salt) failed.
    void failedPinWriteKeepsOldPin_data()
    {
        QTest::addColumn<QString>("failingKey");
        QTest::newRow("salt write fails") << lockkeys::pinSalt;
        QTest::newRow("digest write fails") << lockkeys::pinHash;
    }

    void failedPinWriteKeepsOldPin()
    {
        QFETCH(QString, failingKey);
        auto lock = lockWithPin(u"4711"_qs);
        // A copy of the complete pair and length entry, to compare with after the failure.
        const auto before = m_secure->values();
        m_secure->failWritesOf = { failingKey };
        QVERIFY(!waitBlocking(lock->setPin(u"9999"_qs)));
        QCOMPARE(lock->error(), ErrorKind::StoreWriteFailed);
        // In the digest row the new salt is already written when the digest is refused, so the old
        // salt has to be put back. Otherwise the old digest would stand beside a new salt and 4711
        // would stop working.
        QCOMPARE(m_secure->values(), before);
        m_secure->failWritesOf.clear();

        lock->lockNow();
        QVERIFY(!waitBlocking(lock->tryUnlockWithPin(u"9999"_qs)));
        QVERIFY(waitBlocking(lock->tryUnlockWithPin(u"4711"_qs)));
        QCOMPARE(lock->error(), ErrorKind::None);
    }

    void failedFirstPinLeavesNoPin()
    {
        auto lock = makeLock();
        m_secure->failWritesOf = { lockkeys::pinHash };
        QVERIFY(!waitBlocking(lock->setPin(u"4711"_qs)));
        QVERIFY(!lock->hasPin());
        // There is no earlier salt to restore here, so undoing the first step means removing the
        // new one.
        QVERIFY(m_secure->values().isEmpty());
    }

    // The choices are stored and read back by the next run; a refused write changes nothing.
    void choicesPersist()
    {
        auto lock = makeLock();
        QSignalSpy policySpy(lock.get(), &LockProvider::policyChanged);
        QSignalSpy biometricSpy(lock.get(), &LockProvider::biometricEnabledChanged);
        QSignalSpy connectSpy(lock.get(), &LockProvider::requireBiometricOnConnectChanged);
        QSignalSpy lockedSpy(lock.get(), &LockProvider::lockedChanged);
        QVERIFY(lock->setPolicy(Policy::After5m));
        QVERIFY(lock->setBiometricEnabled(true));
        QVERIFY(lock->setRequireBiometricOnConnect(true));
        QCOMPARE(policySpy.size(), 1);
        QCOMPARE(biometricSpy.size(), 1);
        QCOMPARE(connectSpy.size(), 1);
        // Changing a policy or a biometric choice is not a reason to lock: the user is at the
        // application while doing it.
        QCOMPARE(lockedSpy.size(), 0);
        QCOMPARE(m_prefs->values().value(lockkeys::policy), u"5m"_qs);

        m_prefs->setFailWrites(true);
        QVERIFY(!lock->setPolicy(Policy::OnStartupOnly));
        QVERIFY(!lock->setBiometricEnabled(false));
        // The value in memory follows the store: after a refused write both still hold the old
        // choice, so the setting shown is the one the next run will read.
        QCOMPARE(lock->policy(), Policy::After5m);
        QVERIFY(lock->biometricEnabled());
        QCOMPARE(lock->error(), ErrorKind::StoreWriteFailed);
        m_prefs->setFailWrites(false);

        // A second provider over the same stores, with the first one still alive; it can learn the
        // choices only from what was written.
        auto next = makeLock();
        QCOMPARE(next->policy(), Policy::After5m);
        QVERIFY(next->biometricEnabled());
        QVERIFY(next->requireBiometricOnConnect());
    }

    void policyKeysRoundTrip()
    {
        const QMetaEnum meta = QMetaEnum::fromType<Policy>();
        QStringList keys;
        // Walks the enum through its meta object, so a newly added policy is picked up without
        // editing the loop and fails the list below until its key is entered there.
        for (int i = 0; i < meta.keyCount(); ++i) {
            const auto policy = Policy(meta.value(i));
            keys.append(LockProvider::policyKey(policy));
            QCOMPARE(LockProvider::policyFromKey(keys.last()), policy);
        }
        // The keys are written to the preferences, so changing one would make an existing user's
        // choice read as unknown, and thus as immediate.
        QCOMPARE(keys, (QStringList { u"immediate"_qs, u"1m"_qs, u"5m"_qs, u"15m"_qs, u"startup"_qs }));
        // A key that was never written gives the same result as an unknown one.
        QCOMPARE(LockProvider::policyFromKey(std::nullopt), Policy::Immediate);
    }

    // Reset removes the PIN and biometric unlock, and keeps the policy and the check before
    // connecting, in memory and in the store.
    void resetKeepsPolicyAndConnectCheck()
    {
        auto lock = lockWithPin();
        QVERIFY(lock->setPolicy(Policy::After15m));
        QVERIFY(lock->setBiometricEnabled(true));
        QVERIFY(lock->setRequireBiometricOnConnect(true));
        lock->lockNow();
        // Going away is recorded even when the application is already locked; this gives reset() a
        // moment to forget.
        goAway();
        QVERIFY(lock->backgroundedAt());

        QVERIFY(waitBlocking(lock->reset()));
        QVERIFY(!lock->hasPin());
        QVERIFY(!lock->locked());
        QVERIFY(!lock->biometricEnabled());
        QVERIFY(!lock->backgroundedAt());
        QCOMPARE(lock->policy(), Policy::After15m);
        QVERIFY(lock->requireBiometricOnConnect());
        QVERIFY(m_secure->values().isEmpty());

        // The next run shows that the biometric choice was also cleared in the preferences and not
        // just in memory.
        auto next = makeLock();
        QVERIFY(!next->hasPin());
        QVERIFY(!next->locked());
        QVERIFY(!next->biometricEnabled());
        QCOMPARE(next->policy(), Policy::After15m);
        QVERIFY(next->requireBiometricOnConnect());
    }

    void resetThatCannotRemoveTheDigestKeepsTheLock()
    {
        auto lock = lockWithPin();
        lock->lockNow();
        m_secure->failWritesOf = { lockkeys::pinHash };
        QVERIFY(!waitBlocking(lock->reset()));
        // The digest is still stored, so the next run would find a PIN again. Reporting it as
        // gone, or unlocking, would contradict the store.
        QVERIFY(lock->hasPin());
        QVERIFY(lock->locked());
        QCOMPARE(lock->error(), ErrorKind::StoreWriteFailed);
    }

    // Locking again after the background, with the clock moved instead of waited for.
    void policyAfterBackground_data()
    {
        QTest::addColumn<Policy>("policy");
        QTest::addColumn<int>("awaySeconds");
        QTest::addColumn<bool>("locks");
        QTest::newRow("immediate, a moment") << Policy::Immediate << 0 << true;
        // The limit belongs to the locking side: 59 seconds stay open and exactly 60 lock. The 5
        // and 15 minute rows test the same edge at 300 and 900 seconds.
        QTest::newRow("1m, 59 s") << Policy::After1m << 59 << false;
        QTest::newRow("1m, 60 s") << Policy::After1m << 60 << true;
        QTest::newRow("5m, 299 s") << Policy::After5m << 299 << false;
        QTest::newRow("5m, 300 s") << Policy::After5m << 300 << true;
        QTest::newRow("15m, 899 s") << Policy::After15m << 899 << false;
        QTest::newRow("15m, 900 s") << Policy::After15m << 900 << true;
        QTest::newRow("startup only, a day") << Policy::OnStartupOnly << 86400 << false;
    }

    void policyAfterBackground()
    {
        QFETCH(Policy, policy);
        QFETCH(int, awaySeconds);
        QFETCH(bool, locks);
        auto lock = lockWithPin();
        QVERIFY(lock->setPolicy(policy));
        QSignalSpy lockedSpy(lock.get(), &LockProvider::lockedChanged);

        goAway();
        // The clock has not moved since goAway(), so the recorded moment must equal the current
        // time exactly.
        QCOMPARE(lock->backgroundedAt(), m_clock->now());
        m_clock->advanceSecs(awaySeconds);
        comeBack();
        QCOMPARE(lock->locked(), locks);
        QCOMPARE(lockedSpy.size(), locks ? 1 : 0);
        // Returning ends the stay whether or not it locked; a moment left behind would be added to
        // the next absence.
        QVERIFY(!lock->backgroundedAt());
    }

    // Two background notices in a row: the first moment counts.
    void secondBackgroundNoticeKeepsFirstMoment()
    {
        auto lock = lockWithPin();
        QVERIFY(lock->setPolicy(Policy::After1m));
        const QDateTime first = m_clock->now();
        lock->enterBackground();
        m_clock->advanceSecs(40);
        lock->enterBackground();
        QCOMPARE(lock->backgroundedAt(), first);
        m_clock->advanceSecs(20);
        lock->resume();
        // 40 + 20 = 60 seconds since the first notice reaches the limit. Counted from the second
        // notice it would be 20, and the lock would stay open.
        QVERIFY(lock->locked());
    }

    // "Immediately" locks on the desktop's notions of away (minimised, closed to the tray, the
    // session locked), never because another window was clicked: that leaves the window on
    // screen and the user at the machine.
    void immediatelyLocksOnlyWhenAway_data()
    {
        // The number selects a case in the switch of the test; 4, asleep, takes the default branch
        // and is also checked when returning.
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("locks");
        QTest::newRow("another window in front") << 0 << false;
        QTest::newRow("minimised") << 1 << true;
        QTest::newRow("closed to the tray") << 2 << true;
        QTest::newRow("session locked") << 3 << true;
        QTest::newRow("asleep") << 4 << true;
    }
    void immediatelyLocksOnlyWhenAway()
    {
        QFETCH(int, way);
        QFETCH(bool, locks);
        auto lock = lockWithPin();
        QVERIFY(lock->setPolicy(Policy::Immediate));
        QVERIFY(!lock->locked());
        switch (way) {
        case 0:
            m_lifecycle->setApplicationState(Qt::ApplicationInactive);
            break;
        case 1:
            m_lifecycle->setWindowVisibility(QWindow::Minimized);
            break;
        case 2:
            m_lifecycle->setWindowVisibility(QWindow::Hidden);
            break;
        case 3:
            m_lifecycle->handleSystemEvent(SystemEvent::SessionLocked);
            break;
        default:
            m_lifecycle->handleSystemEvent(SystemEvent::WillSleep);
            break;
        }
        m_clock->advanceSecs(5);
        // The window and the application state are set back in every row, whichever way was used,
        // so one return path serves them all. Only sleep needs its own event, Wake, to end.
        m_lifecycle->setApplicationState(Qt::ApplicationActive);
        m_lifecycle->setWindowVisibility(QWindow::Windowed);
        m_lifecycle->handleSystemEvent(way == 4 ? SystemEvent::Wake : SystemEvent::Foreground);
        QCOMPARE(lock->locked(), locks);
    }

    // Through the lifecycle: a minimised window after the session was locked is the same stay in
    // the background.
    void minimisedWhileInactiveIsOneStay()
    {
        auto lock = lockWithPin();
        QVERIFY(lock->setPolicy(Policy::After1m));
        goAway();
        m_clock->advanceSecs(40);
        m_lifecycle->setWindowVisibility(QWindow::Minimized);
        comeBack(); // still minimised: still away
        // The session is back after 40 seconds, but the minimised window keeps the stay open, so
        // the first moment has to survive.
        QVERIFY(lock->backgroundedAt());
        m_clock->advanceSecs(20);
        m_lifecycle->setWindowVisibility(QWindow::Windowed);
        // 40 + 20 = 60 seconds reach the one minute limit only because both absences count as one.
        // Restarting at the minimising would give 20 seconds and no lock.
        QVERIFY(lock->locked());
    }

    void resumeWhileLockedOnlyForgetsTheMoment()
    {
        auto lock = lockWithPin();
        lock->lockNow();
        goAway();
        QVERIFY(lock->backgroundedAt());
        QSignalSpy lockedSpy(lock.get(), &LockProvider::lockedChanged);
        comeBack();
        QVERIFY(!lock->backgroundedAt());
        QVERIFY(lock->locked());
        // The immediate policy would lock on this return, but the application is locked already,
        // so there is no change to announce.
        QCOMPARE(lockedSpy.size(), 0);
    }

    // Without a PIN the lifecycle is ignored; before load it is not followed at all.
    void lifecycleIgnoredWithoutPinOrBeforeLoad()
    {
        auto lock = makeLock();
        goAway();
        QVERIFY(!lock->backgroundedAt());
        comeBack();
        QVERIFY(!lock->locked());

        lockWithPin(); // stores a PIN
        // A PIN is in the store, but this provider has not read it and cannot yet know whether
        // there is anything to lock.
        auto unloaded = makeLock(false);
        goAway();
        QVERIFY(!unloaded->backgroundedAt());
        comeBack();
    }

    // Loaded while already in the background: that stay counts from the load.
    void loadedInBackgroundCountsTheStay()
    {
        lockWithPin();
        goAway();
        // The lifecycle was already away when this provider loaded, so it gets no new notice of
        // leaving and has to take the state over during load().
        auto lock = makeLock();
        QVERIFY(lock->locked());
        QVERIFY(waitBlocking(lock->tryUnlockWithPin(u"2580"_qs)));
        QVERIFY(!lock->backgroundedAt()); // unlocking forgets it
        // Started directly, because the lifecycle is still in the background from goAway() above;
        // comeBack() then ends this stay.
        lock->enterBackground();
        comeBack();
        QVERIFY(lock->locked()); // immediate
    }

    void unlockWithBiometric_data()
    {
        QTest::addColumn<bool>("withPin");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<bool>("prompted");
        QTest::addColumn<bool>("unlocks");
        QTest::newRow("verified") << true << true << Outcome::Verified << false << true << true;
        QTest::newRow("canceled") << true << true << Outcome::Canceled << false << true << false;
        QTest::newRow("failed") << true << true << Outcome::Failed << false << true << false;
        QTest::newRow("unavailable") << true << true << Outcome::Unavailable << false << true << false;
        // The scripted outcome is Verified, so the lock stays closed only if the exception itself
        // counts as a refusal.
        QTest::newRow("prompt throws") << true << true << Outcome::Verified << true << true << false;
        // In this row and the next the prompt is not shown at all: the system must not ask for a
        // fingerprint that could not unlock anything.
        QTest::newRow("not enabled") << true << false << Outcome::Verified << false << false << false;
        QTest::newRow("no PIN") << false << true << Outcome::Verified << false << false << false;
    }

    void unlockWithBiometric()
    {
        QFETCH(bool, withPin);
        QFETCH(bool, enabled);
        QFETCH(Outcome, outcome);
        QFETCH(bool, fail);
        QFETCH(bool, prompted);
        QFETCH(bool, unlocks);
        auto lock = withPin ? lockWithPin() : makeLock();
        QVERIFY(lock->setBiometricEnabled(enabled));
        // Has no effect in the row without a PIN, which is why the final check there expects an
        // open lock although the attempt returns false.
        lock->lockNow();
        // Set after the provider is made, because makeLock() creates a new fake for it.
        m_verification->outcome = outcome;
        m_verification->fail = fail;

        QCOMPARE(waitBlocking(lock->tryUnlockWithBiometric(u"Unlock Quorvi"_qs)), unlocks);
        QCOMPARE(m_verification->reasons, prompted ? QStringList { u"Unlock Quorvi"_qs } : QStringList());
        QCOMPARE(lock->locked(), withPin && !unlocks);
    }

    // The check before connecting looks at no lock state and changes none.
    void authenticateForConnect_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<bool>("passes");
        QTest::newRow("verified") << Outcome::Verified << false << true;
        QTest::newRow("canceled") << Outcome::Canceled << false << false;
        QTest::newRow("failed") << Outcome::Failed << false << false;
        QTest::newRow("unavailable") << Outcome::Unavailable << false << false;
        QTest::newRow("throws") << Outcome::Verified << true << false;
    }

    void authenticateForConnect()
    {
        QFETCH(Outcome, outcome);
        QFETCH(bool, fail);
        QFETCH(bool, passes);
        auto lock = lockWithPin();
        lock->lockNow();
        m_verification->outcome = outcome;
        m_verification->fail = fail;
        QSignalSpy lockedSpy(lock.get(), &LockProvider::lockedChanged);
        // Called through the base class so that the test covers the interface a connecting caller
        // works with, not just the concrete type.
        ConnectAuthenticator &authenticator = *lock;
        QCOMPARE(waitBlocking(authenticator.authenticateForConnect(u"Authenticate to connect"_qs)), passes);
        QCOMPARE(m_verification->reasons, QStringList { u"Authenticate to connect"_qs });
        // Holds for the verified row too: passing the check before connecting does not open the
        // lock.
        QVERIFY(lock->locked());
        QCOMPARE(lockedSpy.size(), 0);
    }

    // The system prompt takes the focus from the window; with "immediately" that must not lock the
    // application the user is still in. Leaving it afterwards still does.
    void ownPromptIsNotLeavingTheApplication()
    {
        auto lock = lockWithPin();
        // Keeps the prompt unanswered until release(), so that events can arrive while it is open.
        m_verification->hold = true;
        bool passed = false;
        // The lambda captures nothing and takes pointers as parameters. It is a temporary, gone at
        // the end of this statement, so captures would dangle once the coroutine resumes;
        // parameters are copied into the coroutine and stay valid.
        auto check = [](LockProvider *lock, bool *passed) -> QCoro::Task<> {
            *passed = co_await lock->authenticateForConnect(u"Authenticate to connect"_qs);
        }(lock.get(), &passed);
        // The coroutine has run up to the open prompt without the event loop turning, so the
        // provider already knows about its own prompt when goAway() follows.
        QCOMPARE(m_verification->reasons.size(), 1);
        goAway(); // the prompt has the focus
        m_clock->advanceSecs(5);
        m_verification->release();
        // Runs the event loop, since the waiting coroutine need not resume within release()
        // itself.
        QVERIFY(QTest::qWaitFor([&] { return passed; }));
        comeBack();
        // Nothing is stored for the policy, so it is the immediate one, and without the exception
        // for the provider's own prompt this 5 second absence would have locked.
        QVERIFY(!lock->locked());

        goAway();
        comeBack();
        QVERIFY(lock->locked());
    }

    void biometricAvailable_data()
    {
        QTest::addColumn<Availability>("answer");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<bool>("available");
        QTest::newRow("available") << Availability::Available << false << true;
        // Anything but Available gives false, including Busy, which may pass: the user is not
        // offered an unlock that cannot work at the moment.
        QTest::newRow("unsupported") << Availability::Unsupported << false << false;
        QTest::newRow("not enrolled") << Availability::NotEnrolled << false << false;
        QTest::newRow("disabled") << Availability::Disabled << false << false;
        QTest::newRow("busy") << Availability::Busy << false << false;
        QTest::newRow("throws") << Availability::Available << true << false;
    }

    void biometricAvailable()
    {
        QFETCH(Availability, answer);
        QFETCH(bool, fail);
        QFETCH(bool, available);
        auto lock = makeLock();
        // The plain getter holds the last known answer, false until the asynchronous question has
        // been asked once.
        QVERIFY(!lock->isBiometricAvailable());
        m_verification->availabilityAnswer = answer;
        m_verification->fail = fail;
        QSignalSpy spy(lock.get(), &LockProvider::biometricAvailableChanged);
        QCOMPARE(waitBlocking(lock->biometricAvailable()), available);
        QCOMPARE(lock->isBiometricAvailable(), available);
        // Starting from false, a negative answer changes nothing and is not announced.
        QCOMPARE(spy.size(), available ? 1 : 0);
    }

    // Each property announces its own changes, once per change.
    void lockNowNotifiesOnlyLocked()
    {
        auto lock = lockWithPin();
        QSignalSpy lockedSpy(lock.get(), &LockProvider::lockedChanged);
        QSignalSpy hasPinSpy(lock.get(), &LockProvider::hasPinChanged);
        QSignalSpy policySpy(lock.get(), &LockProvider::policyChanged);
        QSignalSpy errorSpy(lock.get(), &LockProvider::errorChanged);
        lock->lockNow();
        // The second call finds the application locked already, so lockedChanged is still counted
        // once.
        lock->lockNow();
        QCOMPARE(lockedSpy.size(), 1);
        QCOMPARE(hasPinSpy.size(), 0);
        QCOMPARE(policySpy.size(), 0);
        QCOMPARE(errorSpy.size(), 0);
    }

    // The production secure store, once: a PIN set through the system keychain is found by the
    // next run and removed by reset. scripts/test provides an unlocked keyring.
    // The PIN's length is read back by a new instance; an entry whose write failed after a new PIN
    // (left over from the one before) is not believed, and a PIN stored without one has none.
    void pinLengthAfterRestart()
    {
        {
            auto lock = makeLock(true);
            QVERIFY(waitBlocking(lock->setPin(u"123456"_qs)));
            m_secure->failWritesOf = { lockkeys::pinLength };
            // The length is an extra and not needed for checking a PIN, so failing to store it
            // does not make setPin() fail. The store now holds the new pair beside the old entry,
            // "6:" with the digest of 123456.
            QVERIFY(waitBlocking(lock->setPin(u"2580"_qs)));
            QCOMPARE(lock->pinLength(), 4);
            m_secure->failWritesOf.clear();
        }
        {
            auto lock = makeLock(true);
            // The leftover entry names the digest of the earlier PIN, which does not match the
            // stored one, so the length reads as 0 for unknown instead of a false 6.
            QCOMPARE(lock->pinLength(), 0);
            QVERIFY(waitBlocking(lock->setPin(u"24680"_qs)));
        }
        {
            auto lock = makeLock(true);
            QCOMPARE(lock->pinLength(), 5);
            waitBlocking(m_secure->remove(lockkeys::pinLength));
        }
        auto lock = makeLock(true);
        QVERIFY(lock->hasPin());
        QCOMPARE(lock->pinLength(), 0);
        // A missing length affects only what can be shown about the PIN; unlocking works without
        // it.
        QVERIFY(waitBlocking(lock->tryUnlockWithPin(u"24680"_qs)));
    }

    void systemKeychain()
    {
        // A random name for each run keeps these entries apart from the application's own and from
        // those of a run that broke off.
        KeychainSecureStore store(u"Quorvi lock test "_qs
                                  + QUuid::createUuid().toString(QUuid::WithoutBraces));
        try {
            // A small write and removal first, so that a machine without a usable keychain is told
            // apart from a fault in the lock.
            waitBlocking(store.write(u"probe"_qs, u"probe"_qs));
            waitBlocking(store.remove(u"probe"_qs));
        } catch (const StoreError &e) {
            // Where a keychain is required, its absence fails the test; otherwise the skip would
            // hide that this path was not tested.
            if (qEnvironmentVariableIsSet("QUORVI_REQUIRE_KEYCHAIN")) {
                QFAIL(qPrintable(e.message()));
            }
            QSKIP(qPrintable(u"no usable keychain here: "_qs + e.message()));
        }
        {
            // No lifecycle is passed, so this provider hears of no absences; the test deals with
            // storage only. The block ends its life before the next one is made, as a restart
            // would.
            LockProvider lock(*m_prefs, store, nullptr, std::make_unique<platform::FakeUserVerification>(),
                              *m_clock);
            waitBlocking(lock.load());
            QVERIFY(!lock.hasPin());
            QVERIFY(waitBlocking(lock.setPin(u"918273"_qs)));
        }
        LockProvider lock(*m_prefs, store, nullptr, std::make_unique<platform::FakeUserVerification>(),
                          *m_clock);
        waitBlocking(lock.load());
        QVERIFY(lock.hasPin());
        QVERIFY(lock.locked());
        // The attempt differs from the PIN in its last digit only.
        QVERIFY(!waitBlocking(lock.tryUnlockWithPin(u"918274"_qs)));
        QCOMPARE(lock.pinLength(), 6);
        QVERIFY(waitBlocking(lock.tryUnlockWithPin(u"918273"_qs)));
        QVERIFY(waitBlocking(lock.reset()));
        QCOMPARE(lock.pinLength(), 0);
        // Read directly from the store, since hasPin() alone would not show entries left behind in
        // the user's keychain.
        QCOMPARE(waitBlocking(store.read(lockkeys::pinHash)), std::nullopt);
        QCOMPARE(waitBlocking(store.read(lockkeys::pinSalt)), std::nullopt);
        QCOMPARE(waitBlocking(store.read(lockkeys::pinLength)), std::nullopt);
    }
};

// No GUI application is created: the window and application states in these tests are plain enum
// values handed to the lifecycle, and an event loop is enough for the asynchronous calls.
QTEST_GUILESS_MAIN(TestLockProvider)
#include "tst_lock_provider.moc"
