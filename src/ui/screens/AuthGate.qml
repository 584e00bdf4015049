import QtQuick
import Quorvi

// The window's first view: it decides between the progress page, sign-in, the lock screen and the
// main window. Until the account and lock models are loaded it shows the progress page.
Item {
    id: gate

    ProgressPage {
        anchors.fill: parent
    }
}
