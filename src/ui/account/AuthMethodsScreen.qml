pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi

// The account's sign-in methods: the passphrase and the e-mail with password can be linked and
// removed here; Google is linked through the sign-in screen and only shown.
TitledPage {
    id: screen

    objectName: "authMethodsScreen"
    title: qsTrId("accountMethodsTitle")
    // The e-mail form open with something typed, a new passphrase shown once and not yet closed, or
    // a change under way.
    hasWork: (emailDialog.opened && (emailField.text.length > 0 || passwordField.text.length > 0))
        || disclosure.opened || controller.busy

    AuthMethodsController {
        id: controller

        objectName: "authMethodsController"
        onMessage: text => Notices.show(text)
        onPassphraseIssued: passphrase => {
            disclosure.passphrase = passphrase;
            disclosure.open();
        }
    }

    ConfirmDialog {
        id: removeEmailDialog

        objectName: "removeEmailDialog"
        title: qsTrId("accountRemoveEmailTitle")
        text: qsTrId("accountRemoveEmailBody")
        noText: qsTrId("accountCancel")
        yesText: qsTrId("accountRemove")
        destructive: true
        onAccepted: controller.detachEmail()
    }
    ConfirmDialog {
        id: removePassphraseDialog

        objectName: "removePassphraseDialog"
        title: qsTrId("accountRemovePassphraseTitle")
        text: qsTrId("accountRemovePassphraseBody")
        noText: qsTrId("accountCancel")
        yesText: qsTrId("accountRemove")
        destructive: true
        onAccepted: controller.detachPassphrase()
    }

    // The e-mail form: closes with a result only when both fields are valid.
    Popup {
        id: emailDialog

        objectName: "attachEmailDialog"
        property bool submitted: false

        function submit() {
            submitted = true;
            if (!controller.emailFormValid(emailField.text, passwordField.text))
                return;
            controller.attachEmail(emailField.text, passwordField.text);
            close();
        }

        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        focus: true
        width: parent ? Math.min(parent.width - 48, 420) : 420
        padding: 24
        onAboutToShow: {
            submitted = false;
            emailField.text = "";
            passwordField.text = "";
            passwordField.revealed = false;
            emailField.forceActiveFocus();
        }
        onClosed: passwordField.text = ""

        background: Rectangle {
            radius: 20
            color: Theme.surface
            border.width: 1
            border.color: Theme.outlineVariant
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 8

            Label {
                text: qsTrId("accountAttachEmailTitle")
                color: Theme.onSurface
                font.pixelSize: 20
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                Layout.bottomMargin: 8
            }
            FormField {
                id: emailField

                objectName: "attachEmailField"
                label: "Email"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                errorText: emailDialog.submitted ? controller.emailError(text) : ""
                Layout.fillWidth: true
                onAccepted: passwordField.forceActiveFocus()
            }
            FormField {
                id: passwordField

                objectName: "attachPasswordField"
                label: qsTrId("accountPasswordLabel")
                password: true
                errorText: emailDialog.submitted ? controller.passwordError(text) : ""
                Layout.fillWidth: true
                onAccepted: emailDialog.submit()
            }
            RowLayout {
                spacing: 8
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 8

                TextButton {
                    text: qsTrId("accountCancel")
                    onClicked: emailDialog.close()
                }
                FilledButton {
                    objectName: "attachEmailSubmit"
                    text: qsTrId("accountLink")
                    onClicked: emailDialog.submit()
                }
            }
        }
    }

    // The new passphrase, shown once; only the closing button closes it.
    Popup {
        id: disclosure

        objectName: "passphraseDisclosure"
        property string passphrase

        parent: T.Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        width: parent ? Math.min(parent.width - 48, 440) : 440
        padding: 24
        onClosed: passphrase = ""

        background: Rectangle {
            radius: 20
            color: Theme.surface
            border.width: 1
            border.color: Theme.outlineVariant
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 12

            Label {
                text: qsTrId("accountSavePhraseTitle")
                color: Theme.onSurface
                font.pixelSize: 20
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            Label {
                text: qsTrId("accountSavePhraseBody")
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            Rectangle {
                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.10)
                radius: 8
                implicitHeight: phraseText.implicitHeight + 24
                Layout.fillWidth: true

                TextEdit {
                    id: phraseText

                    objectName: "passphraseText"
                    anchors.fill: parent
                    anchors.margins: 12
                    text: disclosure.passphrase
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: Theme.onSurface
                    selectionColor: Theme.primary
                    font.family: "monospace"
                    font.pixelSize: 16
                }
            }
            RowLayout {
                spacing: 8
                Layout.alignment: Qt.AlignRight

                OutlinedButton {
                    iconName: "content_copy"
                    text: qsTrId("accountCopy")
                    onClicked: controller.copy(disclosure.passphrase)
                }
                FilledButton {
                    objectName: "passphraseSaved"
                    text: qsTrId("accountPhraseSaved")
                    onClicked: disclosure.close()
                }
            }
        }
    }

    component MethodTile: SettingRow {
        id: tile

        property bool linked: false
        property bool busy: false
        signal linkRequested
        signal removeRequested

        Layout.fillWidth: true
        trailing: [
            TextButton {
                visible: tile.linked
                text: qsTrId("accountRemove")
                enabled: !tile.busy
                onClicked: tile.removeRequested()
            },
            FilledButton {
                visible: !tile.linked
                tonal: true
                text: qsTrId("accountLink")
                enabled: !tile.busy
                onClicked: tile.linkRequested()
            }
        ]
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroll.availableWidth - 32, 720)
            x: (scroll.availableWidth - width) / 2
            spacing: 16

            Label {
                text: qsTrId("accountMethodsIntro")
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                Layout.topMargin: 8
            }
            Card {
                padding: 0
                Layout.fillWidth: true

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    MethodTile {
                        objectName: "passphraseMethod"
                        iconName: "password"
                        title: qsTrId("accountMethodPassphrase")
                        linked: controller.hasPassphrase
                        busy: controller.busy
                        onLinkRequested: controller.attachPassphrase()
                        onRemoveRequested: removePassphraseDialog.open()
                    }
                    MethodTile {
                        objectName: "emailMethod"
                        iconName: "email"
                        title: qsTrId("accountMethodEmail")
                        subtitle: controller.emailSubtitle
                        linked: controller.hasPassword
                        busy: controller.busy
                        onLinkRequested: emailDialog.open()
                        onRemoveRequested: removeEmailDialog.open()
                    }
                    SettingRow {
                        objectName: "googleMethod"
                        iconName: "account_circle"
                        title: "Google"
                        subtitle: controller.googleLinked ? qsTrId("accountGoogleLinked") : qsTrId("accountGoogleHint")
                        hoverEnabled: false
                        Layout.fillWidth: true
                        trailing: Icon {
                            visible: controller.googleLinked
                            name: "check_circle"
                            size: 22
                            color: Theme.primary
                        }
                    }
                }
            }
        }
    }
}
