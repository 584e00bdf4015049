import QtQuick
import QtQuick.Controls.Material
import Quorvi

// An on/off switch in the theme's colours: a primary thumb on a 30 % primary track when on, a muted
// thumb on the outline-variant track when off.
Switch {
    id: control

    hoverEnabled: true

    indicator: Rectangle {
        implicitWidth: 44
        implicitHeight: 24
        x: control.text ? (control.mirrored ? control.width - width - control.rightPadding : control.leftPadding)
                        : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: height / 2
        color: control.checked ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.3) : Theme.outlineVariant
        opacity: control.enabled ? 1 : 0.38

        Rectangle {
            readonly property real inset: control.checked ? 3 : 5

            width: parent.height - 2 * inset
            height: width
            radius: width / 2
            x: inset + control.visualPosition * (parent.width - width - 2 * inset)
            anchors.verticalCenter: parent.verticalCenter
            color: control.checked ? Theme.primary : Theme.onSurfaceVariant

            Behavior on x {
                enabled: !control.pressed
                NumberAnimation { duration: 120 }
            }
        }

        // Hover and press feedback around the thumb.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -4
            radius: height / 2
            color: Theme.onSurface
            opacity: control.down ? 0.08 : (control.hovered || control.visualFocus) ? 0.05 : 0
        }
    }
}
