#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QTimer>

namespace quorvi {

// The main window's navigation: the selected tab (0 connect, 1 routes, 2 account, 3 settings), the
// routes screen's sub-tab, and the layout rule shared by the screens. A tab or page that was left
// is destroyed; a moment after the last such change the controller gives back what it held: the
// script heap's garbage, the compiled components nothing uses any more and the allocator's free
// memory.
class MainScreenController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    Q_PROPERTY(int routesSubTab READ routesSubTab NOTIFY routesSubTabChanged)

public:
    explicit MainScreenController(QObject *parent = nullptr);

    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);
    int routesSubTab() const { return m_routesSubTab; }

    // The connect screen's way to the locations: the routes tab on its first sub-tab.
    Q_INVOKABLE void goToRoutes();

    // A page was closed (popped off a tab's stack): what it held is given back a moment later.
    Q_INVOKABLE void pageLeft();

    // Wide when the window is at least 720 wide and its shorter side at least 600.
    Q_INVOKABLE static bool isWideLayout(qreal width, qreal height);

Q_SIGNALS:
    void currentTabChanged();
    void routesSubTabChanged();

private:
    void releaseMemory();

    QTimer m_release;
    int m_currentTab = 0;
    int m_routesSubTab = 0;
};

} // namespace quorvi
