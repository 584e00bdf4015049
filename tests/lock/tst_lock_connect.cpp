#include "core/async.h"
#include "lock/lock_provider.h"
#include "platform/fake/fake_user_verification.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"

#include <QTest>

using namespace quorvi;
using Outcome = platform::UserVerification::Outcome;

// The lock as the tunnel's check before connecting: with "biometric on connect" switched on, a
// connect whose check does not pass ends in the error the connect screen shows, before any engine
// start is attempted.
class TestLockConnect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refusedCheckStopsTheConnect_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("fail");
        QTest::newRow("canceled") << Outcome::Canceled << false;
        QTest::newRow("failed") << Outcome::Failed << false;
        QTest::newRow("unavailable") << Outcome::Unavailable << false;
        QTest::newRow("prompt throws") << Outcome::Verified << true;
    }

    void refusedCheckStopsTheConnect()
    {
        QFETCH(Outcome, outcome);
        QFETCH(bool, fail);
        MemoryPreferences prefs;
        MemorySecureStore secure;
        ManualClock clock;
        // One stored server, so that the connect gets past "No server selected" to the check.
        waitBlocking(
            secure.write(u"saved_configs"_qs,
                         uR"([{"server":"127.0.0.1:9","listen":"127.0.0.1:1","sni":"sni.example"}])"_qs));

        auto verification = std::make_unique<platform::FakeUserVerification>();
        verification->outcome = outcome;
        verification->fail = fail;
        auto *prompts = verification.get();
        LockProvider lock(prefs, secure, nullptr, std::move(verification), clock);
        waitBlocking(lock.load());
        QVERIFY(lock.setRequireBiometricOnConnect(true));

        TunnelProvider tunnel(prefs, secure, TunnelProvider::Options { .lock = &lock });
        waitBlocking(tunnel.loadConfig());
        waitBlocking(tunnel.connect());

        QCOMPARE(prompts->reasons.size(), 1);
        QCOMPARE(tunnel.state(), TunnelProvider::State::Error);
        QCOMPARE(tunnel.errorKind(), TunnelProvider::ErrorKind::BiometricCanceled);
    }
};

QTEST_GUILESS_MAIN(TestLockConnect)
#include "tst_lock_connect.moc"
