import QtQuick
import Quorvi

// A secondary action: primary text (error text when `destructive`) in a rounded outline.
ButtonBase {
    id: control

    property bool destructive: false

    contentColor: destructive ? Theme.error : Theme.primary
    borderColor: enabled ? Theme.outline : Qt.rgba(Theme.outline.r, Theme.outline.g, Theme.outline.b, 0.38)
    leftPadding: 20
    rightPadding: 20
    topPadding: 14
    bottomPadding: 14
}
