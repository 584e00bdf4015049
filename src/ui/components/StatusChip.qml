import QtQuick
import Quorvi

// A small pill with a ticket's status: its colour follows the status, on a light tint of it.
Rectangle {
    id: chip

    property string status
    property string label

    readonly property color tone: status === "open" ? Theme.primary
        : status === "pending" ? Theme.tertiary
        : status === "resolved" ? Theme.secondary
        : Theme.onSurfaceVariant

    implicitWidth: text.implicitWidth + 16
    implicitHeight: text.implicitHeight + 6
    radius: height / 2
    color: Qt.rgba(tone.r, tone.g, tone.b, 0.12)

    PlainLabel {
        id: text

        anchors.centerIn: parent
        text: chip.label
        color: chip.tone
        font.pixelSize: 11
        font.bold: true
    }
}
