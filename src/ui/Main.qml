import QtQuick
import Quorvi

// The window: its look follows Theme, its language and direction follow LocaleProvider (Persian
// lays everything out right to left), and its first view is the gate.
AppWindow {
    id: window

    title: qsTrId("appTitle")
    width: 1000
    height: 680
    minimumWidth: 360
    minimumHeight: 520
    visible: true

    LayoutMirroring.enabled: LocaleProvider.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    AuthGate {
        anchors.fill: parent
    }

    // The tray's and the local channel's part in the window: notices, the question before quitting.
    DesktopHost {}
}
