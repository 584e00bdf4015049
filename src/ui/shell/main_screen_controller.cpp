#include "ui/shell/main_screen_controller.h"

#include "platform/platform.h"

#include <algorithm>
#include <chrono>

namespace quorvi {

namespace {
// Long enough for a closing page's transition (a few hundred ms) and for a quick run through
// several tabs to release once.
constexpr std::chrono::milliseconds kReleaseDelay { 1500 };
} // namespace

MainScreenController::MainScreenController(QObject *parent)
    : QObject(parent)
{
    m_release.setSingleShot(true);
    m_release.setInterval(kReleaseDelay);
    connect(&m_release, &QTimer::timeout, this, &MainScreenController::releaseMemory);
}

void MainScreenController::pageLeft()
{
    m_release.start();
}

void MainScreenController::releaseMemory()
{
    if (QQmlEngine *engine = qmlEngine(this)) {
        // First the script objects the destroyed items held, then the compiled components only they
        // used (a page opened again is loaded again from the compiled cache).
        engine->collectGarbage();
        engine->trimComponentCache();
    }
    platform::releaseFreeMemory();
}

void MainScreenController::setCurrentTab(int tab)
{
    tab = std::clamp(tab, 0, 3);
    if (tab != m_currentTab) {
        m_currentTab = tab;
        Q_EMIT currentTabChanged();
        // The tab left was destroyed.
        m_release.start();
    }
}

void MainScreenController::goToRoutes()
{
    // Reset before the tab switch, so the routes tab is already on its first sub-tab when it is
    // selected.
    if (m_routesSubTab != 0) {
        m_routesSubTab = 0;
        Q_EMIT routesSubTabChanged();
    }
    setCurrentTab(1);
}

bool MainScreenController::isWideLayout(qreal width, qreal height)
{
    // 1000 by 500 is not wide: the shorter side is under 600.
    return width >= 720 && std::min(width, height) >= 600;
}

} // namespace quorvi
