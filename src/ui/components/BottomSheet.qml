import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi

// A modal sheet that slides up from the bottom edge of the window, with a drag handle (dragging it
// down far enough closes the sheet), an optional title and the declared content, laid out in a
// column (use Layout.* on the children) and scrolled when taller than the window allows. Escape
// and a press outside close it. The keyboard focus moves into it when it opens and back when it
// closes.
Popup {
    id: sheet

    property string title
    property real maxWidth: 640
    // Space to the left and right of the content; rows that run edge to edge set it to 0.
    property real contentPadding: 24
    default property alias content: body.data

    // 0 while hidden, 1 when fully up; the transitions drive it.
    property real _shown: 0
    // How far the user has dragged the sheet down, and whether a drag is going on.
    property real _drag: 0
    property bool _dragging: false

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    Material.elevation: 0

    width: parent ? Math.min(parent.width, maxWidth) : maxWidth
    height: parent ? Math.min(implicitHeight, parent.height * 0.9) : implicitHeight
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height * _shown + _drag : 0

    enter: Transition {
        NumberAnimation { property: "_shown"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "_shown"; to: 0; duration: 200; easing.type: Easing.InCubic }
    }

    // How much of the window's bottom the sheet covers: notices are shown above it.
    readonly property real _cover: visible && parent ? Math.max(0, parent.height - y) : 0

    onAboutToShow: _drag = 0
    // The keyboard moves into the sheet and back to its opener afterwards.
    PopupFocus {
        popup: sheet
    }
    onClosed: _drag = 0
    on_CoverChanged: Notices.setSheetCover(sheet, _cover)
    Component.onDestruction: Notices.setSheetCover(sheet, 0)

    Behavior on _drag {
        enabled: !sheet._dragging
        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
    }

    // A plain black dim in both looks (the style's own dim is light in the dark look).
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.6 : 0.4)

        Behavior on opacity {
            NumberAnimation { duration: 150 }
        }
    }

    background: Item {
        Rectangle {
            // Only the top corners are rounded: the rectangle runs on below the window's edge.
            width: parent.width
            height: parent.height + radius
            radius: 16
            color: Theme.surface
            border.width: Theme.dark ? 1 : 0
            border.color: Theme.outlineVariant
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            implicitHeight: 28

            Rectangle {
                anchors.centerIn: parent
                width: 32
                height: 4
                radius: 2
                color: Theme.onSurfaceVariant
                opacity: 0.4
            }

            DragHandler {
                target: null
                xAxis.enabled: false
                onCentroidChanged: {
                    if (active) {
                        sheet._drag = Math.max(0, centroid.scenePosition.y - centroid.scenePressPosition.y);
                    }
                }
                onActiveChanged: {
                    sheet._dragging = active;
                    if (!active) {
                        if (sheet._drag > Math.min(120, sheet.height / 3)) {
                            sheet.close();
                        } else {
                            sheet._drag = 0;
                        }
                    }
                }
            }
        }

        PlainLabel {
            text: sheet.title
            visible: text !== ""
            color: Theme.onSurface
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 20
            font.weight: Font.DemiBold
            leftPadding: 24
            rightPadding: 24
            bottomPadding: 12
            Layout.fillWidth: true
            Accessible.role: Accessible.Heading
        }

        Flickable {
            id: scroller

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: body.implicitHeight
            contentWidth: width
            contentHeight: body.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            clip: interactive

            ScrollIndicator.vertical: ScrollIndicator {}

            ColumnLayout {
                id: body

                x: sheet.contentPadding
                width: scroller.width - 2 * sheet.contentPadding
                spacing: 0
            }
        }

        Item {
            implicitHeight: 16
        }
    }
}
