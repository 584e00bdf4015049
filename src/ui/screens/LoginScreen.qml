import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// Sign-in and sign-up with e-mail and password, and the other ways in. It never navigates after a
// sign-in: the account model gains a session and the gate replaces the screen.
//
// The lines marked `qmllint disable unqualified` use this page's ids inside a component. qmllint
// resolves those ids only under `pragma ComponentBehavior: Bound`, and Qt 6.4 refuses to create a
// bound component as a Loader's source component, which this page has.
Page {
    id: screen

    // The other ways in open their pages on top of this one.
    signal qrRequested()
    signal passphraseLoginRequested()
    signal passphraseSignupRequested()

    objectName: "loginScreen"
    Accessible.name: qsTrId("signIn")

    background: Rectangle {
        color: Theme.windowBackground
    }

    LoginController {
        id: login
        objectName: "loginController"
        account: AccountProvider
        locale: LocaleProvider.languageCode !== "" ? LocaleProvider.languageCode : Qt.locale().name
        onQrRequested: screen.qrRequested()
        onPassphraseLoginRequested: screen.passphraseLoginRequested()
        onPassphraseSignupRequested: screen.passphraseSignupRequested()
    }

    // Typing goes to the e-mail field from the start.
    Component.onCompleted: {
        login.start();
        loginEmail.forceActiveFocus();
    }

    component ErrorBanner: RowLayout {
        visible: login.errorText !== "" // qmllint disable unqualified
        spacing: 8
        Layout.fillWidth: true
        Icon {
            name: "error_outline"
            size: 20
            color: Theme.error
        }
        // The service's answer may carry its own words: outside text.
        PlainLabel {
            objectName: "loginError"
            text: login.errorText // qmllint disable unqualified
            color: Theme.error
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }

    component OrDivider: RowLayout {
        property alias text: label.text
        spacing: 12
        Layout.fillWidth: true
        Rectangle { implicitHeight: 1; color: Theme.outlineVariant; Layout.fillWidth: true }
        Label { id: label; color: Theme.onSurfaceVariant; font.pixelSize: 13 }
        Rectangle { implicitHeight: 1; color: Theme.outlineVariant; Layout.fillWidth: true }
    }

    component MethodCell: AbstractButton {
        id: cell
        property string iconName
        enabled: !login.busy // qmllint disable unqualified
        opacity: login.busy ? 0.5 : 1 // qmllint disable unqualified
        implicitHeight: 64
        focusPolicy: Qt.StrongFocus
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Accessible.role: Accessible.Button
        Accessible.name: text
        background: Rectangle {
            radius: 12
            color: cell.down ? Theme.secondaryContainer : "transparent"
            border.width: cell.visualFocus ? 2 : 1
            border.color: cell.visualFocus ? Theme.primary : Theme.outlineVariant
        }
        contentItem: ColumnLayout {
            spacing: 4
            Icon {
                name: cell.iconName
                color: Theme.primary
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: cell.text
                color: Theme.onSurface
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(400, parent.width - 32)
            x: (parent.width - width) / 2
            y: Math.max(24, (screen.height - implicitHeight) / 2)
            spacing: 20

            // The hero: the mark above the product name.
            LogoMark {
                size: 88
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: qsTrId("appTitle")
                font.pixelSize: 32
                font.bold: true
                color: Theme.onSurface
                Layout.alignment: Qt.AlignHCenter
            }

            Card {
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: 14

                    // The two tabs.
                    SegmentedControl {
                        id: tabs
                        objectName: "loginTabs"
                        Layout.fillWidth: true
                        model: [qsTrId("tabSignIn"), qsTrId("tabSignUp")]
                        currentIndex: login.tab
                        Accessible.name: qsTrId("signIn")
                        onActivated: index => {
                            login.tab = index;
                            if (index === LoginController.SignInTab)
                                loginEmail.forceActiveFocus();
                            else
                                signUp.item.focusEmail();
                        }
                    }

                    // Sign in.
                    ColumnLayout {
                        visible: login.tab === LoginController.SignInTab
                        spacing: 10
                        Layout.fillWidth: true

                        FormField {
                            id: loginEmail
                            objectName: "login-email"
                            Layout.fillWidth: true
                            label: qsTrId("emailField")
                            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                            errorText: login.signInValidated ? login.emailError(text) : ""
                            // Enter moves on to the password.
                            onAccepted: loginPassword.forceActiveFocus()
                        }
                        FormField {
                            id: loginPassword
                            objectName: "login-password"
                            Layout.fillWidth: true
                            label: qsTrId("passwordField")
                            password: true
                            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                            revealed: login.showSignInPassword
                            onRevealedChanged: login.showSignInPassword = revealed
                            errorText: login.signInValidated ? login.passwordError(text) : ""
                            onAccepted: login.submitSignIn(loginEmail.text, text)
                        }
                        ErrorBanner {}
                        FilledButton {
                            objectName: "login-submit"
                            text: qsTrId("signIn")
                            busy: login.busy
                            enabled: !login.busy
                            Layout.fillWidth: true
                            onClicked: login.submitSignIn(loginEmail.text, loginPassword.text)
                        }
                        OrDivider { text: login.otherWaysText }
                        RowLayout {
                            spacing: 12
                            Layout.fillWidth: true
                            MethodCell {
                                objectName: "method-qr"
                                text: qsTrId("loginMethodQr")
                                iconName: "qr_code"
                                onClicked: login.chooseQr()
                            }
                            MethodCell {
                                objectName: "method-passphrase"
                                text: login.passphraseText
                                iconName: "password"
                                onClicked: login.choosePassphraseLogin()
                            }
                        }
                    }

                    // Sign up: made the first time its tab is chosen, so that the screen's first
                    // frame does not wait for it; kept from then on (with what was typed).
                    Loader {
                        id: signUp

                        readonly property bool chosen: login.tab === LoginController.SignUpTab

                        objectName: "signUpForm"
                        active: false
                        visible: chosen
                        Layout.fillWidth: true
                        onChosenChanged: if (chosen) active = true
                        Component.onCompleted: if (chosen) active = true

                        sourceComponent: ColumnLayout {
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
                                errorText: login.signUpValidated ? login.emailError(text) : "" // qmllint disable unqualified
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
                                revealed: login.showSignUpPassword // qmllint disable unqualified
                                onRevealedChanged: login.showSignUpPassword = revealed // qmllint disable unqualified
                                errorText: login.signUpValidated ? login.newPasswordError(text) : "" // qmllint disable unqualified
                                onAccepted: login.submitSignUp(signupEmail.text, text) // qmllint disable unqualified
                            }
                            ErrorBanner {}
                            FilledButton {
                                objectName: "signup-submit"
                                text: qsTrId("signUpEmailButton")
                                busy: login.busy // qmllint disable unqualified
                                enabled: !login.busy // qmllint disable unqualified
                                Layout.fillWidth: true
                                onClicked: login.submitSignUp(signupEmail.text, signupPassword.text) // qmllint disable unqualified
                            }
                            OrDivider { text: qsTrId("signUpDividerOr") }
                            RowLayout {
                                spacing: 12
                                Layout.fillWidth: true
                                MethodCell {
                                    objectName: "method-passphrase-signup"
                                    text: login.passphraseText // qmllint disable unqualified
                                    iconName: "password"
                                    onClicked: login.choosePassphraseSignup() // qmllint disable unqualified
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
