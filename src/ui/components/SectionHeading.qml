import QtQuick
import Quorvi

// The heading over a group of settings or cards.
PlainLabel {
    topPadding: 20
    bottomPadding: 8
    leftPadding: 4
    rightPadding: 4
    color: Theme.onSurfaceVariant
    font.pixelSize: 13
    font.weight: Font.DemiBold
    font.letterSpacing: 0.2
    elide: Text.ElideRight
    Accessible.role: Accessible.Heading
}
