import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi

// A modal PIN check over the current screen. `answered` comes once per opening: true when the PIN
// was verified, false when cancelled or closed with Escape. A press outside does not close it.
Popup {
    id: dialog

    signal answered(bool verified)

    property bool _answered: false

    function _answer(verified) {
        if (_answered)
            return;
        _answered = true;
        close();
        answered(verified);
    }

    objectName: "pinPromptDialog"
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    width: parent ? Math.min(parent.width - 48, 380) : 380
    padding: 24
    Material.elevation: 0

    onAboutToShow: {
        _answered = false;
        field.text = "";
        prompt.clear();
        field.forceActiveFocus();
    }
    onAboutToHide: {
        if (!_answered) {
            _answered = true;
            answered(false);
        }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.6 : 0.4)
    }

    background: Rectangle {
        radius: 20
        color: Theme.card
    }

    PinPromptController {
        id: prompt
        objectName: "pinPromptController"
        onVerified: dialog._answer(true)
        onFailed: field.text = ""
    }

    // The popup's only child: it is sized to the popup's content, which takes its implicit size.
    ColumnLayout {
        anchors.fill: parent
        spacing: 16
        Label {
            text: qsTrId("lockEnterPin")
            color: Theme.onSurface
            font.pixelSize: 20
            font.bold: true
            Layout.fillWidth: true
        }
        FormField {
            id: field
            objectName: "pinPromptField"
            label: qsTrId("lockEnterPin")
            password: true
            revealable: false
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            errorText: prompt.errorText
            enabled: !prompt.busy
            Layout.fillWidth: true
            onTextEdited: {
                const digits = prompt.filtered(text);
                if (digits !== text)
                    text = digits;
            }
            onAccepted: prompt.submit(text)
        }
        RowLayout {
            spacing: 8
            Layout.alignment: Qt.AlignRight
            TextButton {
                objectName: "pinPromptCancel"
                text: qsTrId("cancel")
                enabled: !prompt.busy
                onClicked: dialog._answer(false)
            }
            FilledButton {
                objectName: "pinPromptSubmit"
                text: qsTrId("lockPinSetNext")
                busy: prompt.busy
                enabled: !prompt.busy
                onClicked: prompt.submit(field.text)
            }
        }
    }
}
