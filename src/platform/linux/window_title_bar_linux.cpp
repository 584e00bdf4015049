#include "platform/window_title_bar.h"

namespace quorvi::platform {

namespace {
// X11 and Wayland title bars are drawn by the window manager, which follows the desktop's own
// theme: there is nothing to tell it.
class DesktopTitleBar final : public WindowTitleBar
{
public:
    void setDark(bool) override { }
};
} // namespace

std::unique_ptr<WindowTitleBar> createWindowTitleBar()
{
    return std::make_unique<DesktopTitleBar>();
}

} // namespace quorvi::platform
