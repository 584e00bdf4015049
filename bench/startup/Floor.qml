import QtQuick
import QtQuick.Controls.Material

// As large as the client's window, with one label and one button.
ApplicationWindow {
    title: "Start-up floor"
    width: 1000
    height: 680
    visible: true

    Column {
        anchors.centerIn: parent
        spacing: 16

        Label {
            text: "Start-up floor"
        }

        Button {
            objectName: "floorButton"
            text: "Continue"
        }
    }
}
