import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// Shown while the kill switch blocks all traffic and no tunnel is up or coming up: what it means,
// and a way to turn the kill switch off after a confirmation.
Rectangle {
    id: banner

    ConnectionStatus {
        id: status
    }

    objectName: "killSwitchBanner"
    readonly property bool active: status.killSwitchWarningVisible

    visible: active
    implicitHeight: active ? content.implicitHeight + 24 : 0
    radius: 14
    color: Qt.rgba(Theme.amber.r, Theme.amber.g, Theme.amber.b, 0.12)
    border.color: Qt.rgba(Theme.amber.r, Theme.amber.g, Theme.amber.b, 0.55)
    border.width: 1

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        RowLayout {
            spacing: 10
            Icon {
                name: "security"
                color: Theme.amber
                size: 22
            }
            Label {
                Layout.fillWidth: true
                text: qsTrId("killSwitchActiveBanner")
                wrapMode: Text.Wrap
                font.weight: Font.Medium
                color: Theme.onSurface
            }
        }
        RowLayout {
            spacing: 4
            TextButton {
                objectName: "whatDoesItMean"
                text: qsTrId("whatDoesItMean")
                onClicked: explain.open()
            }
            Item {
                Layout.fillWidth: true
            }
            TextButton {
                objectName: "disableTemporarily"
                text: qsTrId("killSwitchTemporaryDisable")
                destructive: true
                onClicked: confirm.open()
            }
        }
    }

    ConfirmDialog {
        id: explain
        objectName: "killSwitchExplainDialog"
        title: qsTrId("killSwitchExplainTitle")
        text: qsTrId("killSwitchExplainBody")
        noText: qsTrId("cancel")
        yesText: qsTrId("killSwitchTemporaryDisable")
        tonal: true
        onAccepted: confirm.open()
    }

    ConfirmDialog {
        id: confirm
        objectName: "killSwitchConfirmDialog"
        title: qsTrId("killSwitchTemporaryDisable")
        text: qsTrId("killSwitchTemporaryDisableConfirm")
        noText: qsTrId("cancel")
        yesText: qsTrId("killSwitchDisable")
        destructive: true
        onAccepted: status.disableKillSwitch()
    }
}
