import QtQuick
import QtQuick.Controls.Material
import Quorvi

// The window's first view: the progress page until the account model has read its stored state,
// the sign-in pages while there is no session; with one, the progress page until the lock model
// has read its state, the lock screen while the app is locked, the main window otherwise. Sign-in
// screens never navigate themselves; a new session makes the account model notify and this gate
// switches. What follows the sign-in and lock state in the models (the account's servers kept in
// step with the tunnel) is wired by the application root, not here.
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

    // Loaded by its address with the controller it requires; unloaded once the user confirmed.
    Loader {
        id: disclosure

        readonly property bool shown: passphraseSignup.disclosing

        function follow() {
            if (shown)
                setSource(Qt.resolvedUrl("PassphraseSignupScreen.qml"), { controller: passphraseSignup });
            else
                source = "";
        }

        objectName: "passphraseDisclosure"
        anchors.fill: parent
        z: 1
        onShownChanged: follow()
        Component.onCompleted: if (shown) follow()
    }

    // The sign-in stack asks for the new-account page; it opens with this gate's controller.
    Connections {
        target: view.item
        ignoreUnknownSignals: true
        function onPassphraseSignupRequested() {
            (view.item as StackView).push(Qt.resolvedUrl("PassphraseSignupScreen.qml"), { controller: passphraseSignup });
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
            signal passphraseSignupRequested()
            objectName: "loginStack"
            initialItem: LoginScreen {
                onQrRequested: loginStack.push(Qt.resolvedUrl("QrLoginDisplayScreen.qml"))
                onPassphraseLoginRequested: loginStack.push(Qt.resolvedUrl("PassphraseLoginScreen.qml"))
                onPassphraseSignupRequested: loginStack.passphraseSignupRequested()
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
