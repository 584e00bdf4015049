import QtQuick
import Quorvi

// The mark of keyboard focus for rows and other controls without one of their own: a ring in the
// primary colour just inside its parent's edges, shown while `shown` (bind it to the control's
// `visualFocus`).
//
//     SettingRow { FocusRing { shown: row.visualFocus } }
Rectangle {
    property bool shown: false

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: 2
    radius: 10
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    visible: shown
    z: 10
    Accessible.ignored: true
}
