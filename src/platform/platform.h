#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>

namespace quorvi::platform {

// Before any library is opened: keep the system's library search to the application's and the
// system's folders, so that an engine library planted in the working folder is never loaded.
void restrictLibrarySearch();

// After the GUI application exists and before the first window: whether the window should use the
// software scene graph because there is no usable hardware renderer (CI, Xvfb, virtual machines).
// Decided from cheap signals (GPU device files, the display server's extensions), never by creating
// an OpenGL context. An explicit choice in the environment (QT_QUICK_BACKEND, QSG_RHI_BACKEND) is
// left alone (false).
bool needsSoftwareRendering();

// Whether a display is available for a window (false on a Linux machine without X or Wayland).
bool hasDisplay();

// At the very start, before the GUI application is made: begins, on a thread of its own, work that
// the start would otherwise do later, on the threads that compile and create the first window, and
// that needs nothing of the application. While the application object is made (mostly waiting for
// the display server) a second core is free. On Linux: the font configuration is read, and the
// plugins of the QML modules in `qmlModules` (dotted names, looked up under Qt's QML folder by their
// qmldir files) are loaded with the libraries they need, and so is the keyring's client library.
// Nothing waits for it and nothing depends on it: what is not loaded yet when it is needed is
// loaded then, as without it. Elsewhere it does nothing. Ending the returned object (at the latest
// when main() returns) stops the work after the step under way and waits for its thread, so that
// nothing is loaded while the process ends.
class EarlyLoading
{
public:
    EarlyLoading() = default;
    EarlyLoading(EarlyLoading &&) = default;
    EarlyLoading &operator=(EarlyLoading &&) = delete;
    ~EarlyLoading();

    struct Work
    {
        std::atomic<bool> stop { false };
        std::thread thread;
    };

    explicit EarlyLoading(std::unique_ptr<Work> work)
        : m_work(std::move(work))
    {
    }

private:
    std::unique_ptr<Work> m_work;
};

[[nodiscard]] EarlyLoading startEarlyLoading(const QStringList &qmlModules);

// Hands the memory the allocator holds free back to the system (after a screen and what it made
// were destroyed): freed blocks stay in the process otherwise, counted as resident. Linux: glibc's
// malloc_trim; Windows: the C runtime's _heapmin.
void releaseFreeMemory();

// The plugin files that the qmldir file in `moduleFolder` names (its "plugin" and "optional plugin"
// lines), as the platform names shared libraries; none when there is no qmldir.
QStringList qmlPluginFiles(const QString &moduleFolder);

} // namespace quorvi::platform
