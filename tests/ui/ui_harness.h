#pragma once

#include "core/clock.h"
#include "core/secure_store.h"
#include "platform/fake/fake_theme.h"
#include "platform/url_opener.h"
#include "support/memory_preferences.h"
#include "theme/theme_provider.h"
#include "tunnel/tunnel_provider.h"
#include "ui/components/password_field_accessible.h"
#include "ui/fonts.h"
#include "ui/import_paths.h"
#include "ui/model_registry.h"
#include "update/update_provider.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>

#include <chrono>
#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(QuorviPlugin)

// The object named `name` (its QML objectName) below `root`.
template <typename T = QQuickItem> T *find(QObject *root, const char *name)
{
    return root->findChild<T *>(QLatin1StringView(name));
}

// The item named `name` in the visual tree below `root` (items made by a Repeater or a view are
// children of their visual parent only); null when there is none.
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root) {
        return nullptr;
    }
    if (root->objectName() == name) {
        return root;
    }
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Writes a screenshot of `window` to `path` (a PNG), creating the folders on the way. False, with
// the reason on the standard error, when the picture could not be taken or written: the screenshot
// tools count these and exit with a failure.
inline bool saveShot(QQuickWindow *window, const QString &path)
{
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath())) {
        std::fprintf(stderr, "cannot create the folder %s\n", qPrintable(file.absolutePath()));
        return false;
    }
    const QImage image = window->grabWindow();
    if (image.isNull()) {
        std::fprintf(stderr, "cannot grab the window for %s\n", qPrintable(path));
        return false;
    }
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// What a window of the QML module needs around it: the software renderer, the Material style, the
// bundled fonts and a ThemeProvider over a fake system setting, registered where the module's
// singletons look for it. Create it after the QGuiApplication and before the first window.
class UiHarness
{
public:
    UiHarness()
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Material"));
        quorvi::loadApplicationFonts();
        quorvi::qml::installPasswordFieldAccessible();
        auto source = std::make_unique<quorvi::platform::FakeSystemThemeSource>();
        systemTheme = source.get();
        theme = std::make_unique<quorvi::ThemeProvider>(
            preferences, std::move(source), std::make_unique<quorvi::platform::RecordingTitleBar>(),
            std::chrono::hours(1));
        quorvi::ModelRegistry::instance().provide(theme.get());
        // An update model without a feed (the connect screen's banner reads it); tests of update
        // offers register their own.
        quorvi::UpdateProvider::Options updateOptions;
        updateOptions.urlOpener = &urlOpener;
        updateOptions.runningVersion = QStringLiteral("1.0.0");
        update = std::make_unique<quorvi::UpdateProvider>(preferences, nullptr, updateOptions);
        quorvi::ModelRegistry::instance().provide(update.get());
        quorvi::addQuorviImportPaths(engine);
    }

    ~UiHarness() { quorvi::ModelRegistry::instance().clear(); }

    // Loads a QML file whose root is a window; null (with the errors in the log) when it fails.
    QQuickWindow *load(const QString &url)
    {
        engine.load(QUrl(url));
        return engine.rootObjects().isEmpty()
            ? nullptr
            : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    }

    quorvi::MemoryPreferences preferences;
    quorvi::platform::FakeSystemThemeSource *systemTheme = nullptr;
    std::unique_ptr<quorvi::ThemeProvider> theme;
    quorvi::platform::fake::RecordingUrlOpener urlOpener;
    std::unique_ptr<quorvi::UpdateProvider> update;
    QQmlApplicationEngine engine;
};

// A tunnel controller for screens under test and for screenshots: its connectivity monitor's
// lookups succeed without leaving this machine, and no latency round starts by itself.
inline std::unique_ptr<quorvi::TunnelProvider>
localTunnel(quorvi::Preferences &preferences, quorvi::SecureStore &secure,
            std::chrono::milliseconds statsInterval = std::chrono::seconds(1),
            quorvi::TunnelProvider::Options options = {})
{
    options.timing.firstPingDelay = std::chrono::hours(1);
    options.timing.statsInterval = statsInterval;
    options.resolver = []() -> QCoro::Task<bool> { co_return true; };
    return std::make_unique<quorvi::TunnelProvider>(preferences, secure, std::move(options));
}
