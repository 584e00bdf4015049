pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The user's tickets, newest activity first; pull down to reload. A ticket opens its thread; the
// list reloads when the thread closes.
TitledPage {
    id: screen

    objectName: "supportTicketsScreen"
    title: qsTrId("myTickets")

    SupportTicketsController {
        id: controller

        objectName: "supportTicketsController"
    }

    // A ticket's number on a tinted disc that widens for a long number.
    component NumberBadge: Rectangle {
        id: badge

        property string text

        implicitWidth: Math.max(40, numberLabel.implicitWidth + 12)
        implicitHeight: 40
        radius: 20
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)

        PlainLabel {
            id: numberLabel

            anchors.centerIn: parent
            text: badge.text
            color: Theme.primary
            font.pixelSize: 11
            font.bold: true
        }
    }

    RefreshableList {
        id: list

        objectName: "ticketList"
        anchors.fill: parent
        anchors.leftMargin: Math.max(16, (width - 720) / 2)
        anchors.rightMargin: anchors.leftMargin
        model: controller.tickets
        loading: controller.loading
        spacing: 4
        onRefreshRequested: controller.reload()

        delegate: ItemDelegate {
            id: row

            required property string ticketId
            required property int number
            required property string title
            required property string status
            required property string statusText
            required property string age

            objectName: "ticket-" + ticketId
            width: ListView.view.width
            padding: 12
            onClicked: {
                const view = screen.StackView.view;
                if (!view)
                    return;
                const page = view.push(Qt.resolvedUrl("TicketThreadScreen.qml"), { ticketId: row.ticketId });
                if (page)
                    page.StackView.removed.connect(() => controller.reload());
            }

            background: Rectangle {
                color: Theme.card
                radius: 14
                border.width: 1
                border.color: Theme.outlineVariant
            }

            contentItem: RowLayout {
                spacing: 12

                NumberBadge {
                    text: "#" + row.number
                }
                ColumnLayout {
                    spacing: 6
                    Layout.fillWidth: true

                    PlainLabel {
                        text: row.title
                        color: Theme.onSurface
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                    StatusChip {
                        status: row.status
                        label: row.statusText
                    }
                }
                PlainLabel {
                    visible: row.age !== ""
                    text: row.age
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 12
                    Layout.alignment: Qt.AlignTop
                }
            }
        }

        header: Item {
            width: ListView.view ? ListView.view.width : 0
            height: 8
        }
    }

    // The failed and empty states, in the list's place (the list stays under them for pulling).
    CenteredState {
        objectName: "ticketsFailed"
        anchors.fill: parent
        visible: controller.state === SupportTicketsController.Failed && !controller.loading
        iconName: "error_outline"
        iconColor: Theme.error
        text: qsTrId("ticketsListError")
    }
    CenteredState {
        objectName: "ticketsEmpty"
        anchors.fill: parent
        visible: controller.state === SupportTicketsController.Empty && !controller.loading
        iconName: "forum"
        iconColor: Theme.onSurfaceVariant
        text: qsTrId("ticketsEmpty")
    }
}
