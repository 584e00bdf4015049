pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The invitation: the link as a QR code and as text, and the bare code, both copyable. The title
// bar opens the statistics. Pull down to reload.
TitledPage {
    id: screen

    objectName: "referralScreen"
    title: qsTrId("referralTitle")

    actions: IconButton {
        objectName: "openReferralStats"
        iconName: "leaderboard"
        toolTip: qsTrId("referralStatsTooltip")
        onClicked: {
            if (screen.StackView.view)
                screen.StackView.view.push(Qt.resolvedUrl("ReferralStatsScreen.qml"));
        }
    }

    ReferralController {
        id: controller

        objectName: "referralController"
        language: LocaleProvider.languageCode
        onNotice: text => Notices.show(text)
    }

    readonly property bool failed: !controller.loading && controller.code === ""

    BusyIndicator {
        anchors.centerIn: parent
        visible: controller.loading && controller.code === ""
        running: visible
    }

    ColumnLayout {
        objectName: "referralError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 420)
        visible: screen.failed
        spacing: 12

        Icon {
            name: "cloud_off"
            size: 48
            color: Theme.onSurfaceVariant
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: qsTrId("referralLoadError")
            color: Theme.onSurface
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
        }
        OutlinedButton {
            objectName: "referralRetry"
            text: qsTrId("referralRetry")
            Layout.alignment: Qt.AlignHCenter
            onClicked: controller.reload()
        }
    }

    RefreshableList {
        id: list

        objectName: "referralList"
        anchors.fill: parent
        visible: controller.code !== ""
        loading: controller.loading
        onRefreshRequested: controller.reload()
        model: 1

        delegate: Card {
            width: Math.min(list.width - 32, 560)
            x: (list.width - width) / 2
            y: 16

            ColumnLayout {
                anchors.fill: parent
                spacing: 16

                Label {
                    text: qsTrId("referralHowItWorks")
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                }
                Rectangle {
                    color: "white"
                    radius: 12
                    implicitWidth: 168 + 24
                    implicitHeight: 168 + 24
                    Layout.alignment: Qt.AlignHCenter

                    QrCodeItem {
                        objectName: "referralQr"
                        anchors.centerIn: parent
                        width: 168
                        height: 168
                        // The white card around it is the margin.
                        quietZone: 0
                        text: controller.link
                    }
                }
                Rectangle {
                    radius: 8
                    color: Qt.rgba(Theme.outlineVariant.r, Theme.outlineVariant.g, Theme.outlineVariant.b, 0.5)
                    implicitHeight: linkText.implicitHeight + 16
                    Layout.fillWidth: true

                    TextEdit {
                        id: linkText

                        objectName: "referralLink"
                        anchors.fill: parent
                        anchors.margins: 8
                        text: controller.link
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.WrapAnywhere
                        color: Theme.onSurface
                        selectionColor: Theme.primary
                        font.family: "monospace"
                        font.pixelSize: 12
                    }
                }
                Flow {
                    spacing: 8
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignHCenter

                    FilledButton {
                        objectName: "copyLink"
                        iconName: "content_copy"
                        text: qsTrId("referralCopyLink")
                        onClicked: controller.copy(controller.link)
                    }
                    OutlinedButton {
                        objectName: "copyCode"
                        text: controller.code
                        font.family: "monospace"
                        onClicked: controller.copy(controller.code)
                    }
                }
            }
        }
    }
}
