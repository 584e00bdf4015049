import QtQuick
import QtQuick.Templates as T
import Quorvi

// The desktop integration's part in the window: the outcome of a link handed over by another start
// as a short notice, and the question before quitting ends a connected tunnel (loaded by its
// address when it is first asked, so that the window neither compiles nor creates it before its
// first frame).
Item {
    id: host

    Connections {
        target: Desktop
        function onNotice(text) {
            Notices.show(text);
        }
        function onQuitConfirmationRequested() {
            if (!quitDialog.item)
                quitDialog.setSource(Qt.resolvedUrl("QuitDialog.qml"));
            (quitDialog.item as T.Popup).open();
        }
    }

    Loader {
        id: quitDialog
    }
}
