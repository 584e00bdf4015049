import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// A rule either side of a short text ("or") between the ways in.
RowLayout {
    property alias text: label.text
    spacing: 12
    Layout.fillWidth: true
    Rectangle { implicitHeight: 1; color: Theme.outlineVariant; Layout.fillWidth: true }
    Label { id: label; color: Theme.onSurfaceVariant; font.pixelSize: 13 }
    Rectangle { implicitHeight: 1; color: Theme.outlineVariant; Layout.fillWidth: true }
}
