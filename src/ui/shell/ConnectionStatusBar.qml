import QtQuick
import QtQuick.Layouts
import Quorvi

// A thin bar over the other tabs while the tunnel is changing state or has failed: a dot, a label
// and, where there is one, an action (Cancel while connecting, Retry after a failure). A tap on the
// bar elsewhere runs `tapped`. It takes no room while there is nothing to say.
Rectangle {
    id: bar

    signal tapped

    ConnectionStatus {
        id: status
    }

    // Whether the tunnel's state calls for the bar (whoever hosts it may still hide it).
    readonly property bool active: status.barVisible
    readonly property bool failed: status.kind === ConnectionStatus.Error
    readonly property color tone: failed ? Theme.error : Theme.amber

    objectName: "connectionStatusBar"
    visible: active
    implicitHeight: active ? row.implicitHeight + 12 : 0
    color: failed ? Theme.errorContainer : Qt.rgba(Theme.amber.r, Theme.amber.g, Theme.amber.b, 0.12)
    Behavior on color {
        ColorAnimation { duration: 200 }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: bar.tapped()
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        spacing: 10

        Rectangle {
            Layout.preferredWidth: 8
            Layout.preferredHeight: 8
            radius: 4
            color: bar.tone
            Behavior on color {
                ColorAnimation { duration: 200 }
            }
        }
        // Holds the configuration's label and engine texts: outside text.
        PlainLabel {
            objectName: "statusLabel"
            Layout.fillWidth: true
            text: status.label
            elide: Text.ElideRight
            maximumLineCount: 1
            color: bar.failed ? Theme.onErrorContainer : Theme.onSurface
            font.pixelSize: 13
            font.weight: Font.Medium
        }
        TextButton {
            objectName: "statusAction"
            visible: status.actionText !== ""
            text: status.actionText
            onClicked: status.runAction()
        }
    }
}
