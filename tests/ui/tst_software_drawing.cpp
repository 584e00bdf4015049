#include "ui_harness.h"

#include <QTest>

using namespace quorvi;

namespace {

bool isMagenta(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) > 200;
}

} // namespace

// The shared controls drawn by the software scene graph (the renderer of machines without a GPU),
// read back from the window's pixels, in both looks.
class TestSoftwareDrawing : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<UiHarness> m_ui;
    QQuickWindow *m_window = nullptr;

    QQuickItem *item(const char *name) { return m_window->findChild<QQuickItem *>(QLatin1StringView(name)); }

    QRect sceneRect(QQuickItem *item)
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
    }

private Q_SLOTS:
    void init()
    {
        m_ui = std::make_unique<UiHarness>();
        m_window = m_ui->load(QStringLiteral("qrc:/harness/DrawingHarness.qml"));
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QCOMPARE(m_window->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    }

    void cleanup()
    {
        m_window = nullptr;
        m_ui.reset();
    }

    void looks_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // The open list lies on a sheet of its own: none of the page below shows between its rows. The
    // box itself is drawn too.
    void dropDownListHasABackground_data() { looks_data(); }
    void dropDownListHasABackground()
    {
        QFETCH(bool, dark);
        m_ui->theme->setMode(dark ? ThemeProvider::Mode::Dark : ThemeProvider::Mode::Light);
        QQuickItem *box = item("dropDown");
        const QImage closed = m_window->grabWindow();
        const QRect boxRect = sceneRect(box);
        // The box has a fill of its own (Material's vanished): beside its text, and between its
        // text and its arrow.
        QVERIFY(!isMagenta(closed.pixel(boxRect.left() + 6, boxRect.center().y())));
        QVERIFY(!isMagenta(closed.pixel(boxRect.right() - 48, boxRect.center().y())));

        QObject *popup = box->property("popup").value<QObject *>();
        QMetaObject::invokeMethod(popup, "open");
        QTRY_VERIFY(popup->property("opened").toBool());
        auto *list = popup->property("contentItem").value<QQuickItem *>();
        QTRY_COMPARE(popup->property("opacity").toReal(), 1.0);
        // The rows' area, clear of the sheet's rounded corners.
        const QRect listRect = sceneRect(list).adjusted(6, 0, -6, 0);
        QVERIFY(listRect.intersects(sceneRect(item("underList"))));
        const QImage open = m_window->grabWindow();
        int magenta = 0;
        for (int y = listRect.top(); y <= listRect.bottom(); y += 2) {
            for (int x = listRect.left(); x <= listRect.right(); x += 2) {
                magenta += isMagenta(open.pixel(x, y)) ? 1 : 0;
            }
        }
        QCOMPARE(magenta, 0);
        QMetaObject::invokeMethod(popup, "close");
        QTRY_VERIFY(!popup->property("visible").toBool());
    }

    // A row held down shows its feedback inside itself, and nothing of it is left once released:
    // the window outside the row is the same pixel for pixel.
    void pressFeedbackStaysInTheRow_data() { looks_data(); }
    void pressFeedbackStaysInTheRow()
    {
        QFETCH(bool, dark);
        m_ui->theme->setMode(dark ? ThemeProvider::Mode::Dark : ThemeProvider::Mode::Light);
        QTest::qWait(400); // the theme's colour fade
        QQuickItem *row = item("pressedRow");
        const QRect rowRect = sceneRect(row);
        const QImage before = m_window->grabWindow();
        const QPoint at = rowRect.topLeft() + QPoint(rowRect.width() * 4 / 5, rowRect.height() / 2);
        const auto outsideChanged = [&](const QImage &image) {
            int changed = 0;
            for (int y = 0; y < image.height(); y += 2) {
                for (int x = 0; x < image.width(); x += 2) {
                    if (!rowRect.contains(x, y) && image.pixel(x, y) != before.pixel(x, y)) {
                        ++changed;
                    }
                }
            }
            return changed;
        };

        QTest::mousePress(m_window, Qt::LeftButton, {}, at);
        QTRY_VERIFY(row->property("down").toBool());
        // Long enough for a press ripple to have spread (Material's takes about 300 ms).
        QTest::qWait(400);
        const QImage held = m_window->grabWindow();
        QCOMPARE(outsideChanged(held), 0);
        QVERIFY(held.pixel(at) != before.pixel(at)); // the feedback is there

        QTest::mouseRelease(m_window, Qt::LeftButton, {}, at);
        QTest::mouseMove(m_window, QPoint(m_window->width() - 2, 2));
        QTest::qWait(400); // the release's fade-out
        const QImage released = m_window->grabWindow();
        QCOMPARE(outsideChanged(released), 0);
        QCOMPARE(released.pixel(at), before.pixel(at));
    }
};

QTEST_MAIN(TestSoftwareDrawing)
#include "tst_software_drawing.moc"
