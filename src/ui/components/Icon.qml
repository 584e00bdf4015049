import QtQuick
import Quorvi

// A Material icon by its ligature name ("settings", "help_outline"), drawn from the icon font.
Item {
    id: icon

    property string name
    property real size: 24
    property color color: Theme.onSurface

    implicitWidth: size
    implicitHeight: size

    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        text: icon.name
        textFormat: Text.PlainText
        color: icon.color
        font.family: Theme.iconFontFamily
        font.pixelSize: icon.size
        font.weight: Font.Normal
    }
}
