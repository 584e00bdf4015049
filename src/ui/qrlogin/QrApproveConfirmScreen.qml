import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The signed-in device's side of QR sign-in: `payload` is the scanned code. Approving asks for
// local authentication first (the app lock's PIN or the system prompt, or a warning without a
// lock); declining it leaves the page open and sends nothing. The page leaves its StackView and
// emits `finished` once: true when the service accepted the approval, false otherwise (Cancel and
// the back arrow included).
TitledPage {
    id: page

    property string payload
    readonly property bool done: priv.done

    signal finished(bool approved)

    function finish(approved) {
        if (priv.done)
            return;
        priv.done = true;
        const view = page.StackView.view;
        if (view && view.currentItem === page)
            view.pop();
        page.finished(approved);
    }

    objectName: "qrApproveConfirmScreen"
    title: qsTrId("qrApproveLoginTitle")
    // Until the user decided and the service answered.
    hasWork: !priv.done
    popOnBack: false
    onBackRequested: finish(false)
    StackView.onRemoved: finish(false)

    QtObject {
        id: priv
        property bool done: false
    }

    QrApproveController {
        id: approval
        objectName: "qrApproveController"
        payload: page.payload
        onFinished: approved => page.finish(approved)
    }

    LocalAuthGate {
        id: localAuth
        onDecided: allowed => {
            if (allowed && !priv.done)
                approval.approve();
        }
    }

    Shortcut {
        sequences: ["Escape", "Alt+Left", "Back"]
        enabled: page.StackView.status === StackView.Active && !approval.busy && !localAuth.running
        onActivated: page.goBack()
    }

    Flickable {
        anchors.fill: parent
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

            Icon {
                name: "shield"
                size: 64
                color: Theme.primary
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: qsTrId("qrApproveLoginTitle")
                color: Theme.onSurface
                font.pixelSize: 22
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Label {
                text: qsTrId("qrApproveLoginBody")
                color: Theme.onSurfaceVariant
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Card {
                Layout.fillWidth: true
                RowLayout {
                    width: parent.width
                    spacing: 12
                    Icon {
                        name: approval.valid ? "info_outline" : "error_outline"
                        color: approval.valid ? Theme.onSurfaceVariant : Theme.error
                        Layout.alignment: Qt.AlignTop
                    }
                    Label {
                        objectName: "qrApproveHint"
                        text: approval.valid ? qsTrId("qrApproveNonceHint") : qsTrId("qrApproveInvalidCode")
                        color: approval.valid ? Theme.onSurface : Theme.error
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
            FilledButton {
                objectName: "qrApproveButton"
                text: qsTrId("qrApproveLoginConfirm")
                iconName: approval.busy ? "" : "check"
                busy: approval.busy
                enabled: approval.valid && !approval.busy && !localAuth.running
                Layout.fillWidth: true
                onClicked: localAuth.check(qsTrId("qrApproveLoginTitle"))
            }
            TextButton {
                objectName: "qrApproveCancel"
                text: qsTrId("cancel")
                enabled: !approval.busy
                Layout.alignment: Qt.AlignHCenter
                onClicked: page.finish(false)
            }
        }
    }
}
