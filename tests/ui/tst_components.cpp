#include "theme/theme_palette.h"
#include "ui_harness.h"

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace quorvi;
using Mode = ThemeProvider::Mode;

Q_DECLARE_METATYPE(quorvi::platform::Brightness)

namespace {
QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// All items below `item` (itself included) that are visible.
QList<QQuickItem *> visibleItemsUnder(QQuickItem *item)
{
    QList<QQuickItem *> items;
    if (!item->isVisible()) {
        return items;
    }
    items.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        items += visibleItemsUnder(child);
    }
    return items;
}

QList<QQuickItem *> itemsOfClass(QQuickItem *root, const char *className)
{
    QList<QQuickItem *> found;
    const auto items = visibleItemsUnder(root);
    for (QQuickItem *item : items) {
        if (item->inherits(className)) {
            found.append(item);
        }
    }
    return found;
}

// Colours of a drawing with smoothed edges: close enough counts.
bool near(QColor actual, QColor expected)
{
    return qAbs(actual.red() - expected.red()) + qAbs(actual.green() - expected.green())
        + qAbs(actual.blue() - expected.blue())
        < 60;
}
} // namespace

class TestComponents : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<UiHarness> m_ui;
    QQuickWindow *m_window = nullptr;

    template <typename T = QObject> T *find(const char *name)
    {
        T *object = m_window->findChild<T *>(QLatin1String(name));
        if (!object) {
            qWarning("no object named %s", name);
        }
        return object;
    }

    void click(QQuickItem *item) { QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(item)); }

    // Opens a popup and waits until it is fully open.
    bool open(QObject *popup)
    {
        QMetaObject::invokeMethod(popup, "open");
        return QTest::qWaitFor([popup] { return popup->property("opened").toBool(); });
    }

    bool waitClosed(QObject *popup)
    {
        return QTest::qWaitFor([popup] { return !popup->property("visible").toBool(); });
    }

    QQuickItem *popupItem(QObject *popup) { return popup->property("contentItem").value<QQuickItem *>(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_ui = std::make_unique<UiHarness>();
        m_window = m_ui->load(QStringLiteral("qrc:/harness/ComponentsHarness.qml"));
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanupTestCase()
    {
        m_window = nullptr;
        m_ui.reset();
    }

    // However a confirmation closes, exactly one answer comes out of it, and only the yes button
    // answers yes. A second opening answers again.
    void confirmDialogAnswersOnce_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("yes");
        QTest::newRow("escape") << QStringLiteral("escape") << false;
        QTest::newRow("press outside") << QStringLiteral("outside") << false;
        QTest::newRow("close()") << QStringLiteral("close") << false;
        QTest::newRow("no button") << QStringLiteral("noButton") << false;
        QTest::newRow("yes button") << QStringLiteral("yesButton") << true;
    }

    void confirmDialogAnswersOnce()
    {
        QFETCH(QString, how);
        QFETCH(bool, yes);
        QObject *dialog = find("confirm");
        QVERIFY(dialog);
        QSignalSpy accepted(dialog, SIGNAL(accepted()));
        QSignalSpy rejected(dialog, SIGNAL(rejected()));

        QVERIFY(open(dialog));
        if (how == QLatin1String("escape")) {
            QTest::keyClick(m_window, Qt::Key_Escape);
        } else if (how == QLatin1String("outside")) {
            QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(4, 4));
        } else if (how == QLatin1String("close")) {
            QMetaObject::invokeMethod(dialog, "close");
        } else {
            auto *button = dialog->findChild<QQuickItem *>(how);
            QVERIFY(button);
            click(button);
        }
        QVERIFY(waitClosed(dialog));
        QCOMPARE(accepted.size(), yes ? 1 : 0);
        QCOMPARE(rejected.size(), yes ? 0 : 1);

        QVERIFY(open(dialog));
        QTest::keyClick(m_window, Qt::Key_Escape);
        QVERIFY(waitClosed(dialog));
        QCOMPARE(accepted.size(), yes ? 1 : 0);
        QCOMPARE(rejected.size(), yes ? 1 : 2);
    }

    // A choice is reported and closes the sheet; the mark follows the owner's current value.
    void choiceSheetAppliesAndCloses()
    {
        QObject *sheet = find("choice");
        QVERIFY(sheet);
        QSignalSpy chosen(sheet, SIGNAL(chosen(QVariant, int)));

        QVERIFY(open(sheet));
        QList<QQuickItem *> rows = itemsOfClass(popupItem(sheet), "QQuickRadioDelegate");
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0]->property("text").toString(), QStringLiteral("System"));
        QVERIFY(rows[0]->property("checked").toBool());
        QVERIFY(!rows[2]->property("checked").toBool());

        click(rows[2]);
        QVERIFY(waitClosed(sheet));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0][0].toString(), QStringLiteral("dark"));
        QCOMPARE(chosen[0][1].toInt(), 2);
        QCOMPARE(m_window->property("lastChoice").toString(), QStringLiteral("dark"));

        QVERIFY(open(sheet));
        rows = itemsOfClass(popupItem(sheet), "QQuickRadioDelegate");
        QCOMPARE(rows.size(), 3);
        QVERIFY(!rows[0]->property("checked").toBool());
        QVERIFY(rows[2]->property("checked").toBool());
        QTest::keyClick(m_window, Qt::Key_Escape);
        QVERIFY(waitClosed(sheet));
        QCOMPARE(chosen.size(), 1);
    }

    // The mark is drawn by shapes, with each ring's opening where it belongs (top, right, bottom
    // from the outer ring in), and nothing in the window draws through Canvas or shader effects.
    void logoMarkRendersWithShapes()
    {
        auto *logo = find<QQuickItem>("logo");
        QVERIFY(logo);
        const auto items = visibleItemsUnder(m_window->contentItem());
        for (QQuickItem *item : items) {
            QVERIFY2(!item->inherits("QQuickCanvasItem") && !item->inherits("QQuickShaderEffect"),
                     item->metaObject()->className());
        }
        QVERIFY(!itemsOfClass(logo, "QQuickShape").isEmpty());

        const QImage image = m_window->grabWindow();
        QVERIFY(!image.isNull());
        const qreal ratio = image.devicePixelRatio();
        const QPointF origin = logo->mapToScene(QPointF(0, 0));
        const qreal s = logo->width();
        const QPointF centre = origin + QPointF(s / 2, s / 2);
        const auto pixel = [&](QPointF at) { return image.pixelColor((at * ratio).toPoint()); };
        const QColor green(0x00E676);
        const QColor ink(0x1A1A2E);
        const qreal unit = s / 1024;

        QVERIFY(near(pixel(centre), green));
        const struct
        {
            qreal radius;
            QPointF open;
        } rings[] = {
            { 372 * unit, { 0, -1 } }, // opening at the top
            { 252 * unit, { 1, 0 } }, // at the right
            { 132 * unit, { 0, 1 } }, // at the bottom
        };
        for (const auto &ring : rings) {
            QVERIFY2(near(pixel(centre + ring.open * ring.radius), ink),
                     qPrintable(QString::number(ring.radius)));
            QVERIFY2(near(pixel(centre - ring.open * ring.radius), green),
                     qPrintable(QString::number(ring.radius)));
        }
        // Inside the square but outside the rings, and outside the rounded corner.
        QVERIFY(near(pixel(origin + QPointF(s / 2, 3)), ink));
        QVERIFY(!near(pixel(origin + QPointF(1, 1)), ink));
    }

    // A switch row shows the model's value: a refused change springs back, and after a user's
    // toggle the switch still follows later changes of the model.
    void switchRowShowsTheModel_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("onSwitch");
        QTest::newRow("accepted, on the switch") << true << true;
        QTest::newRow("refused, on the switch") << false << true;
        QTest::newRow("accepted, on the row") << true << false;
    }

    void switchRowShowsTheModel()
    {
        QFETCH(bool, accept);
        QFETCH(bool, onSwitch);
        auto *row = find<QQuickItem>("switchRow");
        QVERIFY(row);
        m_window->setProperty("switchModel", false);
        m_window->setProperty("acceptSwitch", accept);
        const QList<QQuickItem *> switches = itemsOfClass(row, "QQuickSwitch");
        QCOMPARE(switches.size(), 1);
        QQuickItem *toggle = switches[0];
        QSignalSpy switched(row, SIGNAL(switched(bool)));

        if (onSwitch) {
            click(toggle);
        } else {
            QTest::mouseClick(m_window, Qt::LeftButton, {},
                              row->mapToScene(QPointF(40, row->height() / 2)).toPoint());
        }
        QCOMPARE(switched.size(), 1);
        QCOMPARE(switched[0][0].toBool(), true);
        QCOMPARE(m_window->property("switchModel").toBool(), accept);
        QCOMPARE(toggle->property("checked").toBool(), accept);

        m_window->setProperty("switchModel", !accept);
        QCOMPARE(toggle->property("checked").toBool(), !accept);
    }

    void themeFollowsTheProvider_data()
    {
        QTest::addColumn<ThemeProvider::Mode>("mode");
        QTest::addColumn<platform::Brightness>("system");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light over a dark system") << Mode::Light << platform::Brightness::Dark << false;
        QTest::newRow("dark over a light system") << Mode::Dark << platform::Brightness::Light << true;
        QTest::newRow("system, dark") << Mode::System << platform::Brightness::Dark << true;
        // Nothing known: the platform's palette decides, which is light offscreen.
        QTest::newRow("system, unknown") << Mode::System << platform::Brightness::Unknown << false;
    }

    void themeFollowsTheProvider()
    {
        QFETCH(ThemeProvider::Mode, mode);
        QFETCH(platform::Brightness, system);
        QFETCH(bool, dark);
        m_ui->systemTheme->next = system;
        m_ui->systemTheme->announceChange();
        m_ui->theme->setMode(mode);

        const QColor background
            = dark ? ThemePalette::dark().windowBackground : ThemePalette::light().windowBackground;
        QCOMPARE(m_window->property("themeDark").toBool(), dark);
        QCOMPARE(m_window->property("themeBackground").value<QColor>(), background);
        // The window fades to the new colour.
        QTRY_COMPARE(m_window->color(), background);
    }

    void noticesReachTheWindow()
    {
        auto *host = find<QQuickItem>("noticeHost");
        QVERIFY(host);
        QMetaObject::invokeMethod(m_window, "notify", Q_ARG(QVariant, QStringLiteral("Device removed")));
        QCOMPARE(host->property("text").toString(), QStringLiteral("Device removed"));
        QVERIFY(host->property("showing").toBool());

        // An empty notice is ignored rather than shown as an empty bar.
        QMetaObject::invokeMethod(m_window, "notify", Q_ARG(QVariant, QStringLiteral("  ")));
        QCOMPARE(host->property("text").toString(), QStringLiteral("Device removed"));
    }

    // Pulling the list down far enough and letting go asks for a refresh; a short pull, or a pull
    // while loading, does not.
    void pullToRefresh_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("long pull") << 240 << false << 1;
        QTest::newRow("short pull") << 40 << false << 0;
        QTest::newRow("while loading") << 240 << true << 0;
    }

    void pullToRefresh()
    {
        QFETCH(int, distance);
        QFETCH(bool, loading);
        QFETCH(int, refreshes);
        auto *list = find<QQuickItem>("list");
        QVERIFY(list);
        list->setProperty("loading", loading);
        m_window->setProperty("refreshes", 0);

        const QPoint start = list->mapToScene(QPointF(list->width() / 2, 20)).toPoint();
        QTest::mousePress(m_window, Qt::LeftButton, {}, start);
        for (int dy = 10; dy <= distance; dy += 10) {
            QTest::mouseMove(m_window, start + QPoint(0, dy), 16);
        }
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, start + QPoint(0, distance), 16);
        QCOMPARE(m_window->property("refreshes").toInt(), refreshes);
        list->setProperty("loading", false);
        QTRY_COMPARE(list->property("pullDistance").toReal(), 0.0);
    }
};

QTEST_MAIN(TestComponents)
#include "tst_components.moc"
