import QtQuick
import Quorvi

// A country's flag by its two-letter code, from the flags built into the resources; a muted badge
// with the code when there is none.
Rectangle {
    id: flag

    property string code

    implicitWidth: 26
    implicitHeight: 18
    radius: 3
    color: Theme.outlineVariant
    border.width: 1
    border.color: Qt.rgba(0, 0, 0, 0.12)

    Image {
        id: image
        anchors.fill: parent
        anchors.margins: 1
        source: flag.code.length === 2 ? "qrc:/flags/" + flag.code.toLowerCase() + ".svg" : ""
        sourceSize.width: 52
        sourceSize.height: 36
        fillMode: Image.PreserveAspectCrop
        asynchronous: false
        smooth: true
    }
    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        visible: image.status !== Image.Ready
        text: flag.code
        font.pixelSize: 9
        font.weight: Font.Bold
        color: Theme.onSurfaceVariant
    }
}
