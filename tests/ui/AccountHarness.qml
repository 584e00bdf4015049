import QtQuick
import QtQuick.Controls.Material
import Quorvi

// One account page on a stack of its own (the account tab), the page named by `startPage`.
AppWindow {
    id: window

    property string startPage: "account/AccountScreen.qml"
    property var startProperties: ({})

    width: 1000
    height: 700
    visible: true
    LayoutMirroring.enabled: LocaleProvider.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    StackView {
        objectName: "accountStack"
        anchors.fill: parent
        Component.onCompleted: push(Qt.resolvedUrl("qrc:/Quorvi/" + window.startPage), window.startProperties)
    }
}
