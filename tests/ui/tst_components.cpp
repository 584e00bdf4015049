#include "l10n/locale_provider.h"
#include "l10n/translation_file.h"
#include "support/memory_preferences.h"
#include "theme/theme_palette.h"
#include "ui/theme/ping_tone.h"
#include "ui_harness.h"

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvi;
using Mode = ThemeProvider::Mode;

Q_DECLARE_METATYPE(quorvi::platform::Brightness)
Q_DECLARE_METATYPE(std::optional<int>)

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

// The visible items below `item` that have a property `name` whose value is `value`.
QList<QQuickItem *> itemsWith(QQuickItem *item, const char *name, const QVariant &value)
{
    QList<QQuickItem *> found;
    const auto items = visibleItemsUnder(item);
    for (QQuickItem *candidate : items) {
        if (candidate->property(name) == value) {
            found.append(candidate);
        }
    }
    return found;
}

QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Which way a drawn arrow or chevron leans, from its ink in `rect` of `image`: +1 when the ink of
// its middle rows lies further right than that of its outer rows (the point of ">", the shaft of
// "<-"), -1 when further left, 0 when there is no ink. Flipping the drawing flips the sign.
int lean(const QImage &image, const QRectF &rect)
{
    const QRect area
        = QRectF(rect.topLeft() * image.devicePixelRatio(), rect.size() * image.devicePixelRatio()).toRect();
    const QColor paper = image.pixelColor(area.topLeft());
    QList<double> rowInk, rowSum;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        double ink = 0, sum = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            const double weight = qAbs(image.pixelColor(x, y).lightnessF() - paper.lightnessF());
            ink += weight;
            sum += weight * x;
        }
        rowInk.append(ink);
        rowSum.append(sum);
    }
    // The rows the drawing spans.
    qsizetype first = 0, last = rowInk.size() - 1;
    while (first < last && rowInk[first] < 0.5) {
        ++first;
    }
    while (last > first && rowInk[last] < 0.5) {
        --last;
    }
    double middleSum = 0, middleInk = 0, outerSum = 0, outerInk = 0;
    for (qsizetype row = first; row <= last; ++row) {
        const double at = double(row - first) / qMax<qsizetype>(1, last - first);
        if (at > 0.4 && at < 0.6) {
            middleSum += rowSum[row];
            middleInk += rowInk[row];
        } else if (at < 0.3 || at > 0.7) {
            outerSum += rowSum[row];
            outerInk += rowInk[row];
        }
    }
    if (middleInk == 0 || outerInk == 0) {
        return 0;
    }
    return middleSum / middleInk > outerSum / outerInk ? 1 : -1;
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
    MemoryPreferences m_localePreferences;
    std::unique_ptr<LocaleProvider> m_locale;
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

    // Takes the keyboard focus away from every control.
    void unfocus() { find<QQuickItem>("focusSink")->forceActiveFocus(); }

    // Sets the layout direction and lets the layouts follow.
    void setRightToLeft(bool rtl)
    {
        m_window->setProperty("rtl", rtl);
        QTest::qWait(50);
    }

    QQuickItem *popupItem(QObject *popup) { return popup->property("contentItem").value<QQuickItem *>(); }

