import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The new device's side of QR sign-in: the code to scan with a signed-in device, its countdown,
// and what to do when it expired, was rejected, or could not be started. It does not navigate after
// the sign-in: the account gains the session and the gate shows the main window.
TitledPage {
    id: page

    // Periods of the attempt, shortened by tests.
    property alias pollInterval: qr.pollInterval
    property alias tickInterval: qr.tickInterval

    objectName: "qrLoginDisplayScreen"
    title: qsTrId("qrLoginTitle")

    QrLoginDisplayController {
        id: qr
        objectName: "qrLoginController"
    }

    Component.onCompleted: qr.begin()
    Component.onDestruction: qr.stop()
    StackView.onRemoved: qr.stop()

    Shortcut {
        sequences: ["Escape", "Alt+Left", "Back"]
        enabled: page.StackView.status === StackView.Active
        onActivated: page.goBack()
    }

    readonly property bool showsCode: qr.state === QrLoginDisplayController.Waiting
    readonly property bool showsProgress: qr.state === QrLoginDisplayController.Loading
                                          || qr.state === QrLoginDisplayController.Approving

    // The icon, title, text and button of the states that end an attempt.
    readonly property var outcome: {
        switch (qr.state) {
        case QrLoginDisplayController.Expired:
            return { icon: "refresh", color: Theme.onSurfaceVariant, title: qsTrId("qrLoginExpiredTitle"),
                     body: qsTrId("qrLoginExpiredBody"), button: qsTrId("qrLoginRefresh") };
        case QrLoginDisplayController.Rejected:
            return { icon: "gpp_bad", color: Theme.error, title: qsTrId("qrLoginRejectedTitle"),
                     body: qsTrId("qrLoginRejectedBody"), button: qsTrId("retry") };
        case QrLoginDisplayController.Error:
            return { icon: "error_outline", color: Theme.error, title: qsTrId("qrLoginErrorTitle"),
                     body: qsTrId("qrLoginErrorBody"), button: qsTrId("retry") };
        case QrLoginDisplayController.Unsupported:
            return { icon: "cloud_off", color: Theme.onSurfaceVariant, title: qsTrId("qrLoginUnsupportedTitle"),
                     body: qsTrId("qrLoginUnsupportedBody"), button: qsTrId("qrLoginUnsupportedBack") };
        }
        return null;
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: page.showsProgress
        running: visible
        Material.accent: Theme.primary
    }

    Flickable {
        anchors.fill: parent
        visible: !page.showsProgress
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(400, parent.width - 32)
            x: (parent.width - width) / 2
            y: Math.max(24, (page.availableHeight - implicitHeight) / 2)
            spacing: 16

            // Waiting for the approval.
            Label {
                visible: page.showsCode
                text: qsTrId("qrLoginExplain")
                color: Theme.onSurface
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Rectangle {
                visible: page.showsCode
                color: "white"
                radius: 16
                implicitWidth: 240
                implicitHeight: 240
                Layout.alignment: Qt.AlignHCenter
                QrCodeItem {
                    objectName: "qrLoginCode"
                    anchors.fill: parent
                    anchors.margins: 8
                    text: qr.payload
                }
            }
            RowLayout {
                visible: page.showsCode
                spacing: 6
                Layout.alignment: Qt.AlignHCenter
                Icon {
                    name: "timer"
                    size: 18
                    color: Theme.onSurfaceVariant
                }
                PlainLabel {
                    objectName: "qrLoginCountdown"
                    text: qr.countdownText
                    color: Theme.onSurfaceVariant
                }
            }
            Label {
                visible: page.showsCode
                text: qsTrId("qrLoginWaitingHint")
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            // An attempt that ended without a sign-in.
            Icon {
                visible: page.outcome !== null
                name: page.outcome ? page.outcome.icon : ""
                color: page.outcome ? page.outcome.color : Theme.onSurfaceVariant
                size: 56
                Layout.alignment: Qt.AlignHCenter
            }
            PlainLabel {
                objectName: "qrLoginOutcomeTitle"
                visible: page.outcome !== null
                text: page.outcome ? page.outcome.title : ""
                color: Theme.onSurface
                font.pixelSize: 20
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            PlainLabel {
                visible: page.outcome !== null
                text: page.outcome ? page.outcome.body : ""
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            FilledButton {
                objectName: "qrLoginAction"
                visible: page.outcome !== null
                text: page.outcome ? page.outcome.button : ""
                Layout.alignment: Qt.AlignHCenter
                onClicked: {
                    if (qr.state === QrLoginDisplayController.Unsupported)
                        page.goBack();
                    else
                        qr.begin();
                }
            }
        }
    }
}
