import QtQuick
import QtQuick.Controls.Material
import Quorvi

// A list that reloads when pulled down past its top (`refreshRequested`; with the keyboard, the
// platform's refresh key while the list has focus), with a progress indicator while `loading`:
// centred while the list is empty, otherwise above the first row, which moves down to make room.
// `emptyText` is shown, wrapped to the list's width, when there is nothing to list and nothing
// loading.
ListView {
    id: list

    property bool loading: false
    property string emptyText
    // How far the list must be pulled before letting go asks for a refresh.
    property real refreshThreshold: 72

    signal refreshRequested

    // How far the content is pulled down past its top.
    readonly property real pullDistance: Math.max(0, originY - contentY - topMargin)
    // The room kept above the first row for the progress indicator while loading.
    readonly property real indicatorSpace: loading && count > 0 ? indicator.height + 16 : 0

    topMargin: indicatorSpace
    // A list scrolled to its top stays there when the room above the first row opens or closes.
    onIndicatorSpaceChanged: {
        if (!moving && !dragging && contentY <= originY)
            contentY = originY - topMargin;
    }

    boundsBehavior: Flickable.DragOverBounds
    clip: true

    onDragEnded: {
        if (pullDistance >= refreshThreshold && !loading)
            refreshRequested();
    }

    Keys.onPressed: event => {
        if (event.matches(StandardKey.Refresh)) {
            event.accepted = true;
            if (!loading)
                refreshRequested();
        }
    }

    ScrollIndicator.vertical: ScrollIndicator {}

    // The pull feedback, turning into the progress indicator while loading.
    Rectangle {
        id: indicator

        objectName: "refreshIndicator"
        parent: list
        z: 2
        anchors.horizontalCenter: parent.horizontalCenter
        // While loading: in the room above the first row, moving with the content.
        y: list.loading && list.count > 0
            ? list.originY - list.contentY - height - 8
            : Math.min(list.pullDistance, list.refreshThreshold) - height - 4
        width: 36
        height: 36
        radius: 18
        color: Theme.card
        border.width: 1
        border.color: Theme.outlineVariant
        visible: (list.loading && list.count > 0) || list.pullDistance > 0

        Icon {
            anchors.centerIn: parent
            visible: !list.loading
            name: "refresh"
            size: 20
            color: Theme.primary
            rotation: 360 * Math.min(1, list.pullDistance / list.refreshThreshold)
            opacity: Math.min(1, list.pullDistance / list.refreshThreshold)
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: list.loading
            running: visible
            width: 26
            height: 26
            padding: 0
        }
    }

    BusyIndicator {
        parent: list
        anchors.centerIn: parent
        visible: list.loading && list.count === 0
        running: visible
    }

    PlainLabel {
        objectName: "emptyLabel"
        parent: list
        anchors.centerIn: parent
        width: list.width - 32
        visible: !list.loading && list.count === 0 && text !== ""
        text: list.emptyText
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
}
