#pragma once

#include <QObject>
#include <QQmlEngine>

namespace quorvi {

// The main window's navigation: the selected tab (0 connect, 1 routes, 2 account, 3 settings), the
// routes screen's sub-tab, and the layout rule shared by the screens.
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

    // Wide when the window is at least 720 wide and its shorter side at least 600.
    Q_INVOKABLE static bool isWideLayout(qreal width, qreal height);

Q_SIGNALS:
    void currentTabChanged();
    void routesSubTabChanged();

private:
    int m_currentTab = 0;
    int m_routesSubTab = 0;
};

} // namespace quorvi
