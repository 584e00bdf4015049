import QtQuick
import QtQuick.Layouts
import Quorvi

// A setting's title followed by a help button that explains the setting. The title wraps when
// space is short; the button stays right after it.
RowLayout {
    id: root

    property string title
    property string body
    property string whenToEnable
    property color color: Theme.onSurface
    property alias font: label.font

    spacing: 2

    PlainLabel {
        id: label

        text: root.title
        color: root.color
        wrapMode: Text.Wrap
        font.pixelSize: 15
        font.weight: Font.Medium
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth + 1
    }
    HelpButton {
        title: root.title
        body: root.body
        whenToEnable: root.whenToEnable
        iconSize: 18
    }
    Item {
        Layout.fillWidth: true
    }
}
