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

    Component.onCompleted: login.start()

    component FieldError: Label {
        property string message
        visible: message !== ""
        text: message
        color: Theme.error
        font.pixelSize: 12
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }

    component EmailField: TextField {
        property string error
        placeholderText: qsTrId("emailField")
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        Layout.fillWidth: true
    }

    component PasswordField: TextField {
        id: field
        property bool shown: false
        property string error
        signal toggled()
        placeholderText: qsTrId("passwordField")
        echoMode: shown ? TextInput.Normal : TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        readonly property bool rtl: LayoutMirroring.enabled
        // Room for the toggle at the end of the field, whichever side that is.
        rightPadding: rtl ? leftInset : toggle.width + 8
        leftPadding: rtl ? toggle.width + 8 : leftInset
        Layout.fillWidth: true

        IconButton {
            id: toggle
            objectName: field.objectName + "-toggle"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            iconName: field.shown ? "visibility_off" : "visibility"
            toolTip: field.shown ? qsTrId("hidePassword") : qsTrId("showPassword")
            onClicked: field.toggled()
        }
    }

    component ErrorBanner: RowLayout {
        visible: login.errorText !== ""
        spacing: 8
        Layout.fillWidth: true
        Icon {
            name: "error_outline"
            size: 20
            color: Theme.error
        }
        Label {
            objectName: "loginError"
            text: login.errorText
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
        enabled: !login.busy
        opacity: login.busy ? 0.5 : 1
        implicitHeight: 64
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        background: Rectangle {
            radius: 12
            color: cell.down ? Theme.secondaryContainer : "transparent"
            border.width: 1
            border.color: Theme.outlineVariant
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

    component Segment: AbstractButton {
        id: segment
        property int tabIndex
        // Equal halves, whatever the labels' lengths.
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        onClicked: login.tab = tabIndex
        contentItem: Label {
            text: segment.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.weight: Font.DemiBold
            color: login.tab === segment.tabIndex ? Theme.onPrimary : Theme.onSurfaceVariant
            Behavior on color { ColorAnimation { duration: 180 } }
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

                    // The two tabs as a segmented pill.
                    Rectangle {
                        id: pill
                        radius: height / 2
                        color: Theme.textFieldFill
                        implicitHeight: 44
                        Layout.fillWidth: true

                        Rectangle {
                            radius: height / 2
                            color: Theme.primary
                            width: (pill.width - 8) / 2
                            height: pill.height - 8
                            y: 4
                            // The segment of the selected tab, counted from the end in a mirrored layout.
                            readonly property int slot: pill.LayoutMirroring.enabled
                                ? 1 - login.tab : login.tab
                            x: 4 + slot * width
                            Behavior on x { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
                        }
                        RowLayout {
                            anchors.fill: parent
                            anchors.margins: 4
                            spacing: 0
                            Segment {
                                objectName: "tabSignIn"
                                tabIndex: LoginController.SignInTab
                                text: qsTrId("tabSignIn")
                            }
                            Segment {
                                objectName: "tabSignUp"
                                tabIndex: LoginController.SignUpTab
                                text: qsTrId("tabSignUp")
                            }
                        }
                    }

                    // Sign in.
                    ColumnLayout {
                        visible: login.tab === LoginController.SignInTab
                        spacing: 10
                        Layout.fillWidth: true

                        EmailField {
                            id: loginEmail
                            objectName: "login-email"
                            error: login.signInValidated ? login.emailError(text) : ""
                        }
                        FieldError { message: loginEmail.error }
                        PasswordField {
                            id: loginPassword
                            objectName: "login-password"
                            shown: login.showSignInPassword
                            error: login.signInValidated ? login.passwordError(text) : ""
                            onToggled: login.showSignInPassword = !login.showSignInPassword
                            onAccepted: login.submitSignIn(loginEmail.text, text)
                        }
                        FieldError { message: loginPassword.error }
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

                    // Sign up.
                    ColumnLayout {
                        visible: login.tab === LoginController.SignUpTab
                        spacing: 10
                        Layout.fillWidth: true

                        EmailField {
                            id: signupEmail
                            objectName: "signup-email"
                            error: login.signUpValidated ? login.emailError(text) : ""
                        }
                        FieldError { message: signupEmail.error }
                        PasswordField {
                            id: signupPassword
                            objectName: "signup-password"
                            shown: login.showSignUpPassword
                            error: login.signUpValidated ? login.newPasswordError(text) : ""
                            onToggled: login.showSignUpPassword = !login.showSignUpPassword
                            onAccepted: login.submitSignUp(signupEmail.text, text)
                        }
                        FieldError { message: signupPassword.error }
                        ErrorBanner {}
                        FilledButton {
                            objectName: "signup-submit"
                            text: qsTrId("signUpEmailButton")
                            busy: login.busy
                            enabled: !login.busy
                            Layout.fillWidth: true
                            onClicked: login.submitSignUp(signupEmail.text, signupPassword.text)
                        }
                        OrDivider { text: qsTrId("signUpDividerOr") }
                        RowLayout {
                            spacing: 12
                            Layout.fillWidth: true
                            MethodCell {
                                objectName: "method-passphrase-signup"
                                text: login.passphraseText
                                iconName: "password"
                                onClicked: login.choosePassphraseSignup()
                            }
                        }
                    }
                }
            }
        }
    }
}
