pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// A picker: a bottom sheet of single-choice rows. Choosing a row emits `chosen` and closes the
// sheet; the owner applies the value (and so moves the mark, through `currentValue`).
//
// `model` is an array of texts, or of objects { text, value } (the text is shown, the value
// reported); the row whose value equals `currentValue` is marked.
BottomSheet {
    id: sheet

    property var model: []
    property var currentValue

    signal chosen(var value, int index)

    function textOf(item) {
        return item !== null && typeof item === "object" ? String(item.text) : String(item);
    }
    function valueOf(item) {
        return item !== null && typeof item === "object" && item.value !== undefined ? item.value : item;
    }

    contentPadding: 0

    Repeater {
        model: sheet.model

        delegate: RadioDelegate {
            id: choice

            required property var modelData
            required property int index

            text: sheet.textOf(modelData)
            // The mark follows `currentValue` only; a click does not set it by itself.
            checkable: false
            checked: sheet.valueOf(modelData) === sheet.currentValue
            focusPolicy: Qt.StrongFocus
            Accessible.name: text
            Accessible.checkable: true
            Accessible.checked: checked
            leftPadding: 24
            rightPadding: 16
            Layout.fillWidth: true

            onClicked: {
                sheet.chosen(sheet.valueOf(modelData), index);
                sheet.close();
            }

            FocusRing {
                shown: choice.visualFocus
            }
        }
    }
}
