import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// Sign-in and sign-up with e-mail and password, and the other ways in. It never navigates after a
// sign-in: the account model gains a session and the gate replaces the screen.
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
        locale: LocaleProvider.languageCode
        onQrRequested: screen.qrRequested()
        onPassphraseLoginRequested: screen.passphraseLoginRequested()
        onPassphraseSignupRequested: screen.passphraseSignupRequested()
    }

    // Typing goes to the e-mail field from the start.
    Component.onCompleted: {
        login.start();
        loginEmail.forceActiveFocus();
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
                                (signUp.item as SignUpForm).focusEmail();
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
                        LoginErrorBanner {
                            controller: login
                        }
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
                            LoginMethodCell {
                                controller: login
                                objectName: "method-qr"
                                text: qsTrId("loginMethodQr")
                                iconName: "qr_code"
                                onClicked: login.chooseQr()
                            }
                            LoginMethodCell {
                                controller: login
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

                        function make() {
                            if (chosen && status === Loader.Null)
                                setSource(Qt.resolvedUrl("SignUpForm.qml"), { controller: login });
                        }

                        objectName: "signUpForm"
                        visible: chosen
                        Layout.fillWidth: true
                        onChosenChanged: make()
                        Component.onCompleted: make()

                    }
                }
            }
        }
    }
}
