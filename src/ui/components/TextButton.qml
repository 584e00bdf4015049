import QtQuick
import Quorvi

// A low-emphasis action: primary text (error text when `destructive`) without a container.
ButtonBase {
    id: control

    property bool destructive: false

    contentColor: destructive ? Theme.error : Theme.primary
    leftPadding: 12
    rightPadding: 12
    topPadding: 10
    bottomPadding: 10
}
