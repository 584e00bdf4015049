#include "account/user_agent.h"
#include "core/errors.h"
#include "lock_fixture.h"
#include "support/manual_clock.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "ui/lock/pin_entry_controllers.h"
#include "ui/lock/pin_lock_controller.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace quorvi;
using devkit::testing::ServiceFixture;
using Availability = platform::UserVerification::Availability;

namespace {

QObject *controllerIn(QQuickWindow *window)
{
    return find<QObject>(window, "pinLockController");
}

// Types `keys` into the window: "b" is Backspace, every other character is sent as typed text.
void typeKeys(QQuickWindow *window, const QString &keys)
{
    for (const QChar c : keys) {
        if (c == u'b') {
            QTest::keyClick(window, Qt::Key_Backspace);
        } else if (c.isDigit() && c.unicode() < 128) {
            QTest::keyClick(window, Qt::Key(Qt::Key_0 + (c.unicode() - u'0')));
        } else {
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        // Let each check finish before the next key, as a person typing would.
        QTRY_VERIFY(!controllerIn(window) || !controllerIn(window)->property("busy").toBool());
    }
}

// A memory secure store whose reads can be made to fail, as a locked keychain's do.
class ReadFailingStore final : public SecureStore
{
public:
    bool failReads = false;

    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        if (failReads) {
            throw StoreError(u"keychain locked"_qs);
        }
        co_return co_await m_inner.read(key);
    }
    QCoro::Task<> write(QString key, QString value) override { co_await m_inner.write(key, value); }
    QCoro::Task<> remove(QString key) override { co_await m_inner.remove(key); }

private:
    MemorySecureStore m_inner;
};

} // namespace

