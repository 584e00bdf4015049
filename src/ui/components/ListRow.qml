import QtQuick
import QtQuick.Controls.Material
import Quorvi

// A row of a list or a card that can be clicked: Material's ItemDelegate with its hover and press
// feedback drawn as a plain state layer inside the row. Material's own press ripple is not clipped
// to the row under the software scene graph: a large grey disc spread over the window (the
// navigation rail included) while a row was held, and at times stayed.
ItemDelegate {
    id: row

    background: Rectangle {
        implicitHeight: row.Material.delegateHeight
        color: row.highlighted ? row.Material.listHighlightColor : "transparent"

        Rectangle {
            anchors.fill: parent
            color: Theme.onSurface
            opacity: !row.enabled ? 0 : row.down ? 0.10 : (row.hovered || row.visualFocus) ? 0.05 : 0
        }
    }
}
