#include "account/account_api.h"
#include "account/location_catalogue.h"
#include "account/provider_harness.h"
#include "account/user_agent.h"
#include "core/async.h"
#include "l10n/locale_provider.h"
#include "service_fixture.h"
#include "support/memory_secure_store.h"
#include "tunnel/tunnel_provider.h"
#include "ui_harness.h"
#include "update/update_provider.h"

#include <QNetworkProxy>
#include <QQuickItem>
#include <QTest>

using namespace quorvi;
using devkit::testing::ServiceFixture;

// End to end: the development account service announces a newer version, the banner appears on the
// connect screen, dismissing hides it for that version only, and a tap opens the download page.
class TestUpdateBanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UserAgent::init(u"1.4.0+3"_qs, u"linux"_qs); }

    void bannerFromTheDevelopmentService()
    {
        ServiceFixture service([](devkit::ServiceOptions &options) { options.updateVersion = u"1.5.0"_qs; });
        UiHarness ui;
        harness::Surroundings env;
        AccountProvider account(env.preferences, env.secure, env.options(service.baseUrl()));
        AccountApi accountApi(account);
        LocationCatalogue locationCatalogue(account);
        waitBlocking(account.load());
        MemorySecureStore secure;
        LocaleProvider locale(ui.preferences, [] { return QStringList { u"en-US"_qs }; });
        auto tunnel = localTunnel(ui.preferences, secure);

        UpdateProvider::Options options;
        options.serviceFactory = [](const QString &baseUrl) {
            auto nam = std::make_unique<QNetworkAccessManager>();
            nam->setProxy(QNetworkProxy::NoProxy);
            return std::make_unique<UpdateService>(baseUrl,
                                                   std::make_unique<UserAgentClient>(std::move(nam)));
        };
        options.urlOpener = &ui.urlOpener;
        options.language = [&locale] { return locale.languageCode(); };
        // The running version and platform come from the User-Agent, as in the client.
        auto update = std::make_unique<UpdateProvider>(ui.preferences, nullptr, options);
        ModelRegistry &registry = ModelRegistry::instance();
        registry.provide(&locale);
        registry.provide(tunnel.get());
        registry.provide(&account);
        registry.provide(&accountApi);
        registry.provide(&locationCatalogue);
        registry.provide(update.get());
        QQuickWindow *window = ui.load(u"qrc:/harness/MainScreenHarness.qml"_qs);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QQuickItem *banner = findItem(window->contentItem(), u"updateBanner"_qs);
        QVERIFY(banner);
        QVERIFY(!banner->isVisible());
        QCOMPARE(banner->height(), 0.0);

        update->attachAccount(&account); // as the root does when it makes the model
        QTRY_VERIFY(banner->isVisible());
        QVERIFY(banner->height() > 0);
        QCOMPARE(findItem(banner, u"updateBannerTitle"_qs)->property("text").toString(),
                 u"Version v1.5.0 available"_qs);

        // A tap opens the service's download page (the feed names none), in the interface language.
        QMetaObject::invokeMethod(banner, "clicked");
        QCOMPARE(ui.urlOpener.opened, QList<QUrl> { QUrl(account.webOrigin() + u"/en/download"_qs) });

        QMetaObject::invokeMethod(findItem(banner, u"updateLaterButton"_qs), "clicked");
        QTRY_VERIFY(!banner->isVisible());
        QCOMPARE(ui.preferences.getString(updatekeys::snoozedVersion), u"1.5.0"_qs);

        // The same version once more (a check by hand): still hidden.
        waitBlocking(update->checkNow());
        QCOMPARE(update->state(), UpdateProvider::CheckState::Available);
        QVERIFY(!banner->isVisible());

        // A higher one shows again.
        service.service().store().setUpdateVersion(u"1.5.1"_qs);
        waitBlocking(update->checkNow());
        QTRY_VERIFY(banner->isVisible());
        QCOMPARE(findItem(banner, u"updateBannerTitle"_qs)->property("text").toString(),
                 u"Version v1.5.1 available"_qs);
    }
};

QTEST_MAIN(TestUpdateBanner)
#include "tst_update_banner.moc"
