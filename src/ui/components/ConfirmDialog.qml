import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi

// A question answered yes or no. The yes button emits `accepted`; the no button and every other
// way of closing (Escape, a press outside, close()) emit `rejected`, exactly once per opening.
// `destructive` draws the yes button in the error colour, `tonal` as a tinted button. An empty
// `yesText` leaves only the no button (a notice with a single "Close", for example).
Popup {
    id: dialog

    property string title
    property string text
    property string yesText
    property string noText: qsTrId("cancel")
    property bool destructive: false
    property bool tonal: false

    signal accepted
    signal rejected

    property bool _answered: false

    function _answer(yes) {
        if (_answered)
            return;
        _answered = true;
        close();
        if (yes)
            accepted();
        else
            rejected();
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width - 48, 420) : 420
    padding: 24
    Material.elevation: 0

    onAboutToShow: _answered = false
    // The keyboard starts on the answer that changes nothing, and goes back to the opener after.
    PopupFocus {
        popup: dialog
        initialItem: noButton.visible ? noButton : yesButton
    }
    onAboutToHide: {
        if (!_answered) {
            _answered = true;
            rejected();
        }
    }

    // A plain black dim in both looks (the style's own dim is light in the dark look).
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.6 : 0.4)

        Behavior on opacity {
            NumberAnimation { duration: 150 }
        }
    }

    background: Rectangle {
        radius: 20
        color: Theme.surface
        border.width: 1
        border.color: Theme.outlineVariant
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        PlainLabel {
            text: dialog.title
            visible: text !== ""
            color: Theme.onSurface
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 20
            font.weight: Font.DemiBold
            Layout.fillWidth: true
            Accessible.role: Accessible.Heading
        }
        PlainLabel {
            text: dialog.text
            visible: text !== ""
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 14
            lineHeight: 1.3
            Layout.fillWidth: true
            Layout.topMargin: dialog.title !== "" ? 12 : 0
        }
        // The buttons at the end of the line. Anchored rather than laid out by a row layout: a
        // row laid out while the dialog was closed kept its old order when the direction changed
        // in the meantime (a new language).
        Item {
            implicitHeight: Math.max(noButton.visible ? noButton.implicitHeight : 0,
                                     yesButton.visible ? yesButton.implicitHeight : 0)
            Layout.fillWidth: true
            Layout.topMargin: 24

            FilledButton {
                id: yesButton

                objectName: "yesButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - (noButton.visible ? noButton.width + 8 : 0))
                text: dialog.yesText
                visible: text !== ""
                destructive: dialog.destructive
                tonal: dialog.tonal
                onClicked: dialog._answer(true)
            }
            TextButton {
                id: noButton

                objectName: "noButton"
                anchors.right: yesButton.visible ? yesButton.left : parent.right
                anchors.rightMargin: yesButton.visible ? 8 : 0
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width / 2)
                text: dialog.noText
                visible: text !== ""
                onClicked: dialog._answer(false)
            }
        }
    }
}
