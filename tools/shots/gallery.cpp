// Writes screenshots of the shared components, in the light and the dark look, with and without
// their sheets, dialogs, drop-down list, notices and tool tips open, with a row held down and let
// go, in a narrow window, and in Persian (right to left):  quorvi_gallery [folder]
// The folder is created when missing; the exit code is non-zero when any screenshot could not be
// written.
#include "l10n/locale_provider.h"
#include "support/memory_preferences.h"
#include "ui_harness.h"

#include <QDir>
#include <QGuiApplication>
#include <QTest>

#include <cstdio>

using namespace quorvi;

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    if (!QDir().mkpath(folder.absolutePath())) {
        std::fprintf(stderr, "cannot create the folder %s\n", qPrintable(folder.absolutePath()));
        return 1;
    }

    // The interface texts in English, installed the way the application installs them.
    MemoryPreferences localePreferences;
    LocaleProvider locale(localePreferences, [] { return QStringList { QStringLiteral("en") }; });
    locale.setLocale(QStringLiteral("en"));
    UiHarness ui; // the window goes before the models it shows
    ModelRegistry::instance().provide(&locale);
    QObject::connect(&locale, &LocaleProvider::languageChanged, &ui.engine, &QQmlEngine::retranslate);

    QQuickWindow *window = ui.load(QStringLiteral("qrc:/harness/Gallery.qml"));
    if (!window) {
        return 1;
    }
    if (!QTest::qWaitForWindowExposed(window)) {
        return 1;
    }

    int failures = 0;
    const auto shoot = [&](const QString &name) {
        // Long enough for the transitions and the theme's fade to finish.
        QTest::qWait(600);
        if (!saveShot(window, folder.filePath(name + QStringLiteral(".png")))) {
            ++failures;
        }
    };
    const auto shootPopups = [&](const QString &base) {
        for (const char *popup : { "help", "choice", "confirm", "notice", "noticeOverSheet", "dropDown" }) {
            QMetaObject::invokeMethod(window, "openPopup", Q_ARG(QVariant, QString::fromLatin1(popup)));
            shoot(base + u'-' + QLatin1String(popup));
            QMetaObject::invokeMethod(window, "closePopups");
            QMetaObject::invokeMethod(window->findChild<QObject *>(QStringLiteral("noticeHost")), "dismiss");
            QTest::keyClick(window, Qt::Key_Escape);
            QTest::qWait(400);
        }
        // A row held down, and the same row a moment after it was let go: the press feedback is
        // drawn inside the row and gone once released.
        if (auto *row = window->findChild<QQuickItem *>(QStringLiteral("devicesRow"))) {
            const QPoint at = row->mapToScene(QPointF(row->width() * 0.8, row->height() / 2)).toPoint();
            QTest::mousePress(window, Qt::LeftButton, {}, at);
            shoot(base + QStringLiteral("-pressed"));
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
            QTest::mouseMove(window, QPoint(1, window->height() - 1));
            shoot(base + QStringLiteral("-released"));
        }
        // A tool tip, shown by hovering its button.
        if (auto *button = window->findChild<QQuickItem *>(QStringLiteral("refreshButton"))) {
            const QPointF centre(button->width() / 2, button->height() / 2);
            QTest::mouseMove(window, button->mapToScene(centre).toPoint());
            QTest::qWait(700); // the tool tip's delay
            shoot(base + QStringLiteral("-tooltip"));
            QTest::mouseMove(window, QPoint(1, window->height() - 1));
        }
    };

    const struct
    {
        ThemeProvider::Mode mode;
        const char *name;
    } looks[] = { { ThemeProvider::Mode::Light, "light" }, { ThemeProvider::Mode::Dark, "dark" } };
    for (const auto &look : looks) {
        ui.theme->setMode(look.mode);
        const QString base = QStringLiteral("gallery-") + QLatin1String(look.name);
        shoot(base);
        shootPopups(base);
    }

    // A narrow window: rows, titles and buttons wrap rather than overflow.
    ui.theme->setMode(ThemeProvider::Mode::Light);
    const QSize wide = window->size();
    window->resize(360, wide.height() + 260);
    shoot(QStringLiteral("gallery-narrow"));

    // Persian: the whole page laid out right to left, directional icons flipped.
    window->resize(wide);
    locale.setLocale(QStringLiteral("fa"));
    shoot(QStringLiteral("gallery-rtl"));
    shootPopups(QStringLiteral("gallery-rtl"));
    ui.theme->setMode(ThemeProvider::Mode::Dark);
    window->resize(360, wide.height() + 260);
    shoot(QStringLiteral("gallery-rtl-dark-narrow"));

    if (failures > 0) {
        std::fprintf(stderr, "%d screenshot(s) could not be written\n", failures);
        return 1;
    }
    return 0;
}
