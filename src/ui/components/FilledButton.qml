import QtQuick
import Quorvi

// The main action of a page or dialog: a filled, rounded button in the primary colour, or in the
// error colour when `destructive`. `tonal` gives the quieter variant: a light tint of that colour
// with the colour as text.
ButtonBase {
    id: control

    property bool destructive: false
    property bool tonal: false

    readonly property color baseColor: destructive ? Theme.error : Theme.primary

    contentColor: tonal ? baseColor : (destructive ? Theme.onError : Theme.onPrimary)
    containerColor: !enabled
        ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.12)
        : tonal ? Qt.rgba(baseColor.r, baseColor.g, baseColor.b, 0.14) : baseColor
    leftPadding: 24
    rightPadding: 24
    topPadding: 14
    bottomPadding: 14
}
