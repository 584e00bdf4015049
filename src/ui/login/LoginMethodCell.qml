import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// One of the other ways in: an icon over its name, greyed while a sign-in is under way.
AbstractButton {
    id: cell

    required property LoginController controller
    property string iconName
    enabled: !cell.controller.busy
    opacity: cell.controller.busy ? 0.5 : 1
    implicitHeight: 64
    focusPolicy: Qt.StrongFocus
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Accessible.role: Accessible.Button
    Accessible.name: text
    background: Rectangle {
        radius: 12
        color: cell.down ? Theme.secondaryContainer : "transparent"
        border.width: cell.visualFocus ? 2 : 1
        border.color: cell.visualFocus ? Theme.primary : Theme.outlineVariant
    }
    contentItem: ColumnLayout {
        spacing: 4
        Icon {
            name: cell.iconName
            color: Theme.primary
            Layout.alignment: Qt.AlignHCenter
        }
        PlainLabel {
            text: cell.text
            color: Theme.onSurface
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
