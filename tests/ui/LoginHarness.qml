import QtQuick
import Quorvi

AppWindow {
    width: 1000
    height: 700
    visible: true
    LayoutMirroring.enabled: LocaleProvider.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    AuthGate {
        anchors.fill: parent
    }
}
