import QtQuick
import QtQuick.Layouts
import Quorvi

// A setting with a current value shown at its end (the language, the look); a click (`clicked`)
// usually opens a ChoiceSheet.
SettingRow {
    id: row

    property string value

    Accessible.description: value

    // A positioner, not a layout: a layout nested in the row's kept the order of the language
    // before a switch at run time (Qt 6.4 redoes a nested layout only when its size changes),
    // while a positioner follows the mirroring at once.
    trailing: Row {
        spacing: 4

        PlainLabel {
            text: row.value
            visible: text !== ""
            color: Theme.onSurfaceVariant
            font.pixelSize: 14
            elide: Text.ElideRight
            width: Math.min(implicitWidth, row.availableWidth / 2)
            anchors.verticalCenter: parent.verticalCenter
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right"
            directional: true
            size: 22
            color: Theme.onSurfaceVariant
            opacity: row.enabled ? 1 : 0.38
        }
    }
}