private Q_SLOTS:
    void initTestCase()
    {
        // The interface texts in English, installed the way the application installs them.
        m_locale = std::make_unique<LocaleProvider>(m_localePreferences,
                                                    [] { return QStringList { QStringLiteral("en") }; });
        m_locale->setLocale(QStringLiteral("en"));
        m_ui = std::make_unique<UiHarness>();
        ModelRegistry::instance().provide(m_locale.get());
        m_window = m_ui->load(QStringLiteral("qrc:/harness/ComponentsHarness.qml"));
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanupTestCase()
    {
        m_window = nullptr;
        m_ui.reset();
        m_locale.reset();
    }

    void cleanup()
    {
        setRightToLeft(false);
        m_ui->theme->setMode(Mode::Light);
        // Nothing left hovered, focused or open for the next test.
        QTest::mouseMove(m_window, QPoint(m_window->width() - 2, m_window->height() - 2));
        unfocus();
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

    // One ping rule for every screen, on both sides of each threshold: 0 ms is a measurement (a
    // loopback node), a negative value a failed test.
    void pingTones_data()
    {
        using Tone = qml::Theme::Tone;
        QTest::addColumn<std::optional<int>>("latency");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("not measured") << std::optional<int>() << Tone::Neutral;
        QTest::newRow("failed") << std::optional(-1) << Tone::Bad;
        QTest::newRow("0 ms") << std::optional(0) << Tone::Good;
        QTest::newRow("99 ms") << std::optional(99) << Tone::Good;
        QTest::newRow("100 ms") << std::optional(100) << Tone::Warning;
        QTest::newRow("199 ms") << std::optional(199) << Tone::Warning;
        QTest::newRow("200 ms") << std::optional(200) << Tone::Bad;
        QTest::newRow("5 s") << std::optional(5000) << Tone::Bad;
    }

    void pingTones()
    {
        QFETCH(std::optional<int>, latency);
        QFETCH(qml::Theme::Tone, tone);
        QCOMPARE(qml::pingTone(latency), tone);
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

    // The label of a text field stays readable: in the text's place while the field is empty and
    // unfocused, above the text (and clear of it) once there is text or focus.
    void formFieldKeepsItsLabel_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("floating");
        QTest::newRow("empty") << false << QString() << false;
        QTest::newRow("focused, empty") << true << QString() << true;
        QTest::newRow("typed, focused") << true << QStringLiteral("me@example.com") << true;
        QTest::newRow("typed, focus gone") << false << QStringLiteral("me@example.com") << true;
    }

    void formFieldKeepsItsLabel()
    {
        QFETCH(bool, focused);
        QFETCH(QString, text);
        QFETCH(bool, floating);
        auto *field = find<QQuickItem>("emailField");
        QVERIFY(field);
        field->setProperty("text", QString());
        click(field);
        QVERIFY(field->hasActiveFocus());
        for (const QChar c : text) {
            QTest::keyClick(m_window, c.toLatin1());
        }
        QCOMPARE(field->property("text").toString(), text);
        if (!focused) {
            unfocus();
            QVERIFY(!field->hasActiveFocus());
        }

        auto *label = field->findChild<QQuickItem *>(QStringLiteral("formFieldLabel"));
        QVERIFY(label);
        QVERIFY(label->isVisible());
        QCOMPARE(label->property("text").toString(), QStringLiteral("Email"));
        QCOMPARE(m_window->property("emailAccessibleName").toString(), QStringLiteral("Email"));
        const qreal textTop = field->property("topPadding").toReal();
        auto *box = field->property("background").value<QQuickItem *>();
        QVERIFY(box);
        // Wait for the label's move to end.
        QTest::qWait(200);
        if (floating) {
            QVERIFY2(label->y() + label->height() <= textTop + 1,
                     qPrintable(QStringLiteral("label ends at %1, text starts at %2")
                                    .arg(label->y() + label->height())
                                    .arg(textTop)));
            QVERIFY(label->y() >= 0);
        } else {
            QVERIFY(qAbs(label->y() + label->height() / 2 - box->height() / 2) < 2);
        }
        // The label is in the field's own colours, never Qt's placeholder grey on white.
        QCOMPARE(box->property("color").value<QColor>(), ThemePalette::light().textFieldFill);
        QCOMPARE(box->property("radius").toReal(), 12.0);
        field->setProperty("text", QString());
    }

    // An error appears under the field in space kept for it: the field and what follows it do not
    // move. Return in the field reports `accepted`.
    void formFieldErrorKeepsTheLayout()
    {
        auto *field = find<QQuickItem>("emailField");
        auto *next = find<QQuickItem>("passwordField");
        QVERIFY(field && next);
        auto *box = field->property("background").value<QQuickItem *>();
        const qreal height = field->height();
        const qreal boxHeight = box->height();
        const qreal nextY = next->y();
        auto *error = field->findChild<QQuickItem *>(QStringLiteral("formFieldError"));
        QVERIFY(error);
        QVERIFY(!error->isVisible());

        field->setProperty("errorText", QStringLiteral("Enter a valid email address"));
        QVERIFY(error->isVisible());
        QCOMPARE(field->height(), height);
        QCOMPARE(box->height(), boxHeight);
        QCOMPARE(next->y(), nextY);
        // Under the box, inside the field.
        QVERIFY(error->y() >= box->height());
        QVERIFY(error->y() + error->height() <= field->height() + 1);
        QTRY_COMPARE(box->property("border").value<QObject *>()->property("color").value<QColor>(),
                     ThemePalette::light().error);
        field->setProperty("errorText", QString());

        const int accepted = m_window->property("fieldAccepted").toInt();
        click(field);
        QTest::keyClick(m_window, Qt::Key_Return);
        QCOMPARE(m_window->property("fieldAccepted").toInt(), accepted + 1);
    }

    // A password field hides what is typed until its show/hide button is pressed; the button's
    // tool tip follows.
    void formFieldRevealsPassword()
    {
        auto *field = find<QQuickItem>("passwordField");
        QVERIFY(field);
        QList<QQuickItem *> reveal = itemsWith(field, "iconName", QStringLiteral("visibility"));
        QCOMPARE(reveal.size(), 1);
        QCOMPARE(field->property("echoMode").toInt(), 2); // TextInput.Password
        QCOMPARE(reveal[0]->property("toolTip").toString(), QStringLiteral("Show password"));
        // The button sits inside the box at its end, and the text stops before it.
        const QRectF box = sceneRect(field->property("background").value<QQuickItem *>());
        QVERIFY(box.contains(sceneRect(reveal[0])));
        QVERIFY(field->property("rightPadding").toReal() >= reveal[0]->width());

        click(reveal[0]);
        QCOMPARE(field->property("echoMode").toInt(), 0); // TextInput.Normal
        QCOMPARE(reveal[0]->property("toolTip").toString(), QStringLiteral("Hide password"));
        click(reveal[0]);
        QCOMPARE(field->property("echoMode").toInt(), 2);
    }

    // Focus from the keyboard shows a ring; focus from a click does not need one.
    void keyboardFocusIsVisible_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("ring");
        QTest::newRow("text field") << QStringLiteral("emailField") << QStringLiteral("formFieldFocusRing");
        QTest::newRow("segmented control")
            << QStringLiteral("segments") << QStringLiteral("segmentFocusRing");
    }

    void keyboardFocusIsVisible()
    {
        QFETCH(QString, control);
        QFETCH(QString, ring);
        auto *item = find<QQuickItem>(qPrintable(control));
        QVERIFY(item);
        const auto ringsShown = [&] { return itemsWith(item, "objectName", ring).size(); };

        QCOMPARE(ringsShown(), 0);
        item->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(item->hasActiveFocus());
        QCOMPARE(ringsShown(), 1);
        unfocus();
        QCOMPARE(ringsShown(), 0);
        item->forceActiveFocus(Qt::MouseFocusReason);
        QCOMPARE(ringsShown(), 0);
    }

    // The selected segment is tinted with 12 % of the primary colour and has primary text; the
    // others are transparent with muted text. Clicks and the arrow keys select, the arrows following
    // the reading direction.
    void segmentedControlSelects_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }

    void segmentedControlSelects()
    {
        QFETCH(bool, rtl);
        setRightToLeft(rtl);
        auto *control = find<QQuickItem>("segments");
        QVERIFY(control);
        control->setProperty("currentIndex", 0);
        QSignalSpy activated(control, SIGNAL(activated(int)));
        const QList<QQuickItem *> segments = itemsOfClass(control, "QQuickAbstractButton");
        QCOMPARE(segments.size(), 3);
        // In a mirrored row the first segment is the rightmost.
        QCOMPARE(sceneRect(segments[0]).center().x() > sceneRect(segments[2]).center().x(), rtl);

        const ThemePalette &palette = ThemePalette::light();
        const auto check = [&](int selected) {
            for (int i = 0; i < segments.size(); ++i) {
                QQuickItem *fill
                    = itemsWith(segments[i], "objectName", QStringLiteral("segmentFill")).value(0);
                QQuickItem *text = segments[i]->property("contentItem").value<QQuickItem *>();
                if (!fill || !text) {
                    return false;
                }
                const QColor colour = fill->property("color").value<QColor>();
                const QColor ink = text->property("color").value<QColor>();
                const bool ok = i == selected ? colour.rgb() == palette.primary.rgb()
                        && qAbs(colour.alphaF() - 0.12) < 0.01 && ink == palette.primary
                                              : colour.alpha() == 0 && ink == palette.onSurfaceVariant;
                if (!ok) {
                    qWarning() << "segment" << i << colour << ink;
                    return false;
                }
            }
            return control->property("currentIndex").toInt() == selected;
        };
        QVERIFY(check(0));

        click(segments[2]);
        QTest::mouseMove(m_window, QPoint(m_window->width() - 2, m_window->height() - 2));
        QVERIFY(check(2));
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated[0][0].toInt(), 2);

        control->forceActiveFocus(Qt::TabFocusReason);
        const Qt::Key back = rtl ? Qt::Key_Right : Qt::Key_Left;
        const Qt::Key forward = rtl ? Qt::Key_Left : Qt::Key_Right;
        QTest::keyClick(m_window, back);
        QVERIFY(check(1));
        QTest::keyClick(m_window, Qt::Key_Home);
        QVERIFY(check(0));
        QTest::keyClick(m_window, back); // already the first
        QVERIFY(check(0));
        QTest::keyClick(m_window, forward);
        QVERIFY(check(1));
        QTest::keyClick(m_window, Qt::Key_End);
        QVERIFY(check(2));
        QCOMPARE(activated.size(), 5);
    }

    // In a right-to-left layout the back arrow and the rows' chevrons point the other way, and the
    // back button sits at the right.
    void directionalIconsFollowTheLayout_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::newRow("back button") << QStringLiteral("backButton");
        QTest::newRow("navigation row") << QStringLiteral("navigationRow");
        QTest::newRow("value row") << QStringLiteral("valueRow");
    }

    void directionalIconsFollowTheLayout()
    {
        QFETCH(QString, owner);
        auto *item = find<QQuickItem>(qPrintable(owner));
        QVERIFY(item);
        QTRY_COMPARE(m_window->color(), ThemePalette::light().windowBackground);
        const auto icon = [&] {
            QList<QQuickItem *> icons = itemsWith(item, "name", QStringLiteral("arrow_back"));
            icons += itemsWith(item, "name", QStringLiteral("chevron_right"));
            return icons.size() == 1 ? icons[0] : nullptr;
        };
        QVERIFY(icon());
        // The grab first: it lays the scene out, and only then is the icon where it is drawn.
        const QImage ltrShot = m_window->grabWindow();
        const int ltr = lean(ltrShot, sceneRect(icon()));
        QVERIFY(ltr != 0);
        const qreal ltrX = sceneRect(icon()).center().x();

        setRightToLeft(true);
        const QImage rtlShot = m_window->grabWindow();
        QCOMPARE(lean(rtlShot, sceneRect(icon())), -ltr);
        // The icon moved to the other side of its row.
        QCOMPARE(sceneRect(icon()).center().x() < m_window->width() / 2.0, ltrX > m_window->width() / 2.0);
    }

    // Components show their texts, not the ids of their texts: the help sheet's "When to enable",
    // the confirmation's "Cancel", the tool tips of the password and back buttons.
    void componentsShowTextsNotIds()
    {
        auto *title = find<QQuickItem>("helpfulTitle");
        QVERIFY(title);
        const QList<QQuickItem *> help = itemsWith(title, "iconName", QStringLiteral("help_outline"));
        QCOMPARE(help.size(), 1);
        click(help[0]);
        QTRY_VERIFY(!itemsWith(m_window->contentItem(), "text", QStringLiteral("When to enable")).isEmpty());
        QObject *dialog = find("confirm");
        QVERIFY(dialog);
        QVERIFY(open(dialog));

        const QStringList allIds = test::readTranslationFile(u"en"_qs).ids();
        QVERIFY(!allIds.isEmpty());
        const QSet<QString> ids(allIds.cbegin(), allIds.cend());
        QStringList shown;
        // Everything in the window, the open popups included (they live above the content item).
        const auto items = visibleItemsUnder(m_window->contentItem());
        for (QQuickItem *item : items) {
            for (const char *property : { "text", "title", "toolTip", "placeholderText", "label" }) {
                const QString text = item->property(property).toString();
                if (ids.contains(text)) {
                    shown.append(QStringLiteral("%1.%2 = %3")
                                     .arg(QString::fromLatin1(item->metaObject()->className()),
                                          QString::fromLatin1(property), text));
                }
            }
        }
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u", ")));
        QVERIFY(!itemsWith(popupItem(dialog), "text", QStringLiteral("Cancel")).isEmpty());
        QTest::keyClick(m_window, Qt::Key_Escape);
        QVERIFY(waitClosed(dialog));
        // And the help sheet.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(itemsWith(m_window->contentItem(), "text", QStringLiteral("When to enable")).isEmpty());
    }

    // A brief notice stays 2 s, an ordinary one the default time, each from its own start.
    void noticeDurations()
    {
        auto *timer = find<QObject>("noticeTimer");
        QVERIFY(timer);
        QMetaObject::invokeMethod(m_window, "notifyBriefly",
                                  Q_ARG(QVariant, QStringLiteral("Reconnecting to apply")));
        QCOMPARE(timer->property("interval").toInt(), 2000);
        QVERIFY(timer->property("running").toBool());
        QMetaObject::invokeMethod(m_window, "notify", Q_ARG(QVariant, QStringLiteral("Theme changed")));
        QCOMPARE(timer->property("interval").toInt(), 4000);
        QMetaObject::invokeMethod(find("noticeHost"), "dismiss");
    }

    // A notice posted while a bottom sheet is open appears above the sheet, not over it, and goes
    // back to the bottom edge once the sheet has closed.
    void noticeStaysClearOfOpenSheet()
    {
        QObject *sheet = find("choice");
        auto *bubble = find<QQuickItem>("noticeBubble");
        QVERIFY(sheet && bubble);
        QVERIFY(open(sheet));
        QMetaObject::invokeMethod(m_window, "notify", Q_ARG(QVariant, QStringLiteral("Theme changed")));
        QTRY_VERIFY(bubble->isVisible());
        QQuickItem *sheetItem = popupItem(sheet)->parentItem();
        QVERIFY(sheetItem);
        const qreal sheetTop = sceneRect(sheetItem).top();
        QVERIFY2(sceneRect(bubble).bottom() <= sheetTop,
                 qPrintable(QStringLiteral("notice ends at %1, the sheet starts at %2")
                                .arg(sceneRect(bubble).bottom())
                                .arg(sheetTop)));

        QTest::keyClick(m_window, Qt::Key_Escape);
        QVERIFY(waitClosed(sheet));
        QTRY_VERIFY(sceneRect(bubble).bottom() > sheetTop);
        QVERIFY(sceneRect(bubble).bottom() <= m_window->height());
        QMetaObject::invokeMethod(find("noticeHost"), "dismiss");
    }

    // While a list with rows loads, its progress indicator sits above the first row rather than
    // over it; the row goes back to the top afterwards.
    void refreshIndicatorLeavesRowsVisible()
    {
        auto *list = find<QQuickItem>("list");
        QVERIFY(list);
        auto *indicator = itemsWith(list, "objectName", QStringLiteral("refreshIndicator")).value(0);
        QVERIFY(!indicator);
        const auto firstRow = [&] { return itemsWith(list, "text", QStringLiteral("Row 0")).value(0); };
        QVERIFY(firstRow());
        const qreal top = sceneRect(firstRow()).top();

        list->setProperty("loading", true);
        indicator = find<QQuickItem>("refreshIndicator");
        QVERIFY(indicator && indicator->isVisible());
        QTRY_VERIFY(sceneRect(firstRow()).top() >= sceneRect(indicator).bottom());
        QVERIFY(sceneRect(indicator).top() >= sceneRect(list).top());

        list->setProperty("loading", false);
        QTRY_COMPARE(sceneRect(firstRow()).top(), top);
    }

    // A list's empty text wraps inside the list, however narrow the list is.
    void emptyTextWrapsInNarrowList()
    {
        auto *list = find<QQuickItem>("emptyList");
        QVERIFY(list);
        auto *label = list->findChild<QQuickItem *>(QStringLiteral("emptyLabel"));
        QVERIFY(label);
        QVERIFY(label->isVisible());
        QVERIFY(label->property("lineCount").toInt() > 1);
        QVERIFY(label->property("contentWidth").toReal() <= list->width());
        QVERIFY(sceneRect(list).contains(sceneRect(label)));
        QVERIFY(!label->property("truncated").toBool());
    }

    // Tool tips are the application's own: the theme's inverse surface, rounded, in its font.
    void toolTipIsThemed_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void toolTipIsThemed()
    {
        QFETCH(bool, dark);
        m_ui->theme->setMode(dark ? Mode::Dark : Mode::Light);
        const ThemePalette &palette = dark ? ThemePalette::dark() : ThemePalette::light();
        auto *button = find<QQuickItem>("iconButton");
        QVERIFY(button);
        QObject *tip = button->findChild<QObject *>(QStringLiteral("toolTip"));
        QVERIFY(tip);
        QTest::mouseMove(m_window, centreOf(button));
        QTRY_VERIFY(tip->property("opened").toBool());
        QCOMPARE(tip->property("text").toString(), QStringLiteral("Refresh"));
        auto *background = tip->property("background").value<QQuickItem *>();
        auto *content = tip->property("contentItem").value<QQuickItem *>();
        QVERIFY(background && content);
        QCOMPARE(background->property("color").value<QColor>(), palette.inverseSurface);
        QVERIFY(background->property("radius").toReal() >= 4);
        QCOMPARE(content->property("color").value<QColor>(), palette.onInverseSurface);
        QCOMPARE(content->property("font").value<QFont>().family(),
                 m_window->property("font").value<QFont>().family());
        QTest::mouseMove(m_window, QPoint(m_window->width() - 2, m_window->height() - 2));
        QTRY_VERIFY(!tip->property("visible").toBool());
    }

    // The screenshot tools' writer creates the folders it needs and reports a write that failed.
    void screenshotsReportFailedWrites()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString nested = dir.filePath(QStringLiteral("shots/light/gallery.png"));
        QVERIFY(saveShot(m_window, nested));
        QVERIFY(QImage(nested).size() == m_window->grabWindow().size());

        // A folder that cannot be made: its parent is a file.
        const QString underFile = nested + QStringLiteral("/shot.png");
        QVERIFY(!saveShot(m_window, underFile));
        // A name that no image format claims.
        QVERIFY(!saveShot(m_window, dir.filePath(QStringLiteral("shot.unknown-format"))));
    }
};

QTEST_MAIN(TestComponents)
#include "tst_components.moc"
