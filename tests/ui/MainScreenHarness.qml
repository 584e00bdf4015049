import QtQuick
import Quorvi

AppWindow {
    width: 1000
    LayoutMirroring.enabled: LocaleProvider.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true
    height: 650
    visible: true

    MainScreen {
        anchors.fill: parent
    }
}
