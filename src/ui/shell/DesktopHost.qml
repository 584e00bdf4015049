import QtQuick
import QtQuick.Templates as T
import Quorvi

// The desktop integration's part in the window: the question a link from outside asks before it
// adds anything (the sheet loaded by its address when a link first arrives), notices, and the
// question before quitting ends a connected tunnel (loaded when it is first asked, so that the
// window neither compiles nor creates either before its first frame).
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

    // Once loaded it stays, and follows the links itself.
    Loader {
        id: linkSheet

        objectName: "linkSheetLoader"
        active: false
        source: Qt.resolvedUrl("LinkImportSheet.qml")
    }
    Connections {
        target: LinkImports
        function onCurrentChanged() {
            linkSheet.active = true;
        }
    }
    Component.onCompleted: {
        if (LinkImports.asking)
            linkSheet.active = true;
    }
}
