import QtQuick
import QtQuick.Controls.Material
import Quorvi

// The window's first view: the progress page until the account model has read its stored state,
// the sign-in pages while there is no session; with one, the progress page until the lock model
// has read its state, the lock screen while the app is locked, the main window otherwise. Sign-in
// screens never navigate themselves; a new session makes the account model notify and this gate
// switches. What follows the sign-in and lock state in the models (the account's servers kept in
// step with the tunnel) is wired by the application root, not here.
//
// The lines marked `qmllint disable unqualified` use this page's ids inside a component. qmllint
// resolves those ids only under `pragma ComponentBehavior: Bound`, and Qt 6.4 refuses to create a
// bound component as a Loader's source component, which this page has.
Item {
    id: gate

    objectName: "authGate"

    // A new anonymous account is signed in the moment it exists; its credentials are shown once,
    // over whatever the gate shows by then, until the user confirms they kept them.
    PassphraseSignupController {
        id: passphraseSignup
        objectName: "passphraseSignupController"
        account: AccountProvider
        locale: LocaleProvider.languageCode !== "" ? LocaleProvider.languageCode : Qt.locale().name
    }

    Loader {
        id: view
        objectName: "authGateView"
        anchors.fill: parent
        sourceComponent: !AccountProvider.loaded ? progress
            : !AccountProvider.signedIn ? login
            : !LockProvider.loaded ? progress
            : LockProvider.hasPin && LockProvider.locked ? lock : main
    }

    Loader {
        objectName: "passphraseDisclosure"
        anchors.fill: parent
        z: 1
        active: passphraseSignup.disclosing
        sourceComponent: Loader {
            Component.onCompleted: setSource(Qt.resolvedUrl("PassphraseSignupScreen.qml"),
                                             { controller: passphraseSignup }) // qmllint disable unqualified
        }
    }

    Component {
        id: progress
        ProgressPage {}
    }

    // The sign-in screen with its other ways in pushed on top of it.
    Component {
        id: login
        StackView {
            id: loginStack
            objectName: "loginStack"
            initialItem: LoginScreen {
                onQrRequested: loginStack.push(Qt.resolvedUrl("QrLoginDisplayScreen.qml"))
                onPassphraseLoginRequested: loginStack.push(Qt.resolvedUrl("PassphraseLoginScreen.qml"))
                onPassphraseSignupRequested: loginStack.push(Qt.resolvedUrl("PassphraseSignupScreen.qml"),
                                                             { controller: passphraseSignup }) // qmllint disable unqualified
            }
        }
    }

    // The lock screen and the main window are loaded by their address when they are first shown,
    // so that the sign-in screen's first frame does not wait for them (and the pages they open) to
    // be loaded.
    Component {
        id: lock
        Loader {
            source: Qt.resolvedUrl("PinLockScreen.qml")
        }
    }

    Component {
        id: main
        Loader {
            source: Qt.resolvedUrl("MainScreen.qml")
        }
    }
}
