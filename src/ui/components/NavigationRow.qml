import QtQuick
import Quorvi

// A row that opens another page (`clicked`); a chevron at its end says so.
SettingRow {
    id: row

    trailing: Icon {
        name: "chevron_right"
        directional: true
        size: 22
        color: Theme.onSurfaceVariant
        opacity: row.enabled ? 1 : 0.38
    }
}
