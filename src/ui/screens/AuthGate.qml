import QtQuick
import Quorvi

// The window's first view: the progress page until the account model has read its stored state,
// the sign-in screen while there is no session, the main window with one. Sign-in screens never
// navigate themselves; a new session makes the account model notify and this gate switches.
//
// With a session, the account's tunnel configuration is kept in step with the tunnel controller for
// as long as the main window is shown. Still to come here: the lock model (the progress page until
// it is loaded, the PIN lock screen while locked) and the report of failed connects.
Item {
    id: gate

    objectName: "authGate"

    Loader {
        id: view
        objectName: "authGateView"
        anchors.fill: parent
        sourceComponent: !AccountProvider.loaded ? progress
            : AccountProvider.signedIn ? main : login
    }

    Component {
        id: progress
        ProgressPage {}
    }

    Component {
        id: login
        LoginScreen {}
    }

    Component {
        id: main
        MainScreen {
            AccountConfigBinding {
                objectName: "accountConfigBinding"
            }
        }
    }
}
