pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The navigation rail of the main window's wide layout: the brand, then a row for every tab.
Rectangle {
    id: rail

    // The window's tabs (a title and two icons each) and the controller that knows the current one.
    required property MainScreenController controller
    required property var tabs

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
            model: rail.tabs
            delegate: ItemDelegate {
                id: railEntry
                required property int index
                required property var modelData
                readonly property bool selected: rail.controller.currentTab === railEntry.index
                objectName: "railTab" + railEntry.index
                Layout.fillWidth: true
                implicitHeight: 48
                text: railEntry.modelData.title
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.PageTab
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: railEntry.selected
                onClicked: rail.controller.currentTab = railEntry.index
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
                    PlainLabel {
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
