pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The bottom navigation bar of the main window's narrow layout: a cell for every tab.
Rectangle {
    id: bar

    // The window's tabs (a title and two icons each) and the controller that knows the current one.
    required property MainScreenController controller
    required property var tabs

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
            model: bar.tabs
            delegate: AbstractButton {
                id: barEntry
                required property int index
                required property var modelData
                readonly property bool selected: bar.controller.currentTab === barEntry.index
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
                onClicked: bar.controller.currentTab = barEntry.index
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
                    PlainLabel {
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
