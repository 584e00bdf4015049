pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Quorvi

// A drop-down list of texts (a ComboBox over a plain model). Material's own box and list draw their
// backgrounds through a shader effect and press ripples that the software scene graph cannot draw
// (the list's items lay over the page, unclipped ripple discs stayed behind), so the box, the list
// and its rows here are plain shapes: a bordered box with a state layer for hover and press, a list
// on an opaque sheet with a hairline border and a soft edge, rows with a highlight.
ComboBox {
    id: control

    hoverEnabled: true
    Material.elevation: 0
    font.family: Theme.fontFamily
    font.pixelSize: 14
    // The arrow at the end of the reading direction, the text before it.
    leftPadding: 12 + (control.mirrored ? indicator.width : 0)
    rightPadding: 12 + (control.mirrored ? 0 : indicator.width)
    Accessible.name: displayText

    contentItem: Label {
        text: control.displayText
        textFormat: Text.PlainText
        font: control.font
        color: control.enabled ? Theme.onSurface : Theme.onSurfaceVariant
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
    }

    indicator: Icon {
        x: control.mirrored ? 8 : control.width - width - 8
        y: (control.height - height) / 2
        name: "arrow_drop_down"
        color: control.enabled ? Theme.onSurfaceVariant : Theme.outline
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 48
        radius: 8
        color: Theme.textFieldFill
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus || control.popup.visible ? Theme.primary : Theme.outlineVariant

        // Hover and press feedback.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.onSurface
            opacity: !control.enabled ? 0 : control.pressed ? 0.12 : control.hovered ? 0.06 : 0
        }
    }

    delegate: T.ItemDelegate {
        id: row

        required property int index
        required property var modelData

        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: 44
        leftPadding: 16
        rightPadding: 16
        hoverEnabled: control.hoverEnabled
        highlighted: control.highlightedIndex === index
        text: control.textRole !== "" ? modelData[control.textRole] : modelData
        font: control.font

        contentItem: Label {
            text: row.text
            textFormat: Text.PlainText
            font: row.font
            color: control.currentIndex === row.index ? Theme.primary : Theme.onSurface
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
        }
        background: Rectangle {
            color: Theme.onSurface
            opacity: row.pressed ? 0.12 : row.highlighted || row.hovered ? 0.08 : 0
        }
    }

    popup: T.Popup {
        y: control.height + 4
        width: control.width
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding,
                         control.Window.height - topMargin - bottomMargin)
        topMargin: 12
        bottomMargin: 12
        topPadding: 6
        bottomPadding: 6

        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0.0; to: 1.0; easing.type: Easing.OutCubic; duration: 120 }
        }
        exit: Transition {
            NumberAnimation { property: "opacity"; to: 0.0; easing.type: Easing.OutCubic; duration: 100 }
        }

        contentItem: ListView {
            objectName: "dropDownList"
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds

            T.ScrollIndicator.vertical: ScrollIndicator {}
        }

        background: Item {
            objectName: "dropDownSheet"

            // A soft edge below the sheet, in place of a shadow effect.
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 2
                anchors.bottomMargin: -3
                anchors.leftMargin: -1
                anchors.rightMargin: -1
                radius: 13
                color: Qt.rgba(0, 0, 0, Theme.dark ? 0.5 : 0.12)
            }
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: Theme.surface
                border.width: 1
                border.color: Theme.outlineVariant
            }
        }
    }
}
