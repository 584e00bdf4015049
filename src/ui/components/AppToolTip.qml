import QtQuick
import QtQuick.Controls.Material
import Quorvi

// The application's tool tip: the theme's inverse surface with its text colour, rounded, in the
// application's font. Declare it inside the control it explains and bind `visible`:
//
//     AppToolTip { visible: control.hovered; text: control.toolTip }
ToolTip {
    id: tip

    delay: 600
    timeout: 6000
    padding: 8
    leftPadding: 10
    rightPadding: 10
    margins: 8
    font.family: Theme.fontFamily
    font.pixelSize: 12
    font.weight: Font.Medium

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 }
    }

    contentItem: Text {
        textFormat: Text.PlainText
        text: tip.text
        font: tip.font
        color: Theme.onInverseSurface
        wrapMode: Text.Wrap
    }

    background: Rectangle {
        objectName: "toolTipBackground"
        radius: 8
        color: Theme.inverseSurface
    }
}
