import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// Signing in with an anonymous account's number and passphrase. It does not navigate after the
// sign-in: the account gains a session and the gate shows the main window.
TitledPage {
    id: page

    objectName: "passphraseLoginScreen"
    title: qsTrId("passphraseLoginTitle")

    PassphraseLoginController {
        id: login
        objectName: "passphraseLoginController"
        locale: LocaleProvider.languageCode
    }

    Component.onCompleted: {
        AccountProvider.clearLoginError();
        numberField.forceActiveFocus();
    }

    Shortcut {
        sequences: ["Escape", "Alt+Left", "Back"]
        enabled: page.StackView.status === StackView.Active && !login.busy
        onActivated: page.goBack()
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(480, parent.width - 32)
            x: (parent.width - width) / 2
            y: 24
            spacing: 12

            Label {
                text: qsTrId("passphraseLoginIntro")
                color: Theme.onSurface
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            FormField {
                id: numberField
                objectName: "passphraseNumberField"
                label: qsTrId("passphraseAccountNumber")
                placeholderText: "K7M3-X9YA"
                inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                errorText: login.validated ? login.requiredError(text) : ""
                LayoutMirroring.enabled: false
                Layout.fillWidth: true
                onTextEdited: {
                    const formatted = login.formatAccountNumber(text);
                    if (formatted !== text) {
                        text = formatted;
                        cursorPosition = text.length;
                    }
                }
                onAccepted: phraseField.forceActiveFocus()
            }
            FormField {
                id: phraseField
                objectName: "passphrasePhraseField"
                label: qsTrId("passphrasePhrase")
                placeholderText: "word-word-word-word-word"
                password: true
                revealed: login.showPassphrase
                onRevealedChanged: login.showPassphrase = revealed
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                errorText: login.validated ? login.requiredError(text) : ""
                Layout.fillWidth: true
                onAccepted: login.submit(numberField.text, text)
            }
            PlainLabel {
                objectName: "passphraseLoginError"
                visible: text !== ""
                text: login.errorText
                color: Theme.error
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            FilledButton {
                objectName: "passphraseLoginSubmit"
                text: qsTrId("signIn")
                busy: login.busy
                enabled: !login.busy
                Layout.fillWidth: true
                onClicked: login.submit(numberField.text, phraseField.text)
            }
        }
    }
}