// The lock screen behind the window's gate, used from the keyboard, and the security settings page
// with its PIN setup, against the development account service and the real lock model.
class TestLockScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        UserAgent::init();
        // The texts in English, for the controllers tested without a window.
        m_locale
            = std::make_unique<LocaleProvider>(m_preferences, [] { return QStringList { u"en-US"_qs }; });
    }

    void keypadByKeyboard_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<int>("dots");
        QTest::addColumn<QString>("error");

        QTest::newRow("four right digits unlock at once")
            << u"2580"_qs << u"2580"_qs << true << 0 << QString();
        QTest::newRow("six-digit PIN: four typed wait")
            << u"258013"_qs << u"2580"_qs << false << 4 << QString();
        QTest::newRow("six-digit PIN unlocks at six")
            << u"258013"_qs << u"258013"_qs << true << 0 << QString();
        QTest::newRow("wrong four of six: no error yet")
            << u"258013"_qs << u"1111"_qs << false << 4 << QString();
        QTest::newRow("wrong four of four: error at once, dots cleared")
            << u"2580"_qs << u"1111"_qs << false << 0 << u"Wrong PIN"_qs;
        QTest::newRow("wrong five of five: error")
            << u"25801"_qs << u"11111"_qs << false << 0 << u"Wrong PIN"_qs;
        QTest::newRow("wrong six: error, dots cleared")
            << u"258013"_qs << u"111111"_qs << false << 0 << u"Wrong PIN"_qs;
        QTest::newRow("backspace corrects an entry")
            << u"258013"_qs << u"25801b13"_qs << true << 0 << QString();
        QTest::newRow("backspace on nothing does nothing")
            << u"2580"_qs << u"bb2580"_qs << true << 0 << QString();
        QTest::newRow("letters and non-ASCII digits ignored")
            << u"2580"_qs << u"2x5\u06638٠0"_qs << true << 0 << QString();
        QTest::newRow("a digit after a wrong four starts again")
            << u"2580"_qs << u"11112580"_qs << true << 0 << QString();
    }

    void keypadByKeyboard()
    {
        QFETCH(QString, pin);
        QFETCH(QString, keys);
        QFETCH(bool, unlocked);
        QFETCH(int, dots);
        QFETCH(QString, error);

        ServiceFixture service;
        ClientModels models(service.baseUrl());
        UiHarness ui;
        models.provide();
        waitBlocking(models.account.load());
        QVERIFY(waitBlocking(
            models.account.registerAccount(u"lock@example.com"_qs, u"en"_qs, u"long enough"_qs)));
        waitBlocking(models.lock->load());
        QVERIFY(waitBlocking(models.lock->setPin(pin)));
        models.lock->lockNow();

        QQuickWindow *window = ui.load(u"qrc:/harness/LoginHarness.qml"_qs);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(find(window, "pinLockScreen"));
        QTRY_VERIFY(find(window, "pinLockScreen")->hasActiveFocus());
        QVERIFY(!find(window, "mainScreen"));
        // One dot per digit of this PIN (the Row holds its Repeater besides the dots).
        QCOMPARE(find(window, "pinDots")->childItems().size() - 1, pin.size());

        // Escape and the back key do not leave the lock screen.
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::keyClick(window, Qt::Key_Back);
        QVERIFY(find(window, "pinLockScreen"));

        typeKeys(window, keys);
        QCOMPARE(!models.lock->locked(), unlocked);
        if (unlocked) {
            QTRY_VERIFY(find(window, "mainScreen"));
            QTRY_VERIFY(!find(window, "pinLockScreen"));
            return;
        }
        QObject *controller = controllerIn(window);
        QCOMPARE(controller->property("enteredCount").toInt(), dots);
        QCOMPARE(find<QObject>(window, "pinError")->property("text").toString(), error);
        if (!error.isEmpty()) {
            // The shake, over by itself; the next key clears the message.
            QVERIFY(controller->property("shaking").toBool());
            QTRY_VERIFY(!controller->property("shaking").toBool());
            typeKeys(window, u"1"_qs);
            QCOMPARE(find<QObject>(window, "pinError")->property("text").toString(), QString());
        }
    }

    // Locking over the main window and unlocking it returns the user to where they were: the same
    // tab, the same page stack, a dialog still open. While locked, the lock screen covers the
    // window and its dialogs, and a click on the dialog below does not reach it.
    void unlockingReturnsWhereTheUserWas()
    {
        // The account tab, made inside the main window, once looped on its width (and collapsed
        // its header's plan badge).
        QTest::failOnWarning(QRegularExpression(u"[Bb]inding loop"_qs));
        ServiceFixture service;
        ClientModels models(service.baseUrl());
        UiHarness ui;
        models.provide();
        waitBlocking(models.account.load());
        QVERIFY(waitBlocking(
            models.account.registerAccount(u"where@example.com"_qs, u"en"_qs, u"long enough"_qs)));
        waitBlocking(models.lock->load());
        QVERIFY(waitBlocking(models.lock->setPin(u"2580"_qs)));
        QVERIFY(!models.lock->locked());

        QQuickWindow *window = ui.load(u"qrc:/harness/LoginHarness.qml"_qs);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(find(window, "mainScreen"));
        const QPointer<QQuickItem> main = find(window, "mainScreen");
        find<QObject>(window, "mainNav")->setProperty("currentTab", 2);
        QTRY_VERIFY(find(window, "accountScreen"));

        const auto lockAndUnlock = [&]() -> bool {
            models.lock->lockNow();
            if (!QTest::qWaitFor([&] { return find(window, "pinLockScreen") != nullptr; })) {
                return false;
            }
            if (!main || main->isVisible()
                || !QTest::qWaitFor([&] { return find(window, "pinLockScreen")->hasActiveFocus(); })) {
                return false;
            }
            typeKeys(window, u"2580"_qs);
            return !models.lock->locked()
                && QTest::qWaitFor([&] { return find(window, "pinLockScreen") == nullptr; });
        };

        // A dialog open over the tab.
        QVERIFY(QMetaObject::invokeMethod(find<QObject>(window, "signOutRow"), "clicked"));
        auto *dialog = find<QObject>(window, "signOutDialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        auto *yes = find<QQuickItem>(window, "yesButton");
        QVERIFY(yes);
        const QPoint onYes = yes->mapToScene(QPointF(yes->width() / 2, yes->height() / 2)).toPoint();
        models.lock->lockNow();
        QTRY_VERIFY(find(window, "pinLockScreen"));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onYes);
        QTest::qWait(50);
        QVERIFY(models.account.isSignedIn());
        typeKeys(window, u"2580"_qs);
        QTRY_VERIFY(!find(window, "pinLockScreen"));
        QCOMPARE(find(window, "mainScreen"), main.data());
        QVERIFY(main->isVisible());
        QVERIFY(dialog->property("opened").toBool());
        QVERIFY(QMetaObject::invokeMethod(find<QObject>(window, "noButton"), "clicked"));
        QTRY_VERIFY(!dialog->property("visible").toBool());

        // A page pushed on the tab's stack.
        QVERIFY(QMetaObject::invokeMethod(find<QObject>(window, "sessionsRow"), "clicked"));
        QTRY_VERIFY(find(window, "sessionsScreen"));
        const QPointer<QObject> page = find<QObject>(window, "sessionsScreen");
        QObject *stack = find<QObject>(window, "tabContent")->property("item").value<QObject *>();
        QVERIFY(stack);
        QTRY_COMPARE(stack->property("depth").toInt(), 2);
        QVERIFY(lockAndUnlock());
        QVERIFY(main && main->isVisible());
        QCOMPARE(find<QObject>(window, "mainNav")->property("currentTab").toInt(), 2);
        QCOMPARE(stack->property("depth").toInt(), 2);
        QVERIFY(page);
        QCOMPARE(find<QObject>(window, "sessionsScreen"), page.data());

        // A sign-out drops the kept window: the next session starts afresh.
        waitBlocking(models.account.logout());
        QTRY_VERIFY(!main);
    }

    // Digits typed while a check runs count: after a wrong PIN of full length they begin the next
    // entry; with a PIN of unknown length (stored before its length was) they extend the entry.
    void keysTypedWhileACheckRunsAreKept()
    {
        MemoryPreferences preferences;
        MemorySecureStore store;
        ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        auto makeLock = [&] {
            return std::make_unique<LockProvider>(preferences, store, nullptr,
                                                  std::make_unique<platform::FakeUserVerification>(), clock);
        };
        {
            auto lock = makeLock();
            waitBlocking(lock->load());
            QVERIFY(waitBlocking(lock->setPin(u"2580"_qs)));
            lock->lockNow();
            PinLockController pin(lock.get(), nullptr, nullptr);
            QCOMPARE(pin.dotCount(), 4);
            for (int d : { 1, 1, 1, 1 }) {
                pin.digit(d);
            }
            QVERIFY(pin.busy());
            for (int d : { 2, 5, 9 }) {
                pin.digit(d);
            }
            pin.backspace();
            pin.digit(8);
            pin.digit(0);
            QTRY_VERIFY(!lock->locked());
        }

        QVERIFY(waitBlocking(makeLock()->setPin(u"258013"_qs)));
        waitBlocking(store.remove(lockkeys::pinLength));
        auto lock = makeLock();
        waitBlocking(lock->load());
        QVERIFY(lock->locked());
        PinLockController pin(lock.get(), nullptr, nullptr);
        QCOMPARE(pin.dotCount(), 6);
        for (int d : { 2, 5, 8, 0 }) {
            pin.digit(d);
        }
        QVERIFY(pin.busy());
        pin.digit(1);
        pin.digit(9);
        pin.backspace();
        QCOMPARE(pin.enteredCount(), 5);
        pin.digit(3);
        QTRY_VERIFY(!lock->locked());
        QCOMPARE(pin.problem(), PinLockController::Problem::None);
    }

    // A PIN that cannot be checked (the store does not answer) is said at once, without the shake,
    // and the lock stays; once the store answers again the PIN unlocks.
    void unreadableStoreIsSaidAtOnce()
    {
        MemoryPreferences preferences;
        ReadFailingStore store;
        ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        LockProvider lock(preferences, store, nullptr, std::make_unique<platform::FakeUserVerification>(),
                          clock);
        waitBlocking(lock.load());
        QVERIFY(waitBlocking(lock.setPin(u"2580"_qs)));
        lock.lockNow();
        store.failReads = true;
        PinLockController pin(&lock, nullptr, nullptr);
        for (int d : { 2, 5, 8, 0 }) {
            pin.digit(d);
        }
        QTRY_VERIFY(!pin.busy());
        QCOMPARE(pin.problem(), PinLockController::Problem::CheckFailed);
        QCOMPARE(pin.errorText(), u"The PIN could not be checked: the secure store is not available."_qs);
        QCOMPARE(pin.enteredCount(), 0);
        QVERIFY(!pin.shaking());
        QVERIFY(lock.locked());

        store.failReads = false;
        for (int d : { 2, 5, 8, 0 }) {
            pin.digit(d);
        }
        QTRY_VERIFY(!lock.locked());
        QCOMPARE(pin.problem(), PinLockController::Problem::None);
    }

    void biometricTriedOncePerShowing()
    {
        ServiceFixture service;
        ClientModels models(service.baseUrl());
        waitBlocking(models.lock->load());
        QVERIFY(waitBlocking(models.lock->setPin(u"2580"_qs)));
        QVERIFY(models.lock->setBiometricEnabled(true));
        models.lock->lockNow();
        models.verification->outcome = platform::UserVerification::Outcome::Canceled;
        PinLockController pin(models.lock.get(), nullptr, nullptr);
        QVERIFY(pin.biometricKey());
        pin.start();
        pin.biometric();
        QTRY_COMPARE(models.verification->reasons, QStringList { u"Unlock Quorvi"_qs });
        QVERIFY(models.lock->locked());
        // A new showing tries again, and a pass unlocks.
        models.verification->outcome = platform::UserVerification::Outcome::Verified;
        PinLockController again(models.lock.get(), nullptr, nullptr);
        again.start();
        QTRY_VERIFY(!models.lock->locked());
    }

    // "Forgot PIN?": after the question, the tunnel's account state goes, the account signs out and
    // the lock is removed (its policy kept); the gate shows the sign-in screen. A store that refuses
    // the removal changes nothing and says so, and the same link tries again.
    void forgottenPinSignsOutAndRemovesTheLock()
    {
        ServiceFixture service;
        ClientModels models(service.baseUrl());
        UiHarness ui;
        models.provide();
        waitBlocking(models.account.load());
        QVERIFY(waitBlocking(
            models.account.registerAccount(u"forgot@example.com"_qs, u"en"_qs, u"long enough"_qs)));
        waitBlocking(models.lock->load());
        QVERIFY(models.lock->setPolicy(LockProvider::LockPolicy::After5m));
        QVERIFY(waitBlocking(models.lock->setPin(u"2580"_qs)));
        models.lock->lockNow();

        QQuickWindow *window = ui.load(u"qrc:/harness/LoginHarness.qml"_qs);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(find(window, "pinLockScreen"));

        // Cancelling the question changes nothing.
        QObject *dialog = find<QObject>(window, "pinForgotDialog");
        QMetaObject::invokeMethod(find(window, "pinForgot"), "clicked");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QMetaObject::invokeMethod(dialog, "_answer", Q_ARG(QVariant, false));
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(models.lock->hasPin());
        QVERIFY(models.account.isSignedIn());

        models.lockSecure.setFailWrites(true);
        QMetaObject::invokeMethod(find(window, "pinForgot"), "clicked");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QMetaObject::invokeMethod(dialog, "_answer", Q_ARG(QVariant, true));
        QTRY_COMPARE(
            find<QObject>(window, "pinError")->property("text").toString(),
            u"The PIN could not be removed. Nothing was changed; press “Forgot PIN?” to try again."_qs);
        QVERIFY(find(window, "pinLockScreen"));
        QVERIFY(find(window, "pinForgot")->isEnabled());
        QVERIFY(models.account.isSignedIn());
        QVERIFY(models.lock->hasPin());
        QVERIFY(models.lock->locked());

        models.lockSecure.setFailWrites(false);
        QMetaObject::invokeMethod(find(window, "pinForgot"), "clicked");
        QTRY_VERIFY(find(window, "loginScreen"));
        QVERIFY(!models.account.isSignedIn());
        QTRY_VERIFY(!models.lock->hasPin());
        QVERIFY(!models.lock->locked());
        QCOMPARE(models.lock->policy(), LockProvider::LockPolicy::After5m);
        QVERIFY(models.lockSecure.values().isEmpty());
    }

    void pinSetupRules_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("three digits") << u"123"_qs << false;
        QTest::newRow("five with a letter") << u"12a45"_qs << false;
        QTest::newRow("seven digits") << u"1234567"_qs << false;
        QTest::newRow("Arabic-Indic digits") << u"\u0661\u0662\u0663\u0664"_qs << false;
        QTest::newRow("four digits") << u"1234"_qs << true;
        QTest::newRow("six digits") << u"123456"_qs << true;
    }

    void pinSetupRules()
    {
        QFETCH(QString, first);
        QFETCH(bool, accepted);
        PinSetupController setup;
        QSignalSpy finished(&setup, &PinSetupController::finished);
        QCOMPARE(setup.next(first), accepted);
        QCOMPARE(setup.step(),
                 accepted ? PinSetupController::Step::Confirmation : PinSetupController::Step::FirstEntry);
        QCOMPARE(setup.errorText(), accepted ? QString() : u"PIN must be 4–6 digits."_qs);
        if (!accepted) {
            return;
        }
        // A different confirmation is refused and the first entry kept; the same one finishes.
        QVERIFY(!setup.confirm(first + u"0"_qs));
        QCOMPARE(setup.errorText(), u"PINs don't match. Try again."_qs);
        QCOMPARE(setup.step(), PinSetupController::Step::Confirmation);
        QVERIFY(setup.confirm(first));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toString(), first);
    }

    // The security page: the lock switched on through the setup page (mismatch clears only the
    // confirmation), left off when the setup page is left, switched off after the question; the
    // biometric switches disabled where the system has no prompt.
    void securitySettings()
    {
        ServiceFixture service;
        ClientModels models(service.baseUrl());
        models.verification->availabilityAnswer = Availability::Unsupported;
        UiHarness ui;
        models.provide();
        waitBlocking(models.lock->load());

        QQuickWindow *window = ui.load(u"qrc:/harness/PagesHarness.qml"_qs);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QMetaObject::invokeMethod(window, "openSecurity");
        QTRY_VERIFY(find(window, "securitySettingsScreen"));

        // Without a system prompt both biometric switches are off limits and say why.
        QQuickItem *connectSwitch = find(window, "connectBiometricSwitch");
        QTRY_COMPARE(connectSwitch->property("subtitle").toString(), u"Not available on this device"_qs);
        QVERIFY(!connectSwitch->isEnabled());
        QVERIFY(!find(window, "biometricSwitch")->isVisible());

        // On, then back without a PIN: still off.
        QQuickItem *appLock = find(window, "appLockSwitch");
        QMetaObject::invokeMethod(appLock, "clicked");
        QTRY_VERIFY(find(window, "pinSetupScreen"));
        QMetaObject::invokeMethod(find(window, "pinSetupScreen"), "goBack");
        QTRY_VERIFY(!find(window, "pinSetupScreen"));
        QVERIFY(!models.lock->hasPin());
        QVERIFY(!appLock->property("checked").toBool());

        // On, with a mismatch on the way.
        QMetaObject::invokeMethod(appLock, "clicked");
        QTRY_VERIFY(find(window, "pinSetupScreen"));
        QQuickItem *firstField = find(window, "pinFirstField");
        QQuickItem *confirmField = find(window, "pinConfirmField");
        QQuickItem *submit = find(window, "pinSetupSubmit");
        firstField->setProperty("text", u"1234567"_qs);
        QCOMPARE(firstField->property("text").toString(), u"123456"_qs); // the field stops at six
        // Only ASCII digits stay, set or typed.
        firstField->setProperty("text", u"1a2٣ 3"_qs);
        QCOMPARE(firstField->property("text").toString(), u"123"_qs);
        firstField->forceActiveFocus();
        typeKeys(window, u"x4-"_qs);
        QCOMPARE(firstField->property("text").toString(), u"1234"_qs);
        firstField->setProperty("text", u"123"_qs);
        QMetaObject::invokeMethod(submit, "clicked");
        QCOMPARE(firstField->property("errorText").toString(), u"PIN must be 4–6 digits."_qs);
        firstField->setProperty("text", u"4826"_qs);
        QMetaObject::invokeMethod(submit, "clicked");
        QTRY_VERIFY(confirmField->isVisible());
        confirmField->setProperty("text", u"4827"_qs);
        QMetaObject::invokeMethod(submit, "clicked");
        QCOMPARE(confirmField->property("text").toString(), QString());
        QCOMPARE(confirmField->property("errorText").toString(), u"PINs don't match. Try again."_qs);
        QCOMPARE(firstField->property("text").toString(), u"4826"_qs);
        confirmField->setProperty("text", u"4826"_qs);
        QMetaObject::invokeMethod(submit, "clicked");
        QTRY_VERIFY(models.lock->hasPin());
        QTRY_VERIFY(!find(window, "pinSetupScreen"));
        QVERIFY(!models.lock->locked());
        QVERIFY(waitBlocking(models.lock->tryUnlockWithPin(u"4826"_qs)));
        QTRY_VERIFY(appLock->property("checked").toBool());
        QVERIFY(find(window, "changePinRow")->isVisible());
        QCOMPARE(find<QObject>(window, "policyRow")->property("value").toString(),
                 u"Immediately on background"_qs);
        QVERIFY(!find(window, "biometricSwitch")->isEnabled());

        // The policy picker applies at once.
        QObject *sheet = find<QObject>(window, "policySheet");
        QMetaObject::invokeMethod(sheet, "chosen", Q_ARG(QVariant, int(LockProvider::LockPolicy::After15m)),
                                  Q_ARG(int, 3));
        QCOMPARE(models.lock->policy(), LockProvider::LockPolicy::After15m);
        QTRY_COMPARE(find<QObject>(window, "policyRow")->property("value").toString(),
                     u"After 15 minutes"_qs);

        // Off, after the question.
        QObject *dialog = find<QObject>(window, "disableLockDialog");
        QMetaObject::invokeMethod(appLock, "clicked");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QMetaObject::invokeMethod(dialog, "_answer", Q_ARG(QVariant, false));
        QVERIFY(models.lock->hasPin());
        QMetaObject::invokeMethod(appLock, "clicked");
        QTRY_VERIFY(dialog->property("opened").toBool());
        QMetaObject::invokeMethod(dialog, "_answer", Q_ARG(QVariant, true));
        QTRY_VERIFY(!models.lock->hasPin());
        QCOMPARE(models.lock->policy(), LockProvider::LockPolicy::After15m);
    }

    // The check before a sensitive action, in each of its ways.
    void localAuthGate()
    {
        ServiceFixture service;
        ClientModels models(service.baseUrl());
        waitBlocking(models.lock->load());
        LocalAuthController gate(models.lock.get());
        QSignalSpy noLock(&gate, &LocalAuthController::noLockQuestion);
        QSignalSpy pinAsked(&gate, &LocalAuthController::pinQuestion);
        QSignalSpy decided(&gate, &LocalAuthController::decided);

        // No lock: the question only, never a PIN; an answer to the wrong question counts for nothing.
        gate.request(u"Approve sign-in?"_qs);
        QTRY_COMPARE(noLock.size(), 1);
        gate.answerPin(true);
        QCOMPARE(decided.size(), 0);
        gate.answerNoLock(false);
        QCOMPARE(decided.size(), 1);
        QCOMPARE(decided.takeFirst().at(0).toBool(), false);
        QCOMPARE(pinAsked.size(), 0);

        // With a PIN and biometric unlock: the system prompt first, with the caller's reason.
        QVERIFY(waitBlocking(models.lock->setPin(u"2580"_qs)));
        QVERIFY(models.lock->setBiometricEnabled(true));
        gate.request(u"Approve sign-in?"_qs);
        QTRY_COMPARE(decided.size(), 1);
        QCOMPARE(decided.takeFirst().at(0).toBool(), true);
        QCOMPARE(models.verification->reasons, QStringList { u"Approve sign-in?"_qs });

        // A failed prompt falls back to the PIN; the PIN dialog's check decides.
        models.verification->outcome = platform::UserVerification::Outcome::Failed;
        gate.request(u"Approve sign-in?"_qs);
        QTRY_COMPARE(pinAsked.size(), 1);
        PinPromptController prompt(models.lock.get());
        QSignalSpy verified(&prompt, &PinPromptController::verified);
        QSignalSpy failed(&prompt, &PinPromptController::failed);
        prompt.submit(u"258"_qs);
        QCOMPARE(prompt.errorText(), u"PIN must be 4–6 digits."_qs);
        prompt.submit(u"2581"_qs);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(prompt.errorText(), u"Wrong PIN"_qs);
        prompt.submit(u"2580"_qs);
        QTRY_COMPARE(verified.size(), 1);
        gate.answerPin(true);
        QCOMPARE(decided.size(), 1);
        QCOMPARE(decided.takeFirst().at(0).toBool(), true);
        QCOMPARE(PinPromptController::filtered(u"12a3\u0664456789"_qs), u"123456"_qs);
    }

private:
    MemoryPreferences m_preferences;
    std::unique_ptr<LocaleProvider> m_locale;
};

QTEST_MAIN(TestLockScreens)
#include "tst_lock_screens.moc"
