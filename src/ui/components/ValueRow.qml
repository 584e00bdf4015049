import QtQuick
import QtQuick.Layouts
import Quorvi

// A setting with a current value shown at its end (the language, the look); a click (`clicked`)
// usually opens a ChoiceSheet.
SettingRow {
    id: row

    property string value

    Accessible.description: value

    trailing: RowLayout {
        spacing: 4

        PlainLabel {
            text: row.value
            visible: text !== ""
            color: Theme.onSurfaceVariant
            font.pixelSize: 14
            elide: Text.ElideRight
            Layout.maximumWidth: row.availableWidth / 2
        }
        Icon {
            name: "chevron_right"
            directional: true
            size: 22
            color: Theme.onSurfaceVariant
            opacity: row.enabled ? 1 : 0.38
        }
    }
}
