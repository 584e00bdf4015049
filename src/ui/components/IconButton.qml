import QtQuick
import QtQuick.Controls.Material
import Quorvi

// A round, borderless button showing one icon, with its tool tip (also its accessible name).
AbstractButton {
    id: control

    property string iconName
    property real iconSize: 24
    property color iconColor: Theme.onSurfaceVariant
    property string toolTip

    implicitWidth: 40
    implicitHeight: 40
    padding: 0
    focusPolicy: Qt.TabFocus
    hoverEnabled: true

    Accessible.name: toolTip !== "" ? toolTip : iconName
    ToolTip.visible: hovered && toolTip !== ""
    ToolTip.text: toolTip
    ToolTip.delay: 600

    contentItem: Icon {
        name: control.iconName
        size: control.iconSize
        color: control.iconColor
        opacity: control.enabled ? 1 : 0.38
    }

    background: Rectangle {
        radius: Math.min(width, height) / 2
        color: Theme.onSurface
        opacity: control.down ? 0.12 : (control.hovered || control.visualFocus) ? 0.08 : 0
    }
}
