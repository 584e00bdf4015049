import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The signed-in window: four tabs, a navigation rail when the window is wide and a bottom
// navigation bar when it is not. Over every tab but the first, the connection status bar.
//
// The lines marked `qmllint disable unqualified` use this page's ids inside a component. qmllint
// resolves those ids only under `pragma ComponentBehavior: Bound`, and Qt 6.4 refuses to create a
// bound component as a Loader's source component, which this page has.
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
    Rectangle {
        id: rail
        objectName: "navigationRail"
        visible: main.wide
        width: visible ? 212 : 0
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: Theme.windowBackground

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 4

            RowLayout {
                Layout.bottomMargin: 16
                Layout.topMargin: 8
                Layout.leftMargin: 8
                spacing: 10
                LogoMark {
                    size: 28
                }
                Label {
                    text: qsTrId("appTitle")
                    font.pixelSize: 20
                    font.bold: true
                    font.letterSpacing: -0.3
                    color: Theme.onSurface
                }
            }
            Repeater {
                model: main.tabs
                delegate: ItemDelegate {
                    id: railEntry
                    required property int index
                    required property var modelData
                    readonly property bool selected: nav.currentTab === railEntry.index // qmllint disable unqualified
                    objectName: "railTab" + railEntry.index
                    Layout.fillWidth: true
                    implicitHeight: 48
                    text: railEntry.modelData.title
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.PageTab
                    Accessible.name: text
                    Accessible.checkable: true
                    Accessible.checked: railEntry.selected
                    onClicked: nav.currentTab = railEntry.index // qmllint disable unqualified
                    FocusRing {
                        shown: railEntry.visualFocus
                        radius: 24
                    }
                    background: Rectangle {
                        radius: 24
                        color: railEntry.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12) : "transparent"
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        Icon {
                            Layout.leftMargin: 8
                            name: railEntry.selected ? railEntry.modelData.icon : railEntry.modelData.idleIcon
                            color: railEntry.selected ? Theme.primary : Theme.onSurfaceVariant
                        }
                        Label {
                            Layout.fillWidth: true
                            text: railEntry.modelData.title
                            elide: Text.ElideRight
                            color: railEntry.selected ? Theme.primary : Theme.onSurfaceVariant
                            font.weight: railEntry.selected ? Font.DemiBold : Font.Medium
                        }
                    }
                }
            }
            Item {
                Layout.fillHeight: true
            }
        }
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
    Rectangle {
        id: bottomBar
        objectName: "bottomNavigation"
        visible: !main.wide
        height: visible ? 72 : 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: Theme.windowBackground

        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }

        // Labels keep clear of the window's edges.
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 0
            Repeater {
                model: main.tabs
                delegate: AbstractButton {
                    id: barEntry
                    required property int index
                    required property var modelData
                    readonly property bool selected: nav.currentTab === barEntry.index // qmllint disable unqualified
                    objectName: "bottomTab" + barEntry.index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    leftPadding: 4
                    rightPadding: 4
                    text: barEntry.modelData.title
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.PageTab
                    Accessible.name: text
                    Accessible.checkable: true
                    Accessible.checked: barEntry.selected
                    onClicked: nav.currentTab = barEntry.index // qmllint disable unqualified
                    FocusRing {
                        shown: barEntry.visualFocus
                    }
                    contentItem: ColumnLayout {
                        spacing: 4
                        Rectangle {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: 56
                            implicitHeight: 30
                            radius: 15
                            color: barEntry.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12) : "transparent"
                            Icon {
                                anchors.centerIn: parent
                                name: barEntry.selected ? barEntry.modelData.icon : barEntry.modelData.idleIcon
                                color: barEntry.selected ? Theme.primary : Theme.onSurfaceVariant
                            }
                        }
                        Label {
                            objectName: "bottomTabLabel"
                            Layout.alignment: Qt.AlignHCenter
                            Layout.maximumWidth: barEntry.availableWidth
                            elide: Text.ElideRight
                            text: barEntry.modelData.title
                            font.pixelSize: 12
                            font.weight: barEntry.selected ? Font.DemiBold : Font.Medium
                            color: barEntry.selected ? Theme.primary : Theme.onSurfaceVariant
                        }
                    }
                }
            }
        }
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

    // The connect tab keeps a stack of its own for the pages it opens (the QR scanner).
    Component {
        id: connectTab
        StackView {
            objectName: "connectStack"
            initialItem: ConnectScreen {
                wide: main.wide // qmllint disable unqualified
                onOpenLocations: nav.currentTab = 1 // qmllint disable unqualified
            }
        }
    }
    // Every other tab has a stack of its own too: its screen opens its pages on it.
    Component {
        id: routesTab
        StackView {
            objectName: "routesStack"
            initialItem: RoutesScreen {
                wide: main.wide // qmllint disable unqualified
            }
        }
    }
    Component {
        id: accountTab
        StackView {
            objectName: "accountStack"
            initialItem: AccountScreen {}
        }
    }
    Component {
        id: settingsTab
        StackView {
            objectName: "settingsStack"
            initialItem: AppSettingsScreen {}
        }
    }
}
