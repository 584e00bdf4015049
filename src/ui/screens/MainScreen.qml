import QtQuick
import Quorvi

// The signed-in window: four tabs, a navigation rail when the window is wide and a bottom
// navigation bar when it is not. Over every tab but the first, the connection status bar. The
// setup assistant covers all of it, navigation included, until it is closed.
Item {
    id: main

    readonly property bool wide: nav.isWideLayout(width, height)
    readonly property var tabs: [
        // Filled when selected, outlined when not; all from the bundled icon font.
        { title: qsTrId("tabServers"), icon: "cloud", idleIcon: "cloud_queue" },
        { title: qsTrId("tabRoutes"), icon: "flag", idleIcon: "outlined_flag" },
        { title: qsTrId("tabAccount"), icon: "person", idleIcon: "person_outline" },
        { title: qsTrId("tabSettings"), icon: "toggle_on", idleIcon: "toggle_off" }
    ]

    objectName: "mainScreen"

    MainScreenController {
        id: nav
        objectName: "mainNav"
        // The tab of the last run is where the first main window of a run opens.
        currentTab: Desktop.takeRestoredTab()
        onCurrentTabChanged: Desktop.rememberTab(currentTab)
    }

    // The rail of the wide layout.
    NavigationRail {
        id: rail
        objectName: "navigationRail"
        controller: nav
        tabs: main.tabs
        visible: main.wide
        width: visible ? 212 : 0
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
    }

    Rectangle {
        id: divider
        visible: main.wide
        width: visible ? 1 : 0
        anchors.left: rail.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: Theme.outlineVariant
    }

    // The selected tab's content: centred and 860 wide on a wide window, the whole window otherwise.
    Item {
        id: contentArea
        anchors.left: divider.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: bottomBar.top

        Item {
            id: content
            width: main.wide ? Math.min(860, parent.width) : parent.width
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter

            Loader {
                id: tabLoader
                objectName: "tabContent"
                anchors.fill: parent
                // A new tab is built afresh; the previous one is discarded.
                sourceComponent: [connectTab, routesTab, accountTab, settingsTab][nav.currentTab]
            }
            Binding {
                target: tabLoader.item as TabStack
                property: "wide"
                value: main.wide
            }
            Connections {
                target: tabLoader.item as TabStack
                function onTabRequested(tab) {
                    nav.currentTab = tab;
                }
                function onWizardRequested() {
                    wizardLoader.active = true;
                }
            }

            ConnectionStatusBar {
                objectName: "connectionStatusBar"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                visible: nav.currentTab !== 0 && active
                onTapped: nav.currentTab = 0
            }
        }
    }

    // The bottom navigation bar of the narrow layout.
    BottomNavigation {
        id: bottomBar
        objectName: "bottomNavigation"
        controller: nav
        tabs: main.tabs
        visible: !main.wide
        height: visible ? 72 : 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    // The secure store refused to keep this sign-in: said once the main window shows it (and again
    // after an unlock, while it still holds), since the next start will ask to sign in again.
    ConfirmDialog {
        id: notRemembered
        objectName: "sessionNotRememberedDialog"
        title: qsTrId("sessionNotRememberedTitle")
        text: qsTrId("sessionNotRemembered")
        yesText: ""
        noText: qsTrId("close")
    }
    Connections {
        target: AccountProvider
        function onSessionNotRememberedChanged() {
            if (AccountProvider.sessionNotRemembered)
                notRemembered.open();
        }
    }
    Component.onCompleted: {
        if (AccountProvider.sessionNotRemembered)
            notRemembered.open();
    }

    // The setup assistant over the whole window: neither the navigation nor a click beside it can
    // leave it half-done; only its own close button (or Escape) and its last page end it.
    Item {
        objectName: "wizardLayer"
        anchors.fill: parent
        visible: wizardLoader.active
        z: 10

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
        Timer {
            id: wizardEnd
            interval: 0
            onTriggered: wizardLoader.active = false
        }
        Loader {
            id: wizardLoader
            anchors.fill: parent
            active: false
            focus: true
            sourceComponent: Component {
                SetupWizardScreen {}
            }
            onLoaded: (item as Item).forceActiveFocus()
        }
        Connections {
            target: wizardLoader.item as SetupWizardScreen
            // On a later turn: the page is not destroyed inside its own handler.
            function onClosed() {
                wizardEnd.start();
            }
        }
    }

    // The connect tab keeps a stack of its own for the pages it opens (the QR scanner).
    Component {
        id: connectTab
        TabStack {
            id: connectStack
            objectName: "connectStack"
            initialItem: ConnectScreen {
                wide: connectStack.wide
                onOpenLocations: connectStack.tabRequested(1)
                onWizardRequested: connectStack.wizardRequested()
            }
        }
    }
    // Every other tab has a stack of its own too: its screen opens its pages on it.
    Component {
        id: routesTab
        TabStack {
            id: routesStack
            objectName: "routesStack"
            initialItem: RoutesScreen {
                wide: routesStack.wide
            }
        }
    }
    Component {
        id: accountTab
        TabStack {
            objectName: "accountStack"
            initialItem: AccountScreen {}
        }
    }
    Component {
        id: settingsTab
        TabStack {
            objectName: "settingsStack"
            initialItem: AppSettingsScreen {}
        }
    }
}
