import QtQuick
import QtQuick.Controls.Material
import Quorvi

// A flat card: the card colour, 14 px corners and a hairline border, without a shadow. Rows that
// should run edge to edge set `padding: 0`.
Pane {
    id: card

    padding: 16
    Material.elevation: 0

    background: Rectangle {
        color: Theme.card
        radius: 14
        border.width: 1
        border.color: Theme.outlineVariant
    }
}
