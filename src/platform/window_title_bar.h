#pragma once

#include <QObject>

#include <memory>

namespace quorvi::platform {

// The colour of the system-drawn title bar of the application's windows. Where the window system
// draws title bars that can be told (Windows), a dark or light bar is applied to every top-level
// window, including windows that appear later. Elsewhere the request has no effect. Failures are
// ignored: the title bar is cosmetic.
class WindowTitleBar : public QObject
{
public:
    using QObject::QObject;

    virtual void setDark(bool dark) = 0;
};

// The title bar of the platform the program runs on. Call it on the UI thread once a
// QGuiApplication exists (it may also be called without one; then it does nothing).
std::unique_ptr<WindowTitleBar> createWindowTitleBar();

} // namespace quorvi::platform
