// Screenshots of the account tab and its pages: `quorvi_account_shots <folder>` writes one PNG per
// page, language (English, Russian, Persian), look and size, against the development account
// service in-process with an account that has a subscription, payments, an invited friend, two
// sessions and an answered ticket. A tool, not a test.
#include "account/account_api.h"
#include "account/location_catalogue.h"
#include "account/provider_harness.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "l10n/locale_provider.h"
#include "lock/lock_provider.h"
#include "service_fixture.h"
#include "shot_variants.h"
#include "support/memory_preferences.h"
#include "support/memory_secure_store.h"
#include "support/support_service.h"
#include "ui_harness.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace quorvi;
using devkit::testing::ServiceFixture;

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    UserAgent::init();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    int failures = 0;

    // The account and its history.
    ServiceFixture service;
    harness::Surroundings env;
    AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
    AccountApi accountApi(account);
    LocationCatalogue locationCatalogue(account);
    waitBlocking(account.load());
    if (!waitBlocking(
            account.registerAccount(u"maria.ivanova@example.com"_qs, u"en"_qs, u"correct horse"_qs))) {
        std::fprintf(stderr, "cannot register at the development account service\n");
        return 1;
    }
    waitBlocking(accountApi.attachPassphrase());
    waitBlocking(accountApi.redeemPromo(u"WELCOME30"_qs));
    const QString code = waitBlocking(accountApi.getReferrals())->referralCode;
    const auto friendReply = service.call("POST", u"/v1/auth/register"_qs,
                                          { { u"email"_qs, u"friend@example.com"_qs },
                                            { u"password"_qs, u"friend password"_qs },
                                            { u"referral_code"_qs, code } });
    service.call("POST", u"/v1/me/promo/redeem"_qs, { { u"code"_qs, u"DEV7"_qs } },
                 friendReply.text("access_token"));
    service.call("POST", u"/v1/auth/passphrase/signup"_qs, { { u"referral_code"_qs, code } });
    harness::Surroundings second;
    AccountProvider other(second.preferences, second.secure, second.options(service.baseUrl()));
    waitBlocking(other.load());
    waitBlocking(other.login(u"maria.ivanova@example.com"_qs, u"en"_qs, u"correct horse"_qs));
    QTemporaryDir logDir;
    SupportService::Options options;
    options.logPath = logDir.filePath(u"none.log"_qs);
    SupportService support(account, harness::Surroundings::loopbackClients()(std::chrono::seconds(15)),
                           options);
    SupportContext context;
    context.platform = UserAgent::platform();
    waitBlocking(support.submitTicket(false, true, context,
                                      u"The tunnel drops every few minutes on hotel Wi-Fi"_qs,
                                      SupportType::Connection));
    service.advance(3600);
    const QList<SupportTicketSummary> tickets = waitBlocking(support.listMyTickets());
    const QString ticketId = tickets.isEmpty() ? QString() : tickets.first().id;
    waitBlocking(support.getTicket(ticketId)); // the support team's answer arrives
    waitBlocking(account.syncConfig());

    MemoryPreferences lockPreferences;
    MemorySecureStore lockSecure;
    LockProvider lock(lockPreferences, lockSecure, nullptr);
    waitBlocking(lock.load());
    waitBlocking(lock.setPin(u"2468"_qs));

    const QList<std::pair<QString, QVariantMap>> pages = {
        { u"account/AccountScreen"_qs, {} },
        { u"account/AuthMethodsScreen"_qs, {} },
        { u"account/SubscriptionScreen"_qs, {} },
        { u"account/ReferralScreen"_qs, {} },
        { u"account/ReferralStatsScreen"_qs, {} },
        { u"account/DevicesScreen"_qs, {} },
        { u"account/SessionsScreen"_qs, {} },
        { u"support/SupportScreen"_qs, {} },
        { u"support/SupportTicketsScreen"_qs, {} },
        { u"support/TicketThreadScreen"_qs, { { u"ticketId"_qs, ticketId } } },
    };
    for (const ShotVariant &shot : shotVariants()) {
        if (shot.language != u"en"_qs && shot.language != u"ru"_qs && shot.language != u"fa"_qs) {
            continue;
        }
        MemoryPreferences preferences;
        MemorySecureStore secure;
        LocaleProvider locale(preferences, [] { return QStringList { u"en"_qs }; });
        locale.setLocale(shot.language);
        const std::unique_ptr<TunnelProvider> tunnel = localTunnel(preferences, secure);
        for (const auto &[page, properties] : pages) {
            UiHarness ui; // the window goes before the models it shows
            ModelRegistry::instance().provide(&locale);
            ModelRegistry::instance().provide(tunnel.get());
            ModelRegistry::instance().provide(&account);
            ModelRegistry::instance().provide(&accountApi);
            ModelRegistry::instance().provide(&locationCatalogue);
            ModelRegistry::instance().provide(&lock);
            ui.theme->setMode(shot.dark ? ThemeProvider::Mode::Dark : ThemeProvider::Mode::Light);
            ui.engine.setInitialProperties(
                { { u"startPage"_qs, page + u".qml"_qs }, { u"startProperties"_qs, properties } });
            QQuickWindow *window = ui.load(u"qrc:/harness/AccountHarness.qml"_qs);
            if (!window) {
                std::fprintf(stderr, "cannot load the window for %s\n", qPrintable(page));
                return 1;
            }
            window->resize(shot.size);
            QTest::qWait(900);
            failures += saveShot(window, shot.stem(folder, page.section(u'/', -1)) + u".png"_qs) ? 0 : 1;
            ModelRegistry::instance().clear();
        }
    }
    return failures == 0 ? 0 : 1;
}
