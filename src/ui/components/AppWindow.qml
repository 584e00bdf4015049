import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Quorvi

// The application's window: the Material look bound to Theme (the window's colours fade over
// 200 ms when the look changes), Inter as its font, the host of the short notices, and the
// keyboard's help (Return and Enter press the focused button; the focused control scrolls into
// view).
ApplicationWindow {
    id: window

    // The window's colours, animated so that a change of look fades instead of flashing.
    property color animatedBackground: Theme.windowBackground
    property color animatedForeground: Theme.onSurface

    Behavior on animatedBackground {
        ColorAnimation { duration: 200 }
    }
    Behavior on animatedForeground {
        ColorAnimation { duration: 200 }
    }

    color: animatedBackground
    font.family: Theme.fontFamily
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: animatedBackground
    Material.foreground: animatedForeground

    KeyboardNavigation {
        window: window
    }

    NoticeHost {
        objectName: "noticeHost"
        parent: T.Overlay.overlay
        anchors.fill: parent
        z: 1000
    }
}
