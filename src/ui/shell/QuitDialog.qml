import QtQuick
import Quorvi

// The question before quitting ends a connected tunnel; the answer goes to the desktop integration.
ConfirmDialog {
    objectName: "quitConfirmDialog"
    title: qsTrId("desktopQuitTitle")
    text: qsTrId("desktopQuitBody")
    yesText: qsTrId("desktopQuitConfirm")
    destructive: true
    onAccepted: Desktop.answerQuit(true)
    onRejected: Desktop.answerQuit(false)
}
