/*
 * Holds the selected tab and the routes sub-tab, signalling only real changes.
 */
#include "ui/shell/main_screen_controller.h"

#include <algorithm>

namespace quorvi {

MainScreenController::MainScreenController(QObject *parent)
    : QObject(parent)
{
}

void MainScreenController::setCurrentTab(int tab)
{
    tab = std::clamp(tab, 0, 3);
    if (tab != m_currentTab) {
        m_currentTab = tab;
        Q_EMIT currentTabChanged();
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
