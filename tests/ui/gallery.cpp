// Writes screenshots of the shared components, in the light and the dark look, with and without
// their sheets and dialogs open:  quorvi_gallery [folder]
#include "ui_harness.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    UiHarness ui;
    QQuickWindow *window = ui.load(QStringLiteral("qrc:/harness/Gallery.qml"));
    if (!window) {
        return 1;
    }
    if (!QTest::qWaitForWindowExposed(window)) {
        return 1;
    }

    const auto shoot = [&](const QString &name) {
        // Long enough for the transitions and the theme's fade to finish.
        QTest::qWait(600);
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        if (!window->grabWindow().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        }
        std::printf("%s\n", qPrintable(path));
    };

    const struct
    {
        quorvi::ThemeProvider::Mode mode;
        const char *name;
    } looks[]
        = { { quorvi::ThemeProvider::Mode::Light, "light" }, { quorvi::ThemeProvider::Mode::Dark, "dark" } };
    for (const auto &look : looks) {
        ui.theme->setMode(look.mode);
        const QString base = QStringLiteral("gallery-") + QLatin1String(look.name);
        shoot(base);
        for (const char *popup : { "help", "choice", "confirm", "notice" }) {
            QMetaObject::invokeMethod(window, "openPopup", Q_ARG(QVariant, QString::fromLatin1(popup)));
            shoot(base + u'-' + QLatin1String(popup));
            QMetaObject::invokeMethod(window, "closePopups");
            QTest::keyClick(window, Qt::Key_Escape);
            QTest::qWait(400);
        }
    }
    // A narrow window: rows, titles and buttons wrap rather than overflow.
    ui.theme->setMode(quorvi::ThemeProvider::Mode::Light);
    window->resize(360, 1180);
    shoot(QStringLiteral("gallery-narrow"));
    return 0;
}
