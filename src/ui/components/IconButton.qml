import QtQuick
import QtQuick.Controls.Material
import Quorvi

// A round, borderless button showing one icon, with its tool tip (also its accessible name), shown
// on hover and on keyboard focus; keyboard focus also rings it.
AbstractButton {
    id: control

    property string iconName
    property real iconSize: 24
    property color iconColor: Theme.onSurfaceVariant
    property string toolTip
    // An icon that points along the reading direction: flipped in a right-to-left layout.
    property bool directional: false

    implicitWidth: 40
    implicitHeight: 40
    padding: 0
    focusPolicy: Qt.TabFocus
    hoverEnabled: true

    Accessible.name: toolTip !== "" ? toolTip : iconName

    contentItem: Icon {
        name: control.iconName
        directional: control.directional
        size: control.iconSize
        color: control.iconColor
        opacity: control.enabled ? 1 : 0.38
    }

    AppToolTip {
        objectName: "toolTip"
        visible: (control.hovered || control.visualFocus) && control.toolTip !== ""
        text: control.toolTip
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: Math.min(width, height) / 2
            color: Theme.onSurface
            opacity: control.down ? 0.12 : (control.hovered || control.visualFocus) ? 0.08 : 0
        }
        // Keyboard focus: a ring in the primary colour.
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            radius: Math.min(width, height) / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.primary
            visible: control.visualFocus
        }
    }
}
