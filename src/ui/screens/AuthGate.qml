import QtQuick
import Quorvi

// The window's first view: the progress page until the account model has read its stored state,
// the sign-in screen while there is no session, the main window with one. Sign-in screens never
// navigate themselves; a new session makes the account model notify and this gate switches.
// What follows the sign-in state in the models (the account's servers kept in step with the tunnel)
// is wired by the application root, not here.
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
        MainScreen {}
    }
}
