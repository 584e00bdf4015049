import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// What the three button styles share: an optional leading icon, a progress ring while `busy` (in
// place of the icon, or of the label when there is no icon), a semi-bold label that is not
// capitalised, a rounded container and a state layer for hover and press. The styles set the
// colours and the padding.
Button {
    id: control

    property string iconName
    property bool busy: false
    // The colour of the label, the icon and the state layer.
    property color contentColor: Theme.primary
    property real cornerRadius: 12
    property color containerColor: "transparent"
    property color borderColor: "transparent"

    readonly property color effectiveContentColor: enabled
        ? contentColor : Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.38)

    topInset: 0
    bottomInset: 0
    leftInset: 0
    rightInset: 0
    spacing: 8
    hoverEnabled: true
    Material.elevation: 0
    // Named by its text whenever an assistive technology arrives (Qt copies the text only when one
    // is already there at creation).
    Accessible.role: Accessible.Button
    Accessible.name: text

    font.family: Theme.fontFamily
    font.pixelSize: 14
    font.weight: Font.DemiBold
    font.capitalization: Font.MixedCase
    font.letterSpacing: 0

    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: Math.max(children[0].implicitHeight, 20)

        RowLayout {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: control.spacing

            BusyIndicator {
                visible: control.busy
                running: control.busy
                padding: 0
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
                Material.accent: control.effectiveContentColor
            }
            Icon {
                visible: control.iconName !== "" && !control.busy
                name: control.iconName
                size: 18
                color: control.effectiveContentColor
            }
            PlainLabel {
                visible: control.text !== "" && !(control.busy && control.iconName === "")
                text: control.text
                font: control.font
                color: control.effectiveContentColor
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
        }
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: control.cornerRadius
        color: control.containerColor
        border.width: control.borderColor.a > 0 ? 1 : 0
        border.color: control.borderColor

        // Hover and press feedback.
        Rectangle {
            anchors.fill: parent
            radius: control.cornerRadius
            color: control.effectiveContentColor
            opacity: !control.enabled ? 0 : control.down ? 0.12 : (control.hovered || control.visualFocus) ? 0.08 : 0
        }
        // Keyboard focus: a ring in the primary colour just outside the button.
        Rectangle {
            objectName: "focusRing"
            visible: control.visualFocus
            anchors.fill: parent
            anchors.margins: -3
            radius: control.cornerRadius + 3
            color: "transparent"
            border.width: 2
            border.color: Theme.primary
        }
    }
}
