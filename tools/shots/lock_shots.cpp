// Screenshots of the app lock, QR sign-in and anonymous-account pages: `quorvi_lock_shots <folder>`
// writes one PNG per page, language (English, Russian, Persian), look and size, against an
// in-process development account service. A tool, not a test.
#include "account/qr_login.h"
#include "account/user_agent.h"
#include "lock_fixture.h"
#include "shot_variants.h"
#include "ui/passphrase/passphrase_controllers.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdio>

using namespace quorvi;
using devkit::testing::ServiceFixture;

namespace {

void click(QObject *root, const char *name)
{
    if (QObject *item = root->findChild<QObject *>(QLatin1StringView(name))) {
        QMetaObject::invokeMethod(item, "clicked");
    } else {
        std::fprintf(stderr, "no %s\n", name);
    }
}

template <typename Predicate> bool waitFor(Predicate done, int ms = 10000)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (done()) {
            return true;
        }
        QTest::qWait(50);
    }
    return done();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    UserAgent::init();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    int failures = 0;

    for (const ShotVariant &shot : shotVariants()) {
        if (shot.language != u"en" && shot.language != u"ru" && shot.language != u"fa") {
            continue;
        }
        ServiceFixture service;
        ClientModels models(service.baseUrl(), shot.language);
        UiHarness ui;
        models.provide();
        models.locale.setLocale(shot.language);
        ui.theme->setMode(shot.dark ? ThemeProvider::Mode::Dark : ThemeProvider::Mode::Light);
        waitBlocking(models.account.load());
        waitBlocking(models.lock->load());
        const auto save = [&](QQuickWindow *window, const char *screen) {
            QTest::qWait(400);
            failures += saveShot(window, shot.stem(folder, QString::fromLatin1(screen)) + u".png"_qs) ? 0 : 1;
        };

        QQuickWindow *window = ui.load(u"qrc:/harness/LoginHarness.qml"_qs);
        if (!window) {
            std::fprintf(stderr, "cannot load the window\n");
            return 1;
        }
        window->resize(shot.size);
        waitFor([&] { return window->findChild<QObject *>(u"loginScreen"_qs) != nullptr; });
        auto *stack = window->findChild<QObject *>(u"loginStack"_qs);

        // Sign-in by passphrase, after a refused attempt.
        click(window, "method-passphrase");
        waitFor([&] { return window->findChild<QObject *>(u"passphraseLoginScreen"_qs) != nullptr; });
        window->findChild<QObject *>(u"passphraseNumberField"_qs)->setProperty("text", u"K7M3-XQYA"_qs);
        window->findChild<QObject *>(u"passphrasePhraseField"_qs)
            ->setProperty("text", u"not-the-right-words-here"_qs);
        click(window, "passphraseLoginSubmit");
        waitFor([&] { return models.account.loginError() != AccountProvider::LoginError::None; });
        save(window, "passphrase-login");
        QMetaObject::invokeMethod(stack, "pop", Q_ARG(QVariant, QVariant()));
        QTest::qWait(400);

        // The QR code waiting for approval.
        click(window, "method-qr");
        waitFor([&] {
            QObject *qr = window->findChild<QObject *>(u"qrLoginController"_qs);
            return qr && !qr->property("payload").toString().isEmpty();
        });
        save(window, "qr-display");
        QMetaObject::invokeMethod(stack, "pop", Q_ARG(QVariant, QVariant()));
        QTest::qWait(400);

        // A new anonymous account: the introduction, then the credentials.
        QMetaObject::invokeMethod(window->findChild<QObject *>(u"loginTabs"_qs), "select",
                                  Q_ARG(QVariant, 1));
        QTest::qWait(200);
        click(window, "method-passphrase-signup");
        waitFor([&] { return window->findChild<QObject *>(u"passphraseSignupScreen"_qs) != nullptr; });
        save(window, "passphrase-signup-intro");
        click(window, "passphraseGenerate");
        auto *signup = window->findChild<PassphraseSignupController *>(u"passphraseSignupController"_qs);
        waitFor([&] { return signup->disclosing(); });
        save(window, "passphrase-signup-credentials");
        signup->setAcknowledged(true);
        signup->finish();
        waitFor([&] { return window->findChild<QObject *>(u"mainScreen"_qs) != nullptr; });

        // The lock screen after a wrong PIN.
        waitBlocking(models.lock->setPin(u"2580"_qs));
        models.lock->lockNow();
        waitFor([&] { return window->findChild<QObject *>(u"pinLockScreen"_qs) != nullptr; });
        QObject *pin = window->findChild<QObject *>(u"pinLockController"_qs);
        for (int d : { 1, 1, 1, 1, 1, 1 }) {
            waitFor([&] { return !pin->property("busy").toBool(); });
            QMetaObject::invokeMethod(pin, "digit", Q_ARG(int, d));
        }
        waitFor([&] {
            return !pin->property("shaking").toBool() && !pin->property("errorText").toString().isEmpty();
        });
        save(window, "lock");
        waitBlocking(models.lock->tryUnlockWithPin(u"2580"_qs));

        // The security page and the approval page, as tabs open them.
        ui.engine.load(QUrl(u"qrc:/harness/PagesHarness.qml"_qs));
        auto *pages = qobject_cast<QQuickWindow *>(ui.engine.rootObjects().constLast());
        pages->resize(shot.size);
        QMetaObject::invokeMethod(pages, "openSecurity");
        QTest::qWait(300);
        save(pages, "security");
        QMetaObject::invokeMethod(pages, "openApproval", Q_ARG(QVariant, qrLoginPayload(u"shot-nonce"_qs)));
        save(pages, "qr-approve");

        delete pages;
        ModelRegistry::instance().clear();
    }
    return failures == 0 ? 0 : 1;
}
