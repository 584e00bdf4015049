import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Quorvi

// The window's first view: the progress page until the account model has read its stored state,
// the sign-in pages while there is no session; with one, the progress page until the lock model
// has read its state, the lock screen while the app is locked (over the main window once that has
// been shown), the main window otherwise. Sign-in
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
        locale: LocaleProvider.languageCode
    }

    readonly property bool locked: LockProvider.hasPin && LockProvider.locked
    // Once shown, the main window stays loaded while the app is locked: the lock screen covers it
    // and any dialog open over it, and unlocking returns to the same tab, page and dialog. An app
    // that starts locked loads the main window only once it is unlocked.
    property bool keepMain: false

    Loader {
        id: view
        objectName: "authGateView"
        anchors.fill: parent
        visible: !cover.active
        sourceComponent: !AccountProvider.loaded ? progress
            : !AccountProvider.signedIn ? login
            : !LockProvider.loaded ? progress
            : gate.locked && !gate.keepMain ? lock : main
        onLoaded: {
            if (sourceComponent === main)
                gate.keepMain = true;
        }
    }

    // The lock screen over a kept main window: a modal layer above every pop-up of the window.
    Loader {
        id: cover
        objectName: "lockCover"
        active: gate.keepMain && gate.locked && view.sourceComponent === main
        sourceComponent: Popup {
            parent: T.Overlay.overlay
            x: 0
            y: 0
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            z: 1000
            padding: 0
            modal: true
            focus: true
            closePolicy: Popup.NoAutoClose
            visible: true
            enter: null
            exit: null
            background: null
            T.Overlay.modal: Item {}

            Loader {
                anchors.fill: parent
                focus: true
                source: Qt.resolvedUrl("../lock/PinLockScreen.qml")
            }
        }
    }

    Connections {
        target: AccountProvider
        function onSignedInChanged() {
            if (!AccountProvider.signedIn)
                gate.keepMain = false;
        }
    }

    // Loaded by its address with the controller it requires; unloaded once the user confirmed.
    Loader {
        id: disclosure

        readonly property bool shown: passphraseSignup.disclosing

        function follow() {
            if (shown)
                setSource(Qt.resolvedUrl("../passphrase/PassphraseSignupScreen.qml"), { controller: passphraseSignup });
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
            (view.item as StackView).push(Qt.resolvedUrl("../passphrase/PassphraseSignupScreen.qml"), { controller: passphraseSignup });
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
                onQrRequested: loginStack.push(Qt.resolvedUrl("../qrlogin/QrLoginDisplayScreen.qml"))
                onPassphraseLoginRequested: loginStack.push(Qt.resolvedUrl("../passphrase/PassphraseLoginScreen.qml"))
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
            source: Qt.resolvedUrl("../lock/PinLockScreen.qml")
        }
    }

    Component {
        id: main
        Loader {
            source: Qt.resolvedUrl("MainScreen.qml")
        }
    }
}
