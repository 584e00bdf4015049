pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// Asks for a new PIN twice. `finished` carries it once both entries agree and the page leaves its
// StackView; the back arrow leaves without one.
TitledPage {
    id: page

    signal finished(string pin)

    objectName: "pinSetupScreen"
    title: setup.step === PinSetupController.FirstEntry ? qsTrId("lockPinSetTitle") : qsTrId("lockPinConfirmTitle")

    PinSetupController {
        id: setup
        objectName: "pinSetupController"
        onStepChanged: {
            confirmField.text = "";
            confirmField.forceActiveFocus();
        }
        onFinished: pin => {
            firstField.text = "";
            confirmField.text = "";
            const view = page.StackView.view;
            if (view && view.currentItem === page)
                view.pop();
            page.finished(pin);
        }
    }

    function submit() {
        if (setup.step === PinSetupController.FirstEntry) {
            setup.next(firstField.text);
        } else if (!setup.confirm(confirmField.text)) {
            confirmField.text = "";
            confirmField.forceActiveFocus();
        }
    }

    Component.onCompleted: firstField.forceActiveFocus()

    Shortcut {
        sequences: ["Escape", "Alt+Left", "Back"]
        enabled: page.StackView.status === StackView.Active
        onActivated: page.goBack()
    }

    component PinField: FormField {
        horizontalAlignment: TextInput.AlignHCenter
        password: true
        revealable: false
        placeholderText: "••••"
        maximumLength: 6
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        errorText: setup.errorText
        Layout.fillWidth: true
        // Typed, pasted or set: only ASCII digits stay.
        onTextChanged: {
            const digits = setup.filtered(text);
            if (digits !== text)
                text = digits;
        }
        onAccepted: page.submit()
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            width: Math.min(360, parent.width - 32)
            x: (parent.width - width) / 2
            y: 32
            spacing: 16

            Icon {
                name: "lock"
                size: 56
                color: Theme.onSurfaceVariant
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: setup.step === PinSetupController.FirstEntry ? qsTrId("lockPinSetHint") : qsTrId("lockPinConfirmHint")
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            PinField {
                id: firstField
                objectName: "pinFirstField"
                label: qsTrId("lockPinSetTitle")
                visible: setup.step === PinSetupController.FirstEntry
            }
            PinField {
                id: confirmField
                objectName: "pinConfirmField"
                label: qsTrId("lockPinConfirmTitle")
                visible: setup.step === PinSetupController.Confirmation
            }
            FilledButton {
                objectName: "pinSetupSubmit"
                text: setup.step === PinSetupController.FirstEntry ? qsTrId("lockPinSetNext") : qsTrId("save")
                Layout.fillWidth: true
                onClicked: page.submit()
            }
        }
    }
}
