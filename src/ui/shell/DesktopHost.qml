import QtQuick
import Quorvi

// The desktop integration's part in the window: the outcome of a link handed over by another start
// as a short notice, and the question before quitting ends a connected tunnel.
Item {
    id: host

    Connections {
        target: Desktop
        function onNotice(text) {
            Notices.show(text);
        }
        function onQuitConfirmationRequested() {
            quitDialog.open();
        }
    }

    ConfirmDialog {
        id: quitDialog
        objectName: "quitConfirmDialog"
        title: qsTrId("desktopQuitTitle")
        text: qsTrId("desktopQuitBody")
        yesText: qsTrId("desktopQuitConfirm")
        destructive: true
        onAccepted: Desktop.answerQuit(true)
        onRejected: Desktop.answerQuit(false)
    }
}
