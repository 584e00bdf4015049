pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The invitation statistics: how many friends were invited, rewards pending and granted, and the
// invited friends. Pull down to reload.
TitledPage {
    id: screen

    objectName: "referralStatsScreen"
    title: qsTrId("referralStatsTitle")

    ReferralController {
        id: controller

        objectName: "referralStatsController"
        language: LocaleProvider.languageCode
    }

    // An invited friend's reward: granted or pending, and its text.
    component RewardChip: Rectangle {
        id: reward

        property bool granted
        property string text

        radius: 12
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
        implicitWidth: rewardRow.implicitWidth + 16
        implicitHeight: rewardRow.implicitHeight + 8

        RowLayout {
            id: rewardRow

            anchors.centerIn: parent
            spacing: 4

            Icon {
                name: reward.granted ? "check_circle" : "schedule"
                size: 16
                color: reward.granted ? Theme.primary : Theme.onSurfaceVariant
            }
            PlainLabel {
                text: reward.text
                color: Theme.onSurface
                font.pixelSize: 12
            }
        }
    }

    component StatChip: Card {
        id: chip

        property string label
        property int value

        topPadding: 12
        bottomPadding: 12
        leftPadding: 8
        rightPadding: 8
        Layout.fillWidth: true
        Layout.preferredWidth: 1

        ColumnLayout {
            anchors.fill: parent
            spacing: 2

            PlainLabel {
                text: chip.value
                color: Theme.onSurface
                font.pixelSize: 22
                font.bold: true
                Layout.alignment: Qt.AlignHCenter
            }
            PlainLabel {
                text: chip.label
                color: Theme.onSurfaceVariant
                font.pixelSize: 12
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: controller.loading && !controller.hasData
        running: visible
    }

    ColumnLayout {
        objectName: "referralStatsError"
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 420)
        visible: !controller.loading && !controller.hasData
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
            text: qsTrId("referralRetry")
            Layout.alignment: Qt.AlignHCenter
            onClicked: controller.reload()
        }
    }

    ColumnLayout {
        id: stats

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: Math.max(16, (parent.width - 720) / 2)
        anchors.rightMargin: anchors.leftMargin
        visible: controller.hasData
        spacing: 0

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.topMargin: 16

            StatChip {
                objectName: "invitedChip"
                label: qsTrId("referralStatsInvited")
                value: controller.invitedCount
            }
            StatChip {
                objectName: "pendingChip"
                label: qsTrId("referralStatsPending")
                value: controller.pendingCount
            }
            StatChip {
                objectName: "grantedChip"
                label: qsTrId("referralStatsGranted")
                value: controller.grantedCount
            }
        }
        Label {
            text: qsTrId("referralInvitedHeader")
            color: Theme.onSurface
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            Layout.topMargin: 24
            Layout.bottomMargin: 8
        }
        Card {
            visible: controller.invited.count === 0
            Layout.fillWidth: true

            Label {
                objectName: "referralEmpty"
                anchors.fill: parent
                anchors.margins: 4
                text: qsTrId("referralEmpty")
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
        }
        }

    RefreshableList {
        id: list

        objectName: "invitedList"
        anchors.fill: parent
        anchors.topMargin: stats.height + 8
        anchors.leftMargin: Math.max(16, (width - 720) / 2)
        anchors.rightMargin: anchors.leftMargin
        visible: controller.hasData
        loading: controller.loading
        onRefreshRequested: controller.reload()
        model: controller.invited
        emptyText: ""

        delegate: ItemDelegate {
            id: tile

            required property string title
            required property string date
            required property string rewardStatus
            required property string rewardText

            width: ListView.view.width
            padding: 12
            hoverEnabled: false

            background: Rectangle {
                color: Theme.card
                border.width: 1
                border.color: Theme.outlineVariant
                radius: 8
            }

            contentItem: RowLayout {
                spacing: 12

                Icon {
                    name: "person"
                    color: Theme.onSurfaceVariant
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true

                    PlainLabel {
                        text: tile.title
                        color: Theme.onSurface
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                    PlainLabel {
                        visible: tile.date !== ""
                        text: tile.date
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 12
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                }
                RewardChip {
                    visible: tile.rewardText !== ""
                    granted: tile.rewardStatus === "granted"
                    text: tile.rewardText
                }
            }
        }
    }
}
