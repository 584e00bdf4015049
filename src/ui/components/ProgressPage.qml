import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// An empty page with a centred progress indicator and, optionally, a line of text under it.
Page {
    id: page

    property string text

    background: Rectangle {
        color: Theme.windowBackground
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16

        BusyIndicator {
            running: true
            Material.accent: Theme.primary
            Layout.alignment: Qt.AlignHCenter
        }
        PlainLabel {
            text: page.text
            visible: text !== ""
            color: Theme.onSurfaceVariant
            font.pixelSize: 14
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
