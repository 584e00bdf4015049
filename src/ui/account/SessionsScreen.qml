pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The account's sign-ins: each can be ended (this device's own signs out here); the title bar's
// scanner signs another device in by the QR code it shows. Pull down to reload.
TitledPage {
    id: screen

    objectName: "sessionsScreen"
    title: qsTrId("mySessions")

    // Scan a sign-in code, then let the approval page decide.
    function addByQr() {
        const view = screen.StackView.view;
        if (!view)
            return;
        const scanner = view.push(Qt.resolvedUrl("../qrlogin/QrScannerScreen.qml"), { mode: QrScanMode.LoginNonce });
        if (!scanner)
            return;
        scanner.finished.connect(text => {
            if (!controller.acceptScanned(text) || !screen.StackView.view)
                return;
            const confirm = screen.StackView.view.push(Qt.resolvedUrl("../qrlogin/QrApproveConfirmScreen.qml"), { payload: text });
            if (confirm)
                confirm.finished.connect(approved => { if (approved) controller.approved(); });
        });
    }

    actions: IconButton {
        objectName: "addByQr"
        iconName: "qr_code_scanner"
        toolTip: qsTrId("sessionAddByQr")
        onClicked: screen.addByQr()
    }

    SessionsController {
        id: controller

        objectName: "sessionsController"
        onNotice: text => Notices.show(text)
    }

    ConfirmDialog {
        id: endDialog

        property string sessionId

        objectName: "endSessionDialog"
        title: qsTrId("sessionRevokeTitle")
        noText: qsTrId("cancel")
        yesText: qsTrId("sessionRevokeConfirm")
        destructive: true
        tonal: true
        onAccepted: controller.end(sessionId)
    }

    RefreshableList {
        id: list

        objectName: "sessionList"
        anchors.fill: parent
        anchors.leftMargin: Math.max(16, (width - 720) / 2)
        anchors.rightMargin: anchors.leftMargin
        model: controller.sessions
        loading: controller.loading
        spacing: 4
        onRefreshRequested: controller.reload()
        header: Item {
            width: 1
            height: 8
        }

        delegate: Card {
            id: tile

            required property string sessionId
            required property string label
            required property string userAgent
            required property string detail
            required property string iconName
            required property bool current

            objectName: "session-" + sessionId
            width: ListView.view.width
            padding: 12

            RowLayout {
                anchors.fill: parent
                spacing: 12

                Icon {
                    name: tile.iconName
                    color: Theme.primary
                    Layout.alignment: Qt.AlignTop
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true

                    RowLayout {
                        spacing: 8
                        Layout.fillWidth: true

                        PlainLabel {
                            text: tile.label
                            color: Theme.onSurface
                            font.weight: Font.DemiBold
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                            Layout.fillWidth: true
                        }
                        Rectangle {
                            objectName: "currentMark"
                            visible: tile.current
                            radius: 10
                            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                            implicitWidth: currentText.implicitWidth + 16
                            implicitHeight: currentText.implicitHeight + 4

                            Label {
                                id: currentText

                                anchors.centerIn: parent
                                text: qsTrId("devicesThisDevice")
                                color: Theme.primary
                                font.pixelSize: 11
                                font.bold: true
                            }
                        }
                    }
                    PlainLabel {
                        visible: tile.userAgent !== ""
                        text: tile.userAgent
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 12
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                    PlainLabel {
                        text: tile.detail
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 12
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                    }
                }
                IconButton {
                    objectName: "endSession"
                    iconName: "logout"
                    directional: true
                    toolTip: qsTrId("sessionRevokeConfirm")
                    onClicked: {
                        endDialog.sessionId = tile.sessionId;
                        endDialog.text = controller.endQuestion(tile.sessionId);
                        endDialog.open();
                    }
                }
            }
        }
    }

    CenteredState {
        objectName: "sessionsEmpty"
        anchors.fill: parent
        visible: list.count === 0 && !controller.loading
        iconName: "devices"
        text: qsTrId("sessionNone")
    }
}
