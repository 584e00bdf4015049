#include "platform/win32/win32.h"
#include "platform/window_title_bar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <optional>

namespace quorvi::platform {

namespace {
// Asks the desktop window manager for a dark or light title bar on every top-level window, and on
// each one created later as soon as it has a native window.
class DwmTitleBar final : public WindowTitleBar
{
public:
    DwmTitleBar()
    {
        if (QCoreApplication *app = QCoreApplication::instance()) {
            app->installEventFilter(this);
        }
    }

    void setDark(bool dark) override
    {
        m_dark = dark;
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            return;
        }
        const auto windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            apply(window);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_dark && event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
                == QPlatformSurfaceEvent::SurfaceCreated) {
            if (auto *window = qobject_cast<QWindow *>(watched)) {
                apply(window);
            }
        }
        return false;
    }

private:
    void apply(QWindow *window) const
    {
        if (!m_dark || !window->isTopLevel() || !window->handle()) {
            return;
        }
        // Only windows with a title bar of their own (not menus, tool tips or other popups).
        const Qt::WindowType type = window->type();
        if (type != Qt::Window && type != Qt::Dialog) {
            return;
        }
        // A refusal is ignored: the title bar is cosmetic.
        win32::setDarkTitleBar(reinterpret_cast<HWND>(window->winId()), *m_dark);
    }

    std::optional<bool> m_dark;
};
} // namespace

std::unique_ptr<WindowTitleBar> createWindowTitleBar()
{
    return std::make_unique<DwmTitleBar>();
}

} // namespace quorvi::platform
