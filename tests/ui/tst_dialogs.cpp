#include "account/user_agent.h"
#include "lock_fixture.h"

#include <QTest>

using namespace quorvi;
using devkit::testing::ServiceFixture;

namespace {

// What a page holds that opens over it: Qt Quick pop-ups (dialogs, sheets, drop-down lists; not
// the tool tips, which the component tests cover) and Qt Quick Dialogs (the file dialog).
QList<QObject *> popupsIn(QObject *root)
{
    QList<QObject *> popups;
    for (QObject *object : root->findChildren<QObject *>()) {
        if ((object->inherits("QQuickPopup") && !object->inherits("QQuickToolTip"))
            || object->inherits("QQuickAbstractDialog")) {
            popups << object;
        }
    }
    return popups;
}

QString nameOf(QObject *object)
{
    return QString::fromLatin1(object->metaObject()->className()) + u" \""_qs + object->objectName() + u'"';
}

} // namespace

// Every pop-up a page of the client holds opens through the real QML, signed in against the
// development account service: it becomes visible, with a visible background of its own (the file
// dialog: Qt's own, as on a desktop without a native one), and closes again.
class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { UserAgent::init(); }

    void everyPopupOfThePageOpens_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("atLeast"); // pop-ups the page holds at least
        QTest::newRow("main window") << u"shell/MainScreen.qml"_qs << 2;
        QTest::newRow("account") << u"account/AccountScreen.qml"_qs << 1;
        QTest::newRow("sign-in methods") << u"account/AuthMethodsScreen.qml"_qs << 4;
        QTest::newRow("devices") << u"account/DevicesScreen.qml"_qs << 1;
        QTest::newRow("sessions") << u"account/SessionsScreen.qml"_qs << 1;
        QTest::newRow("security") << u"lock/SecuritySettingsScreen.qml"_qs << 2;
        QTest::newRow("support") << u"support/SupportScreen.qml"_qs << 2;
        QTest::newRow("log") << u"logview/LogScreen.qml"_qs << 1;
        QTest::newRow("routing rules") << u"routes/RoutingRulesScreen.qml"_qs << 1;
        QTest::newRow("app settings") << u"settings/AppSettingsScreen.qml"_qs << 3;
        QTest::newRow("QR scanner") << u"qrlogin/QrScannerScreen.qml"_qs << 1;
        QTest::newRow("QR approval") << u"qrlogin/QrApproveConfirmScreen.qml"_qs << 2;
    }

    void everyPopupOfThePageOpens()
    {
        QFETCH(QString, page);
        QFETCH(int, atLeast);
        ServiceFixture service;
        ClientModels models(service.baseUrl());
        waitBlocking(models.account.load());
        waitBlocking(models.lock->load());
        QVERIFY(waitBlocking(models.account.passphraseSignup(u"en"_qs)).has_value());
        UiHarness ui;
        models.provide();
        ui.engine.setInitialProperties({ { u"startPage"_qs, page } });
        QQuickWindow *window = ui.load(u"qrc:/harness/AccountHarness.qml"_qs);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *stack = find<QQuickItem>(window, "accountStack");
        QTRY_VERIFY(stack->property("currentItem").value<QQuickItem *>());

        const QList<QObject *> popups = popupsIn(stack);
        for (QObject *popup : popups) {
            const QString name = nameOf(popup);
            if (popup->inherits("QQuickAbstractDialog")) {
                QMetaObject::invokeMethod(popup, "open");
                QTRY_VERIFY2(popup->property("visible").toBool(), qPrintable(name));
                // Qt's own dialog: a pop-up of the window with a background of its own.
                QObject *impl = nullptr;
                for (QObject *candidate : popupsIn(window)) {
                    if (candidate != popup
                        && QByteArray(candidate->metaObject()->className()).contains("Dialog")
                        && candidate->property("opened").toBool()) {
                        impl = candidate;
                    }
                }
                QVERIFY2(impl, qPrintable(name));
                auto *background = impl->property("background").value<QQuickItem *>();
                QVERIFY2(background && background->isVisible() && background->width() > 0, qPrintable(name));
                QMetaObject::invokeMethod(popup, "close");
                QTRY_VERIFY2(!popup->property("visible").toBool(), qPrintable(name));
                continue;
            }
            QMetaObject::invokeMethod(popup, "open");
            QTRY_VERIFY2(popup->property("opened").toBool(), qPrintable(name));
            auto *background = popup->property("background").value<QQuickItem *>();
            auto *content = popup->property("contentItem").value<QQuickItem *>();
            QVERIFY2(background && background->isVisible(), qPrintable(name));
            QVERIFY2(background->width() > 0 && background->height() > 0, qPrintable(name));
            QVERIFY2(content && content->isVisible(), qPrintable(name));
            QMetaObject::invokeMethod(popup, "close");
            QTRY_VERIFY2(!popup->property("visible").toBool(), qPrintable(name));
        }
        QVERIFY2(popups.size() >= atLeast, qPrintable(u"%1 pop-ups"_qs.arg(popups.size())));
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
