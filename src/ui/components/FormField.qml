pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi

// A filled text field whose label stays readable: inside the field, in the place of the text, while
// the field is empty and unfocused; above the text, small, as soon as there is text or focus.
//
//     FormField {
//         label: qsTrId("emailLabel")             // also the field's accessible name
//         text: …                                 // the text (a TextField's `text`)
//         errorText: controller.emailError        // "" for none; shown under the field
//         password: true                          // hidden echo plus a show/hide button
//         inputMethodHints: Qt.ImhEmailCharactersOnly
//         trailing: IconButton { … }              // optional items at the end of the field
//         onAccepted: controller.submit()         // Return or Enter in the field
//     }
//
// The root is a TextField, so everything a TextField has (`echoMode`, `placeholderText` shown while
// focused and empty, `readOnly`, `validator`, `maximumLength`, `forceActiveFocus()`, `accepted()`,
// `textEdited()`) is there as usual. The space for one line of error text under the field is always
// reserved (`reserveErrorSpace`), so that the surrounding layout does not jump when an error
// appears. `password` sets the echo mode to hidden unless `revealed`; its show/hide button
// (`revealable`, on by default) toggles `revealed`. Keyboard focus draws a primary ring around the
// field.
T.TextField {
    id: field

    property string label
    property string errorText
    property bool password: false
    property bool revealed: false
    property bool revealable: true
    property bool reserveErrorSpace: true
    // Items shown at the end of the field (after the show/hide button of a password field).
    property alias trailing: trailingRow.data

    // Whether the label sits above the text (true) or in its place.
    readonly property bool labelFloating: activeFocus || text.length > 0 || preeditText.length > 0
    readonly property bool hasError: errorText !== ""
    readonly property bool keyboardFocus: activeFocus
        && (focusReason === Qt.TabFocusReason || focusReason === Qt.BacktabFocusReason
            || focusReason === Qt.ShortcutFocusReason)

    readonly property real _labelLine: label !== "" ? floatingLabelMetrics.height + 2 : 0
    readonly property real _errorSpace: !reserveErrorSpace && !hasError
        ? 0 : Math.max(20, errorLabel.implicitHeight + 4)
    readonly property real _trailingWidth: endRow.implicitWidth > 0 ? endRow.implicitWidth + 4 : 0
    readonly property bool _mirrored: LayoutMirroring.enabled

    echoMode: password && !revealed ? TextInput.Password : TextInput.Normal
    passwordCharacter: "\u2022"

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding, 200)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)

    bottomInset: _errorSpace
    topPadding: 12 + _labelLine
    bottomPadding: 14 - (_labelLine > 0 ? 4 : 0) + _errorSpace
    leftPadding: 16 + (_mirrored ? _trailingWidth : 0)
    rightPadding: 16 + (_mirrored ? 0 : _trailingWidth)

    font.family: Theme.fontFamily
    font.pixelSize: 15
    color: Theme.onSurface
    selectionColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.35)
    selectedTextColor: Theme.onSurface
    placeholderTextColor: Theme.onSurfaceVariant
    verticalAlignment: TextInput.AlignVCenter
    opacity: enabled ? 1 : 0.38
    selectByMouse: true
    hoverEnabled: true

    Accessible.name: label
    Accessible.description: errorText
    Accessible.passwordEdit: echoMode === TextInput.Password

    FontMetrics {
        id: floatingLabelMetrics

        font.family: Theme.fontFamily
        font.pixelSize: 12
    }

    cursorDelegate: Rectangle {
        width: 2
        color: field.hasError ? Theme.error : Theme.primary
        visible: field.activeFocus && !field.readOnly && field.selectionStart === field.selectionEnd

        SequentialAnimation on opacity {
            running: field.activeFocus
            loops: Animation.Infinite
            NumberAnimation { to: 0; duration: 0; easing.type: Easing.Linear }
            PauseAnimation { duration: 500 }
            NumberAnimation { to: 1; duration: 0 }
            PauseAnimation { duration: 500 }
        }
    }

    background: Rectangle {
        objectName: "formFieldBox"
        implicitWidth: 200
        implicitHeight: 48
        radius: 12
        color: Theme.textFieldFill
        border.width: field.activeFocus || field.hasError ? 1.5 : 1
        border.color: field.hasError ? Theme.error
            : field.activeFocus ? Theme.primary
            : field.hovered ? Theme.outline : Theme.outlineVariant

        Behavior on border.color {
            ColorAnimation { duration: 120 }
        }

        // The ring of keyboard focus, just outside the field.
        Rectangle {
            objectName: "formFieldFocusRing"
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            color: "transparent"
            border.width: 2
            border.color: Theme.primary
            opacity: 0.5
            visible: field.keyboardFocus
        }
    }

    // The label: in the text's place while there is no text and no focus, otherwise above it.
    Text {
        id: labelText

        textFormat: Text.PlainText
        objectName: "formFieldLabel"
        text: field.label
        visible: text !== ""
        x: field.leftPadding
        width: field.width - field.leftPadding - field.rightPadding
        y: field.labelFloating ? 8 : (field.height - field.bottomInset - height) / 2
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft // the start of the line: mirrored with the layout
        color: field.hasError ? Theme.error
            : field.labelFloating && field.activeFocus ? Theme.primary : Theme.onSurfaceVariant
        font.family: Theme.fontFamily
        font.pixelSize: field.labelFloating ? 12 : field.font.pixelSize
        font.weight: field.labelFloating ? Font.Medium : Font.Normal
        Accessible.ignored: true

        Behavior on y {
            NumberAnimation { duration: 120; easing.type: Easing.OutCubic }
        }
    }

    // The hint shown in the text's place once the label has moved up and there is no text yet.
    Text {
        textFormat: Text.PlainText
        x: field.leftPadding
        y: field.topPadding
        width: field.width - field.leftPadding - field.rightPadding
        height: field.height - field.topPadding - field.bottomPadding
        text: field.placeholderText
        visible: field.labelFloating && field.length === 0 && field.preeditText.length === 0
        color: field.placeholderTextColor
        font: field.font
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft // the start of the line: mirrored with the layout
        Accessible.ignored: true
    }

    RowLayout {
        id: endRow

        anchors.verticalCenter: field.background ? field.background.verticalCenter : undefined
        x: field._mirrored ? 4 : field.width - width - 4
        spacing: 0

        RowLayout {
            id: trailingRow

            spacing: 0
        }
        IconButton {
            objectName: "revealButton"
            visible: field.password && field.revealable
            iconName: field.revealed ? "visibility_off" : "visibility"
            toolTip: field.revealed ? qsTrId("hidePassword") : qsTrId("showPassword")
            onClicked: field.revealed = !field.revealed
        }
    }

    PlainLabel {
        id: errorLabel

        objectName: "formFieldError"
        x: 16
        y: field.height - field.bottomInset + 4
        width: field.width - 32
        text: field.errorText
        visible: field.hasError
        color: Theme.error
        font.pixelSize: 12
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft // the start of the line: mirrored with the layout
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
}
