import QtQuick
import Quorvi

// The desktop integration's part in the window: the outcome of a link handed over by another start
// as a short notice, and the question before quitting ends a connected tunnel (made when it is
// first asked, so that the window's first frame does not wait for it).
Item {
    id: host

    Connections {
        target: Desktop
        function onNotice(text) {
            Notices.show(text);
        }
        function onQuitConfirmationRequested() {
            quitDialog.active = true;
            quitDialog.item.open();
        }
    }

    Loader {
        id: quitDialog
        active: false
        sourceComponent: ConfirmDialog {
            objectName: "quitConfirmDialog"
            title: qsTrId("desktopQuitTitle")
            text: qsTrId("desktopQuitBody")
            yesText: qsTrId("desktopQuitConfirm")
            destructive: true
            onAccepted: Desktop.answerQuit(true)
            onRejected: Desktop.answerQuit(false)
        }
    }
}
