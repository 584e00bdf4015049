import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The app lock's settings: the lock itself (set up through the PIN setup page, switched off after a
// question), changing the PIN, biometric unlock, when to lock again, and the biometric check before
// connecting. Every row shows the lock model's value.
TitledPage {
    id: page

    objectName: "securitySettingsScreen"
    title: qsTrId("security")

    SecuritySettingsController {
        id: security
        objectName: "securitySettingsController"
        onNotice: text => Notices.show(text)
    }

    Component.onCompleted: security.start()

    // The setup page hands back the new PIN; leaving it by the back arrow changes nothing.
    function setupPin(changing) {
        const view = page.StackView.view;
        if (!view)
            return;
        const setup = view.push(Qt.resolvedUrl("PinSetupScreen.qml"));
        if (setup)
            setup.finished.connect(pin => security.savePin(pin, changing));
    }

    component Divider: Rectangle {
        implicitHeight: 1
        color: Theme.outlineVariant
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
    }

    Shortcut {
        sequences: ["Escape", "Alt+Left", "Back"]
        enabled: page.StackView.status === StackView.Active && page.showBack
        onActivated: page.goBack()
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(640, parent.width - 32)
            x: (parent.width - width) / 2
            y: 8
            spacing: 12

            Card {
                padding: 0
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: 0

                    SwitchRow {
                        objectName: "appLockSwitch"
                        iconName: "lock"
                        title: qsTrId("lockAppLock")
                        subtitle: qsTrId("lockAppLockDesc")
                        checked: LockProvider.hasPin
                        enabled: !security.busy
                        Layout.fillWidth: true
                        onSwitched: on => on ? page.setupPin(false) : disableDialog.open()
                    }
                    Divider { visible: LockProvider.hasPin }
                    NavigationRow {
                        objectName: "changePinRow"
                        visible: LockProvider.hasPin
                        iconName: "password"
                        title: qsTrId("lockChangePin")
                        subtitle: qsTrId("lockChangePinDesc")
                        enabled: !security.busy
                        Layout.fillWidth: true
                        onClicked: page.setupPin(true)
                    }
                    Divider { visible: LockProvider.hasPin }
                    SwitchRow {
                        objectName: "biometricSwitch"
                        visible: LockProvider.hasPin
                        iconName: "fingerprint"
                        title: qsTrId("lockBiometric")
                        subtitle: security.biometricSubtitle
                        checked: LockProvider.biometricEnabled
                        // Switching off stays possible when the system's prompt went away.
                        enabled: security.biometricUsable || checked
                        Layout.fillWidth: true
                        onSwitched: on => security.setBiometricEnabled(on)
                    }
                    Divider { visible: LockProvider.hasPin }
                    ValueRow {
                        objectName: "policyRow"
                        visible: LockProvider.hasPin
                        iconName: "timer"
                        title: qsTrId("lockPolicy")
                        value: security.policyLabel
                        Layout.fillWidth: true
                        onClicked: policySheet.open()
                    }
                }
            }

            Label {
                visible: LockProvider.hasPin
                text: qsTrId("lockNoRecoveryWarning")
                color: Theme.onSurfaceVariant
                font.pixelSize: 12
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
            }

            Card {
                padding: 0
                Layout.fillWidth: true

                SwitchRow {
                    objectName: "connectBiometricSwitch"
                    width: parent.width
                    iconName: "lock_clock"
                    title: qsTrId("biometricConnectTitle")
                    subtitle: security.connectBiometricSubtitle
                    checked: LockProvider.requireBiometricOnConnect
                    enabled: security.biometricUsable || checked
                    onSwitched: on => security.setRequireBiometricOnConnect(on)
                }
            }
        }
    }

    ConfirmDialog {
        id: disableDialog
        objectName: "disableLockDialog"
        title: qsTrId("lockDisableTitle")
        text: qsTrId("lockDisableBody")
        yesText: qsTrId("lockDisableConfirm")
        destructive: true
        onAccepted: security.disableLock()
    }

    ChoiceSheet {
        id: policySheet
        objectName: "policySheet"
        title: qsTrId("lockPolicy")
        model: security.policyChoices
        currentValue: LockProvider.policy
        onChosen: value => security.choosePolicy(value)
    }
}
