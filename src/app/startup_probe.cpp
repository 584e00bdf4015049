#include "startup_probe.h"

#include <QGuiApplication>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>

#include <atomic>
#include <chrono>
#include <cstdio>

namespace quorvi {

namespace {

bool probeWanted()
{
    static const bool wanted = qEnvironmentVariableIntValue("QUORVI_STARTUP_PROBE") == 1;
    return wanted;
}

long long monotonicNs()
{
    // steady_clock is CLOCK_MONOTONIC on Linux, the clock the driver reads before it starts us.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
}

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name) {
        return item;
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Lives on the window's thread. The scene-graph signals may come from the render thread: the item
// tree is only read in afterSynchronizing, while the GUI thread is blocked, and the frame whose
// synchronisation saw the item is the one whose frameSwapped prints the line.
class StartupProbe : public QObject
{
public:
    StartupProbe(QQuickWindow *window, const QString &itemName)
        : QObject(window)
        , m_window(window)
        , m_itemName(itemName)
    {
        connect(window, &QQuickWindow::afterSynchronizing, this, &StartupProbe::onSynchronized,
                Qt::DirectConnection);
        connect(window, &QQuickWindow::frameSwapped, this, &StartupProbe::onFrameSwapped,
                Qt::DirectConnection);
    }

private:
    void onSynchronized()
    {
        if (m_shown.load()) {
            return;
        }
        const QQuickItem *item = findItem(m_window->contentItem(), m_itemName);
        if (item && item->isVisible() && item->width() > 0 && item->height() > 0) {
            m_shown.store(true);
            startupMark("item-synchronized");
        }
    }

    void onFrameSwapped()
    {
        if (!m_shown.load() || m_printed.exchange(true)) {
            return;
        }
        std::printf("first-frame-monotonic-ns %lld\n", monotonicNs());
        std::fflush(stdout);
        disconnect(m_window, nullptr, this, nullptr);
        deleteLater();
    }

    QQuickWindow *m_window;
    const QString m_itemName;
    std::atomic<bool> m_shown { false };
    std::atomic<bool> m_printed { false };
};

} // namespace

void startupMark(const char *name)
{
    if (!probeWanted()) {
        return;
    }
    std::printf("startup-mark %s %lld\n", name, monotonicNs());
    std::fflush(stdout);
}

void installStartupProbe(QQuickWindow *window, const QString &itemName)
{
    if (probeWanted() && window) {
        new StartupProbe(window, itemName);
    }
}

} // namespace quorvi
