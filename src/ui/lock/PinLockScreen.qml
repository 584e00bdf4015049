pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The full-window lock screen: a keypad (and the keyboard: digits, Backspace, Enter) for the PIN,
// one biometric attempt per showing where that is switched on, and the way out for a forgotten PIN
// (sign out and remove the lock). The gate shows it in place of everything else while the app is
// locked and removes it once unlocked; there is no way back from it.
Page {
    id: screen

    objectName: "pinLockScreen"
    focus: true

    background: Rectangle {
        color: Theme.windowBackground
    }

    PinLockController {
        id: pin
        objectName: "pinLockController"
    }

    // The one automatic biometric attempt, once the screen has been drawn.
    Timer {
        interval: 0
        running: true
        onTriggered: pin.start()
    }

    Component.onCompleted: forceActiveFocus()

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete) {
            pin.backspace();
            event.accepted = true;
        } else if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
            // The lock screen cannot be left.
            event.accepted = true;
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            // The PIN is checked as it is typed; Enter has nothing more to send.
            event.accepted = true;
        } else {
            event.accepted = pin.typeText(event.text);
        }
    }

    component Key: AbstractButton {
        id: key
        implicitWidth: 72
        implicitHeight: 72
        focusPolicy: Qt.NoFocus
        enabled: !pin.resetting
        Accessible.role: Accessible.Button
        Accessible.name: text
        background: Rectangle {
            radius: width / 2
            color: key.down ? Theme.secondaryContainer : "transparent"
            border.width: 1
            border.color: Theme.outlineVariant
        }
        contentItem: Label {
            text: key.text
            color: Theme.onSurface
            font.pixelSize: 24
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 0

        Item { Layout.fillHeight: true }

        Icon {
            name: "lock"
            size: 56
            color: Theme.onSurfaceVariant
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: qsTrId("lockEnterPin")
            color: Theme.onSurface
            font.pixelSize: 22
            font.weight: Font.DemiBold
            Layout.topMargin: 16
            Layout.alignment: Qt.AlignHCenter
        }

        // The dots: one per digit of the PIN (six while its length is not known), filled for each
        // one typed.
        Row {
            id: dots
            objectName: "pinDots"
            spacing: 14
            Layout.topMargin: 24
            Layout.alignment: Qt.AlignHCenter
            transform: Translate {
                x: pin.shaking ? 8 : 0
                Behavior on x {
                    NumberAnimation { duration: 100 }
                }
            }
            Repeater {
                model: pin.dotCount
                Rectangle {
                    required property int index
                    width: 14
                    height: 14
                    radius: 7
                    border.width: 1.5
                    border.color: Theme.primary
                    color: index < pin.enteredCount ? Theme.primary : "transparent"
                    Behavior on color {
                        ColorAnimation { duration: 120 }
                    }
                }
            }
        }
        PlainLabel {
            objectName: "pinError"
            text: pin.errorText
            color: Theme.error
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.preferredHeight: 24
            Layout.topMargin: 8
            Layout.fillWidth: true
        }

        Item { Layout.fillHeight: true }

        // The keypad keeps the telephone order in every direction.
        GridLayout {
            objectName: "pinKeypad"
            columns: 3
            rowSpacing: 12
            columnSpacing: 12
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            Layout.alignment: Qt.AlignHCenter

            Repeater {
                model: 9
                Key {
                    required property int index
                    objectName: "pinKey" + (index + 1)
                    text: String(index + 1)
                    onClicked: pin.digit(index + 1)
                }
            }
            Item {
                implicitWidth: 72
                implicitHeight: 72
                IconButton {
                    objectName: "pinBiometricKey"
                    anchors.fill: parent
                    visible: pin.biometricKey
                    iconName: "fingerprint"
                    iconSize: 32
                    toolTip: qsTrId("lockBiometric")
                    focusPolicy: Qt.NoFocus
                    onClicked: pin.biometric()
                }
            }
            Key {
                objectName: "pinKey0"
                text: "0"
                onClicked: pin.digit(0)
            }
            IconButton {
                objectName: "pinBackspace"
                implicitWidth: 72
                implicitHeight: 72
                iconName: "backspace"
                iconSize: 26
                directional: true
                toolTip: qsTrId("lockKeypadDelete")
                focusPolicy: Qt.NoFocus
                enabled: !pin.resetting && pin.enteredCount > 0
                onClicked: pin.backspace()
            }
        }

        TextButton {
            objectName: "pinForgot"
            text: qsTrId("lockForgotPin")
            enabled: !pin.resetting
            Layout.topMargin: 16
            Layout.alignment: Qt.AlignHCenter
            // After a failed removal the user has already said yes: this tries again.
            onClicked: pin.problem === PinLockController.ResetFailed ? pin.resetAfterForgottenPin()
                                                                      : forgotDialog.open()
        }
    }

    ConfirmDialog {
        id: forgotDialog
        objectName: "pinForgotDialog"
        title: qsTrId("lockForgotPinTitle")
        text: qsTrId("lockForgotPinBody")
        yesText: qsTrId("lockForgotPinConfirm")
        tonal: true
        onAccepted: pin.resetAfterForgottenPin()
        onClosed: screen.forceActiveFocus()
    }
}
