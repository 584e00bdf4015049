import QtQuick
import QtQuick.Layouts
import Quorvi

// A page's empty or failed state: an icon and a short text, centred near the top. It lets presses
// through, so that a list under it can still be pulled to reload.
Item {
    id: state

    property string iconName
    property color iconColor: Theme.onSurfaceVariant
    property string text

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 120
        anchors.leftMargin: 32
        anchors.rightMargin: 32
        spacing: 12

        Icon {
            name: state.iconName
            size: 56
            color: state.iconColor
            Layout.alignment: Qt.AlignHCenter
        }
        PlainLabel {
            text: state.text
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
    }
}
