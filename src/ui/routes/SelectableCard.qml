import QtQuick
import Quorvi

// A card of the locations list that can be the current choice: when `lit`, tinted green with a
// green edge.
Rectangle {
    property bool lit: false

    radius: 14
    color: lit ? Qt.tint(Theme.card, Qt.rgba(0, 0.9, 0.46, 0.08)) : Theme.card
    border.width: lit ? 1.5 : 1
    border.color: lit ? Theme.good : Theme.outlineVariant
}
