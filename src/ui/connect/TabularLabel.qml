pragma ComponentBehavior: Bound

import QtQuick
import Quorvi

// A line of text whose digits all take the width of the widest one, so that a ticking clock or a
// growing counter does not shift the text around it (tabular figures drawn cell by cell). Always
// laid out left to right: numbers read the same way in every language.
Row {
    id: label

    property string text
    property color color: Theme.onSurface
    property font font: Qt.font({ family: Theme.fontFamily, pixelSize: 14 })

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    TextMetrics {
        id: digit
        font: label.font
        text: "0"
    }

    Repeater {
        model: label.text.split("")
        delegate: Text {
            required property string modelData
            readonly property bool isDigit: modelData >= "0" && modelData <= "9"
            width: isDigit ? Math.ceil(digit.advanceWidth) : implicitWidth
            horizontalAlignment: Text.AlignHCenter
            text: modelData
            textFormat: Text.PlainText
            color: label.color
            font: label.font
            Accessible.ignored: true
        }
    }
}
