import QtQuick
import QtQuick.Controls.Material
import Quorvi

// Shared controls over a loud colour, so that what they fail to draw (or draw beyond their bounds)
// shows in the window's pixels.
AppWindow {
    width: 480
    height: 480
    visible: true

    // Under the drop-down and where its list opens.
    Rectangle {
        objectName: "underList"
        width: parent.width
        height: 264
        color: "#ff00ff"
    }
    DropDown {
        objectName: "dropDown"
        x: 16
        y: 8
        width: 240
        model: ["Connection", "Billing", "Other"]
    }
    Card {
        objectName: "rows"
        y: 300
        width: parent.width
        padding: 0

        Column {
            width: parent.width

            NavigationRow {
                objectName: "pressedRow"
                width: parent.width
                title: "Devices"
                subtitle: "3 of 5 in use"
            }
            ValueRow {
                width: parent.width
                title: "Theme"
                value: "System"
            }
        }
    }
}
