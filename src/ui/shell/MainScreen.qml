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
            objectName: "tabContent"
            // The selected tab's stack.
            readonly property TabStack item: [connectLoader, routesLoader, accountLoader, settingsLoader][nav.currentTab].stack
            width: main.wide ? Math.min(860, parent.width) : parent.width
            height: parent.height
            anchors.horizontalCenter: parent.horizontalCenter

            TabLoader {
                id: connectLoader
                onWizardRequested: wizardLoader.active = true
                tab: 0
                controller: nav
                wide: main.wide
                sourceComponent: connectTab
            }
            TabLoader {
                id: routesLoader
                onWizardRequested: wizardLoader.active = true
                tab: 1
                controller: nav
                wide: main.wide
                sourceComponent: routesTab
            }
            TabLoader {
                id: accountLoader
                onWizardRequested: wizardLoader.active = true
                tab: 2
                controller: nav
                wide: main.wide
                sourceComponent: accountTab
            }
            TabLoader {
                id: settingsLoader
                onWizardRequested: wizardLoader.active = true
                tab: 3
                controller: nav
                wide: main.wide
                sourceComponent: settingsTab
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

    // A tab's content: built when the tab is selected and destroyed when another is, unless one of
    // its pages holds work of the user's (then it stays, out of sight, until that work is done).
    // What a destroyed tab or closed page made is given back by the controller soon after.
    component TabLoader: Loader {
        id: tabLoader

        required property int tab
        required property MainScreenController controller
        required property bool wide
        readonly property bool current: controller.currentTab === tab
        readonly property TabStack stack: item as TabStack
        // The stack's hasWork as last announced; kept here (not bound to the stack) so that the
        // loader's own unloading does not feed back into `active`.
        property bool hasWork: false

        // The tab's screen asks for the setup assistant.
        signal wizardRequested

        anchors.fill: parent
        active: current || hasWork
        visible: current
        onLoaded: hasWork = stack !== null && stack.hasWork

        Binding {
            target: tabLoader.stack
            property: "wide"
            value: tabLoader.wide
            when: tabLoader.stack !== null
        }
        Connections {
            target: tabLoader.stack
            function onTabRequested(wanted) {
                tabLoader.controller.currentTab = wanted;
            }
            function onWizardRequested() {
                tabLoader.wizardRequested();
            }
            function onPageClosed() {
                tabLoader.controller.pageLeft();
            }
            function onHasWorkChanged() {
                tabLoader.hasWork = tabLoader.stack.hasWork;
                // A tab kept for its work that is done goes now.
                if (!tabLoader.current && !tabLoader.hasWork)
                    tabLoader.controller.pageLeft();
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
