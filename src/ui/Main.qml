import QtQuick
import QtQuick.Controls.Material
import Quorvi

ApplicationWindow {
    id: window

    title: "Quorvi"
    width: 1000
    height: 680
    minimumWidth: 360
    minimumHeight: 520
    visible: true

    AuthGate {
        anchors.fill: parent
    }
}
