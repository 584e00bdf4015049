import QtQuick
import Quorvi

// A setting that is on or off. `checked` shows the model's value (bind it); a click on the row or
// the switch emits `switched` with the wanted value, and the row shows whatever the model then
// holds (a refused change springs back).
SettingRow {
    id: row

    signal switched(bool checked)

    checkable: false
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: checked

    onClicked: row.switched(!row.checked)

    trailing: Toggle {
        checked: row.checked
        enabled: row.enabled
        padding: 0
        focusPolicy: Qt.NoFocus
        // The row is the check box that assistive technologies see.
        Accessible.ignored: true

        onToggled: {
            const wanted = checked;
            // The switch toggled itself; bind it back to the row so it shows the model's answer.
            checked = Qt.binding(() => row.checked);
            row.switched(wanted);
        }
    }
}
