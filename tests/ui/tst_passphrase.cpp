#include "account/user_agent.h"
#include "lock_fixture.h"
#include "support/memory_preferences.h"
#include "ui/passphrase/passphrase_controllers.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvi;
using devkit::testing::ServiceFixture;
using LoginError = AccountProvider::LoginError;

// Anonymous accounts: the account-number field's rule, the texts of failures, the credentials file,
// and the whole round through the client's window against the development account service.
class TestPassphrase : public QObject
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

    // The formatter upper-cases, keeps only A to Z and 2 to 7, stops after eight characters and
    // puts a hyphen before the fifth. In the first row, k7m1-3x89ya loses 1, the typed hyphen, 8
    // and 9, which leaves K7M3XYA and so K7M3-XYA.
    void accountNumberField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");

        QTest::newRow("lower case, 1 8 9 and a typed hyphen") << u"k7m1-3x89ya"_qs << u"K7M3-XYA"_qs;
        QTest::newRow("four stay without hyphen") << u"k7m3"_qs << u"K7M3"_qs;
        QTest::newRow("the fifth brings the hyphen") << u"K7M3X"_qs << u"K7M3-X"_qs;
        QTest::newRow("twelve pasted keep eight") << u"ABCDEFGHJKLM"_qs << u"ABCD-EFGH"_qs;
        // Running the formatter over its own output has to change nothing.
        QTest::newRow("reformatting a formatted one") << u"ABCD-EFGH"_qs << u"ABCD-EFGH"_qs;
        // The first letter is a Cyrillic one that looks like a Latin a. It is dropped with the
        // other two foreign letters, so only b, c and 2 remain.
        QTest::newRow("letters of other scripts dropped") << u"аbcдé2"_qs << u"BC2"_qs;
        QTest::newRow("nothing left") << u"0189 -"_qs << QString();
    }

    void accountNumberField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(PassphraseLoginController::formatAccountNumber(typed), shown);
    }

    void failureTexts_data()
    {
        QTest::addColumn<LoginError>("kind");
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("signup");
        QTest::addColumn<QString>("text");

        QTest::newRow("none") << LoginError::None << QString() << true << QString();
        QTest::newRow("login wrong credentials")
            << LoginError::InvalidCredentials << u"invalid_credentials"_qs << false
            << u"Wrong number or passphrase"_qs;
        QTest::newRow("signup device limit")
            << LoginError::DeviceLimitReached << u"device_limit_reached"_qs << true
            << u"Could not create the account (device_limit_reached)"_qs;
        QTest::newRow("login device limit") << LoginError::DeviceLimitReached << u"device_limit_reached"_qs
                                            << false << u"Could not sign in (device_limit_reached)"_qs;
        QTest::newRow("no server") << LoginError::ServerUrlMissing << u"server_url_missing"_qs << true
                                   << u"Server not configured"_qs;
        QTest::newRow("network") << LoginError::NetworkError << u"network_error"_qs << false
                                 << u"No connection to the server"_qs;
        QTest::newRow("certificate refused") << LoginError::CertificateRefused << u"certificate_refused"_qs
                                             << false << u"The server's identity could not be verified."_qs;
        QTest::newRow("server") << LoginError::ServerError << u"server_error"_qs << true
                                << u"Server error, try again later"_qs;
        QTest::newRow("other code") << LoginError::Other << u"invalid_input"_qs << false
                                    << u"Could not sign in (invalid_input)"_qs;
    }

    void failureTexts()
    {
        QFETCH(LoginError, kind);
        QFETCH(QString, details);
        QFETCH(bool, signup);
        QFETCH(QString, text);
        QCOMPARE(passphraseErrorText(kind, details, signup), text);
    }

    void fileName()
    {
        QCOMPARE(PassphraseSignupController::fileNameFor(u"K7M3-XQYA"_qs),
                 u"quorvi-account-K7M3-XQYA.txt"_qs);
        // Nothing of a hostile number reaches the path but letters, digits and hyphens.
        QCOMPARE(PassphraseSignupController::fileNameFor(u"../../x/..\\y z"_qs),
                 u"quorvi-account-xyz.txt"_qs);
    }

    void defaultFolder()
    {
        PassphraseSignupController signup;
        signup.setFolderLookups([] { return u"/home/u/Downloads"_qs; },
                                [] { return u"/home/u/Documents"_qs; });
        QCOMPARE(signup.defaultFolder(), QUrl::fromLocalFile(u"/home/u/Downloads"_qs));
        signup.setFolderLookups([] { return QString(); }, [] { return u"/home/u/Documents"_qs; });
        QCOMPARE(signup.defaultFolder(), QUrl::fromLocalFile(u"/home/u/Documents"_qs));
        signup.setFolderLookups([] { return QString(); }, [] { return QString(); });
        QCOMPARE(signup.defaultFolder(), QUrl());
    }

    // The credentials file goes into the downloads folder (else documents) under a name of its own:
    // a file already there (an earlier account's credentials, say) is never replaced; a failure
    // is said with its reason and leaves nothing behind.
    void savedFileNeverReplacesAnother()
    {
        ServiceFixture service;
        ClientModels models(service.baseUrl());
        waitBlocking(models.account.load());
        PassphraseSignupController signup(&models.account);
        signup.setLocale(u"en"_qs);
        signup.generate();
        QTRY_VERIFY_WITH_TIMEOUT(signup.disclosing(), 10000);
        const QString name = signup.suggestedFileName();
        const QString stem = name.chopped(4);
        QSignalSpy notices(&signup, &PassphraseSignupController::notice);

        QTemporaryDir downloads;
        QTemporaryDir documents;
        signup.setFolderLookups([&] { return downloads.path(); }, [&] { return documents.path(); });
        {
            QFile earlier(downloads.filePath(name));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("an earlier account");
        }
        QVERIFY(signup.saveFile());
        QVERIFY(signup.saveFile());
        const QString second = downloads.filePath(stem + u" (2).txt"_qs);
        const QString third = downloads.filePath(stem + u" (3).txt"_qs);
        QCOMPARE(notices.at(0).at(0).toString(), u"Saved to "_qs + second);
        QCOMPARE(notices.at(1).at(0).toString(), u"Saved to "_qs + third);
        QFile earlier(downloads.filePath(name));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("an earlier account"));
        for (const QString &path : { second, third }) {
            QFile saved(path);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(saved.readAll()), signup.credentialsText());
            QCOMPARE(saved.permissions()
                         & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                     QFile::Permissions());
        }

        // No downloads folder: the documents folder.
        signup.setFolderLookups([] { return QString(); }, [&] { return documents.path(); });
        QVERIFY(signup.saveFile());
        QCOMPARE(notices.last().at(0).toString(), u"Saved to "_qs + documents.filePath(name));

        // Neither: said so.
        signup.setFolderLookups([] { return QString(); }, [] { return QString(); });
        QVERIFY(!signup.saveFile());
        QCOMPARE(notices.last().at(0).toString(),
                 u"Could not save file: there is no downloads or documents folder"_qs);

        // A folder that cannot hold the file (below a plain file, so even the superuser cannot
        // write there): the reason is said, nothing is claimed or left.
        const QString blocked = downloads.filePath(u"plain"_qs);
        {
            QFile plain(blocked);
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        signup.setFolderLookups([&] { return blocked + u"/sub"_qs; }, [] { return QString(); });
        QVERIFY(!signup.saveFile());
        const QString failure = notices.last().at(0).toString();
        QVERIFY2(failure.startsWith(u"Could not save file: "_qs) && failure.size() > 21, qPrintable(failure));
        QCOMPARE(QDir(downloads.path()).entryList(QDir::Files).size(), 4); // plain + the three above
    }

    // The credentials are on screen before the gate shows the main window, and stay there while the
    // profile and configuration fetches that follow stall or fail: the user can save them and go on.
    void credentialsShownBeforeTheSlowFetches_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("stalled") << int(devkit::FaultPlan::Mode::Stall);
        QTest::newRow("failing") << int(devkit::FaultPlan::Mode::Status);
    }

    void credentialsShownBeforeTheSlowFetches()
    {
        QFETCH(int, mode);
        ServiceFixture service;
        ClientModels models(service.baseUrl());
        UiHarness ui;
        models.provide();
        waitBlocking(models.account.load());
        waitBlocking(models.lock->load());
        QQuickWindow *window = ui.load(u"qrc:/harness/LoginHarness.qml"_qs);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(find(window, "loginScreen"));
        auto *signup = find<PassphraseSignupController>(window, "passphraseSignupController");
        QQuickItem *disclosure = find(window, "passphraseDisclosure");

        // Everything below "/v1/me" (the profile, the configuration, ...) stalls or fails.
        devkit::FaultPlan plan;
        plan.mode = devkit::FaultPlan::Mode(mode);
        plan.count = 1000;
        plan.pathPrefix = u"/v1/me"_qs;
        plan.stallMs = 600000; // longer than the test; the service is stopped at its end
        service.service().faults().arm(plan);

        // What the window shows at the moment the session is taken (and the gate loads the main
        // window), and whether the main window came before the credentials.
        bool shownAtSignIn = false;
        bool signedInAnnounced = false;
        bool mainBeforeCredentials = false;
        QObject::connect(&models.account, &AccountProvider::signedInChanged, window, [&] {
            // The moment the session is taken (the test's own sign-out at its end changes nothing).
            if (models.account.isSignedIn()) {
                signedInAnnounced = true;
                shownAtSignIn
                    = signup->disclosing() && findItem(disclosure, u"passphraseSignupScreen"_qs) != nullptr;
            }
        });
        QObject::connect(signup, &PassphraseSignupController::credentialsChanged, window, [&] {
            if (signup->disclosing() && find(window, "mainScreen")) {
                mainBeforeCredentials = true;
            }
        });

        QMetaObject::invokeMethod(find(window, "loginTabs"), "select", Q_ARG(QVariant, 1));
        QTRY_VERIFY(find(window, "method-passphrase-signup")->isVisible());
        QMetaObject::invokeMethod(find(window, "method-passphrase-signup"), "clicked");
        QTRY_VERIFY(find(window, "passphraseSignupScreen"));
        QMetaObject::invokeMethod(find(window, "passphraseGenerate"), "clicked");
        // The announcement, not the session itself: the session is there a moment before the
        // account says so (after its write to the keychain).
        QTRY_VERIFY_WITH_TIMEOUT(signedInAnnounced, 10000);
        QVERIFY(shownAtSignIn);
        QVERIFY(!mainBeforeCredentials);

        // The fetches reached the service and got their fault; the credentials are still there.
        QTRY_VERIFY_WITH_TIMEOUT(service.service().faults().state().value(u"served"_qs).toInt() >= 1, 10000);
        if (plan.mode == devkit::FaultPlan::Mode::Status) {
            QTRY_VERIFY_WITH_TIMEOUT(!models.account.busy(), 10000);
        }
        QVERIFY(!models.account.me().has_value());
        QVERIFY(models.account.isSignedIn());
        QTRY_VERIFY(find(window, "mainScreen"));
        QQuickItem *page = findItem(disclosure, u"passphraseSignupScreen"_qs);
        QVERIFY(page && page->isVisible());
        const QString number = signup->accountNumber();
        QCOMPARE(findItem(page, u"passphraseNumberValue"_qs)->property("text").toString(), number);
        QCOMPARE(findItem(page, u"passphrasePhraseValue"_qs)->property("text").toString(),
                 signup->passphrase());

        QTemporaryDir downloads;
        signup->setFolderLookups([&] { return downloads.path(); }, [] { return QString(); });
        QMetaObject::invokeMethod(findItem(page, u"passphraseDownload"_qs), "clicked");
        QVERIFY(QFile::exists(downloads.filePath(PassphraseSignupController::fileNameFor(number))));
        signup->setAcknowledged(true);
        QMetaObject::invokeMethod(findItem(page, u"passphraseContinue"_qs), "clicked");
        QTRY_VERIFY(!findItem(disclosure, u"passphraseSignupScreen"_qs));
        QVERIFY(!signup->disclosing());

        // Signed out while the fetches still stall: the sign-in pages are ready at once, not busy
        // with the earlier sign-up's fetches.
        waitBlocking(models.account.logout());
        QTRY_VERIFY(find(window, "loginScreen"));
        QVERIFY(!models.account.busy());
        QVERIFY(!signup->busy());
        QVERIFY(!signup->disclosing());
    }

    // Create an anonymous account through the window: the credentials stay on screen over the main
    // window until confirmed, are copied and saved into the downloads folder; then sign out and
    // sign in again with the number and passphrase.
    void createSignOutAndSignInAgain()
    {
        ServiceFixture service;
        ClientModels models(service.baseUrl());
        UiHarness ui;
        models.provide();
        waitBlocking(models.account.load());
        waitBlocking(models.lock->load());
        QQuickWindow *window = ui.load(u"qrc:/harness/LoginHarness.qml"_qs);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(find(window, "loginScreen"));

        QMetaObject::invokeMethod(find(window, "loginTabs"), "select", Q_ARG(QVariant, 1));
        QTRY_VERIFY(find(window, "method-passphrase-signup")->isVisible());
        QMetaObject::invokeMethod(find(window, "method-passphrase-signup"), "clicked");
        QTRY_VERIFY(find(window, "passphraseSignupScreen"));
        QMetaObject::invokeMethod(find(window, "passphraseGenerate"), "clicked");

        // Signed in at once: the main window behind, the credentials in front.
        QTRY_VERIFY_WITH_TIMEOUT(models.account.isSignedIn(), 10000);
        QTRY_VERIFY(find(window, "mainScreen"));
        auto *signup = find<PassphraseSignupController>(window, "passphraseSignupController");
        QTRY_VERIFY(signup->disclosing());
        QQuickItem *disclosure = findItem(find(window, "passphraseDisclosure"), u"passphraseSignupScreen"_qs);
        QVERIFY(disclosure && disclosure->isVisible());
        const QString number = signup->accountNumber();
        const QString phrase = signup->passphrase();
        QVERIFY2(QRegularExpression(u"^[A-Z2-7]{4}-[A-Z2-7]{4}$"_qs).match(number).hasMatch(),
                 qPrintable(number));
        QCOMPARE(phrase.split(u'-').size(), 5);
        QCOMPARE(findItem(disclosure, u"passphraseNumberValue"_qs)->property("text").toString(), number);
        QCOMPARE(findItem(disclosure, u"passphrasePhraseValue"_qs)->property("text").toString(), phrase);

        // Copy.
        QMetaObject::invokeMethod(findItem(disclosure, u"passphrasePhraseCopy"_qs), "clicked");
        QCOMPARE(QGuiApplication::clipboard()->text(), phrase);
        QMetaObject::invokeMethod(findItem(disclosure, u"passphraseCopyBoth"_qs), "clicked");
        QVERIFY(QGuiApplication::clipboard()->text().contains(number));
        QVERIFY(QGuiApplication::clipboard()->text().contains(phrase));

        // Saved straight into the downloads folder.
        QTemporaryDir downloads;
        signup->setFolderLookups([&] { return downloads.path(); }, [] { return QString(); });
        QSignalSpy notices(signup, &PassphraseSignupController::notice);
        QVERIFY(signup->saveFile());
        const QString path = downloads.filePath(u"quorvi-account-"_qs + number + u".txt"_qs);
        QCOMPARE(notices.last().at(0).toString(), u"Saved to "_qs + path);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(saved.readAll());
        QVERIFY(text.contains(u"Account number: "_qs + number + u"\n"_qs));
        QVERIFY(text.contains(u"Passphrase: "_qs + phrase + u"\n"_qs));

        // Continue only once ticked; then the credentials are gone from the window.
        QQuickItem *proceed = findItem(disclosure, u"passphraseContinue"_qs);
        QVERIFY(!proceed->isEnabled());
        signup->setAcknowledged(true);
        QTRY_VERIFY(proceed->isEnabled());
        QMetaObject::invokeMethod(proceed, "clicked");
        QTRY_VERIFY(!signup->disclosing());
        QTRY_VERIFY(!findItem(find(window, "passphraseDisclosure"), u"passphraseSignupScreen"_qs));
        QVERIFY(signup->passphrase().isEmpty());
        QVERIFY(find(window, "mainScreen"));

        // Sign out, then in again with the number and the passphrase.
        waitBlocking(models.account.logout());
        QTRY_VERIFY(find(window, "loginScreen"));
        QMetaObject::invokeMethod(find(window, "loginTabs"), "select", Q_ARG(QVariant, 0));
        QTRY_VERIFY(find(window, "method-passphrase")->isVisible());
        QMetaObject::invokeMethod(find(window, "method-passphrase"), "clicked");
        QTRY_VERIFY(find(window, "passphraseLoginScreen"));
        QQuickItem *numberField = find(window, "passphraseNumberField");
        QQuickItem *phraseField = find(window, "passphrasePhraseField");
        QQuickItem *submit = find(window, "passphraseLoginSubmit");

        // Empty fields are refused; a wrong passphrase is said.
        QMetaObject::invokeMethod(submit, "clicked");
        QCOMPARE(numberField->property("errorText").toString(), u"required"_qs);
        QCOMPARE(phraseField->property("errorText").toString(), u"required"_qs);
        numberField->forceActiveFocus();
        for (const QChar c : number.toLower().remove(u'-') + u"-9"_qs) {
            QTest::keyClick(window, c.toLatin1());
        }
        QCOMPARE(numberField->property("text").toString(), number);
        phraseField->setProperty("text", u"wrong-words-are-not-it"_qs);
        QMetaObject::invokeMethod(submit, "clicked");
        QTRY_COMPARE(find<QObject>(window, "passphraseLoginError")->property("text").toString(),
                     u"Wrong number or passphrase"_qs);
        QVERIFY(!models.account.isSignedIn());

        phraseField->setProperty("text", phrase);
        QMetaObject::invokeMethod(submit, "clicked");
        QTRY_VERIFY_WITH_TIMEOUT(models.account.isSignedIn(), 10000);
        QTRY_VERIFY(find(window, "mainScreen"));
        QTRY_VERIFY(models.account.me().has_value());
        QCOMPARE(models.account.me()->accountNumber, number);
    }

private:
    // Declared before the locale provider that is built on it, so it is destroyed after it.
    MemoryPreferences m_preferences;
    std::unique_ptr<LocaleProvider> m_locale;
};

QTEST_MAIN(TestPassphrase)
#include "tst_passphrase.moc"
