import QtQuick
import QtQuick.Controls.Material
import Quorvi

// The end of the tunnel engine's log file: read when the page opens and on refresh, newest lines
// in view first; it can be copied and, after a confirmation, emptied.
TitledPage {
    id: page

    objectName: "logScreen"
    title: qsTrId("logs")

    LogViewController {
        id: controller
        objectName: "logController"
        onNotice: text => Notices.show(text)
        onLoaded: scrollToEndLater.restart()
    }

    // Scrolls once the new text is laid out: on the event loop's next turn.
    Timer {
        id: scrollToEndLater
        interval: 0
        onTriggered: page.scrollToEnd()
    }

    function scrollToEnd() {
        logView.contentY = Math.max(0, logView.contentHeight - logView.height);
    }

    Component.onCompleted: controller.load()

    actions: [
        IconButton {
            objectName: "copyButton"
            visible: controller.hasText
            iconName: "content_copy"
            toolTip: qsTrId("logCopy")
            onClicked: controller.copy()
        },
        IconButton {
            objectName: "clearButton"
            visible: controller.hasText
            iconName: "delete_outline"
            toolTip: qsTrId("logClear")
            onClicked: confirmClear.open()
        },
        IconButton {
            objectName: "refreshButton"
            iconName: "refresh"
            toolTip: qsTrId("logRefresh")
            onClicked: controller.load()
        }
    ]

    BusyIndicator {
        objectName: "logSpinner"
        anchors.centerIn: parent
        visible: controller.loading
        running: visible
    }

    PlainLabel {
        objectName: "emptyText"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 560)
        visible: !controller.loading && !controller.hasText
        //: %1: the path of the log file
        text: qsTrId("logNoFile").arg(controller.path)
        color: Theme.onSurfaceVariant
        wrapMode: Text.WrapAnywhere
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 14
    }

    Flickable {
        id: logView

        objectName: "logView"
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        visible: !controller.loading && controller.hasText
        contentWidth: width
        contentHeight: logText.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {
            policy: ScrollBar.AlwaysOn
        }

        TextEdit {
            id: logText

            objectName: "logText"
            width: logView.width - 16
            text: controller.text
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            textFormat: TextEdit.PlainText
            color: Theme.onSurface
            selectionColor: Theme.primary
            selectedTextColor: Theme.onPrimary
            font.family: "monospace"
            font.pixelSize: 11
            // Log lines read left to right whatever the interface language.
            horizontalAlignment: TextEdit.AlignLeft
            LayoutMirroring.enabled: false
            topPadding: 8
            bottomPadding: 8
        }
    }

    ConfirmDialog {
        id: confirmClear
        objectName: "confirmClear"
        title: qsTrId("logClearTitle")
        text: qsTrId("logClearBody")
        yesText: qsTrId("logClearConfirm")
        destructive: true
        onAccepted: controller.clear()
    }
}
