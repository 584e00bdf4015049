pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi

// A row of mutually exclusive segments (one choice among two to four short options):
//
//     SegmentedControl {
//         model: [qsTrId("signIn"), qsTrId("signUp")]   // the segments' texts
//         currentIndex: 0                               // the selected segment
//         onActivated: index => controller.mode = index  // a segment chosen by the user
//     }
//
// The selected segment is tinted with 12 % of the primary colour and its text is primary; the
// others are transparent with muted text. A click, or the arrow keys, Home and End while the control
// has focus, select a segment: `currentIndex` changes and `activated(index)` is emitted. Keyboard
// focus rings the selected segment. Assistive technologies see a tab list whose tabs are the
// segments, the selected one marked; `Accessible.name` names the list. (The root is a tab bar with
// no items of its own only for that: Qt Quick gives a control the role of its C++ type, whatever
// its QML says, and a tab bar's is a tab list. The segments are laid out by the row below.)
T.TabBar {
    id: control

    property var model: []
    // The selected segment: the tab bar's own currentIndex, which would be -1 with no tab items.
    currentIndex: 0
    readonly property int segmentCount: repeater.count

    signal activated(int index)

    function select(index) {
        if (index < 0 || index >= segmentCount)
            return;
        if (index !== currentIndex)
            currentIndex = index;
        activated(index);
    }

    // Tab focus only: a click selects without taking the focus from a text field being edited.
    focusPolicy: Qt.TabFocus
    padding: 1
    hoverEnabled: true
    opacity: enabled ? 1 : 0.38
    font.family: Theme.fontFamily
    font.pixelSize: 14

    Accessible.role: Accessible.PageTabList
    Accessible.focusable: true

    Keys.onPressed: event => {
        const forward = control.mirrored ? Qt.Key_Left : Qt.Key_Right;
        const backward = control.mirrored ? Qt.Key_Right : Qt.Key_Left;
        let next = -1;
        if (event.key === forward)
            next = Math.min(currentIndex + 1, segmentCount - 1);
        else if (event.key === backward)
            next = Math.max(currentIndex - 1, 0);
        else if (event.key === Qt.Key_Home)
            next = 0;
        else if (event.key === Qt.Key_End)
            next = segmentCount - 1;
        if (next >= 0) {
            event.accepted = true;
            if (next !== currentIndex)
                select(next);
        }
    }

    // Wide enough for every segment at the widest segment's width.
    implicitWidth: leftPadding + rightPadding + segmentCount * _widestSegment
    readonly property real _widestSegment: {
        let widest = 64;
        for (let i = 0; i < repeater.count; ++i) {
            const segment = repeater.itemAt(i);
            if (segment)
                widest = Math.max(widest, segment.implicitWidth);
        }
        return widest;
    }

    background: Rectangle {
        implicitHeight: 40
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.outline
    }

    implicitHeight: Math.max(40, row.implicitHeight + topPadding + bottomPadding)

    // The row of segments is made with the control, not deferred as a content item usually is: the
    // control reads its repeater (the count, the widest segment) from the start.
    contentItem: _row
    readonly property RowLayout _row: RowLayout {
        id: row

        spacing: 0

        Repeater {
            id: repeater

            model: control.model

            delegate: AbstractButton {
                id: segment

                required property var modelData
                required property int index
                readonly property bool selected: index === control.currentIndex
                // The rounded ends of the row: the first and last segments on screen.
                readonly property bool leftEnd: control.mirrored ? index === control.segmentCount - 1 : index === 0
                readonly property bool rightEnd: control.mirrored ? index === 0 : index === control.segmentCount - 1
                readonly property color fill: selected
                    ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                    : down ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.10)
                    : hovered ? Qt.rgba(Theme.onSurface.r, Theme.onSurface.g, Theme.onSurface.b, 0.05)
                    : "transparent"

                text: String(modelData)
                font: control.font
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                padding: 8
                leftPadding: 16
                rightPadding: 16
                implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
                implicitHeight: Math.max(38, implicitContentHeight + topPadding + bottomPadding)
                // Segments share the width equally; a text too long for its share wraps.
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: 48

                Accessible.role: Accessible.PageTab
                Accessible.name: text
                Accessible.selectable: true
                Accessible.selected: selected
                Accessible.checkable: true
                Accessible.checked: selected

                onClicked: control.select(index)

                background: Item {
                    // Rounded on the outer ends of the row only: a rounded rectangle whose inner
                    // corners run past the clipped edge of the segment.
                    Item {
                        anchors.fill: parent
                        clip: true

                        Rectangle {
                            objectName: "segmentFill"
                            x: segment.leftEnd ? 0 : -radius
                            width: parent.width + (segment.leftEnd ? 0 : radius) + (segment.rightEnd ? 0 : radius)
                            height: parent.height
                            radius: 11
                            color: segment.fill
                        }
                    }
                    // The divider before the next segment on screen.
                    Rectangle {
                        visible: !segment.rightEnd
                        x: parent.width - width
                        width: 1
                        height: parent.height
                        color: Theme.outline
                    }
                    // Keyboard focus rings the selected segment.
                    Rectangle {
                        objectName: "segmentFocusRing"
                        anchors.fill: parent
                        anchors.margins: 2
                        radius: 9
                        color: "transparent"
                        border.width: 2
                        border.color: Theme.primary
                        visible: segment.selected && control.visualFocus
                    }
                }

                contentItem: Text {
                    textFormat: Text.PlainText
                    text: segment.text
                    color: segment.selected ? Theme.primary : Theme.onSurfaceVariant
                    font.family: segment.font.family
                    font.pixelSize: segment.font.pixelSize
                    font.weight: segment.selected ? Font.DemiBold : Font.Medium
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
            }
        }
    }
}
