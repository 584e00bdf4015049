import QtQuick
import Quorvi

// The main screen with the desktop integration's part of the window (the link sheet, notices), as
// Main.qml places it.
AppWindow {
    width: 1000
    height: 650
    visible: true
    LayoutMirroring.enabled: LocaleProvider.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    MainScreen {
        anchors.fill: parent
    }
    DesktopHost {}
}
