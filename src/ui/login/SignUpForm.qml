import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The sign-up form of the sign-in screen: e-mail, a new password, and the passphrase way in.
ColumnLayout {
    id: form

    required property LoginController controller

    spacing: 10

    function focusEmail() {
        signupEmail.forceActiveFocus();
    }

    FormField {
        id: signupEmail
        objectName: "signup-email"
        Layout.fillWidth: true
        label: qsTrId("emailField")
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        errorText: form.controller.signUpValidated ? form.controller.emailError(text) : ""
        // Enter moves on to the password.
        onAccepted: signupPassword.forceActiveFocus()
    }
    FormField {
        id: signupPassword
        objectName: "signup-password"
        Layout.fillWidth: true
        label: qsTrId("passwordField")
        password: true
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        revealed: form.controller.showSignUpPassword
        onRevealedChanged: form.controller.showSignUpPassword = revealed
        errorText: form.controller.signUpValidated ? form.controller.newPasswordError(text) : ""
        onAccepted: form.controller.submitSignUp(signupEmail.text, text)
    }
    LoginErrorBanner {
        controller: form.controller
    }
    FilledButton {
        objectName: "signup-submit"
        text: qsTrId("signUpEmailButton")
        busy: form.controller.busy
        enabled: !form.controller.busy
        Layout.fillWidth: true
        onClicked: form.controller.submitSignUp(signupEmail.text, signupPassword.text)
    }
    OrDivider { text: qsTrId("signUpDividerOr") }
    RowLayout {
        spacing: 12
        Layout.fillWidth: true
        LoginMethodCell {
            controller: form.controller
            objectName: "method-passphrase-signup"
            text: form.controller.passphraseText
            iconName: "password"
            onClicked: form.controller.choosePassphraseSignup()
        }
    }
}
