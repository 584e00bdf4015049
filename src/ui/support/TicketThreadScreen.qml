pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// One ticket: its number, subject and status, the messages in order, and a reply box (or, for a
// closed ticket, a notice that it is closed). Pull down to reload.
TitledPage {
    id: screen

    property string ticketId

    objectName: "ticketThreadScreen"
    title: qsTrId("myTickets")
    // A reply being written or sent.
    hasWork: reply.length > 0 || controller.sending

    TicketThreadController {
        id: controller

        objectName: "ticketThreadController"
        ticketId: screen.ticketId
        onSent: reply.text = ""
        onSendFailed: text => Notices.show(text)
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: controller.state === TicketThreadController.Loading
        running: visible
    }
    CenteredState {
        objectName: "threadFailed"
        anchors.fill: parent
        visible: controller.state === TicketThreadController.Failed
        iconName: "error_outline"
        iconColor: Theme.error
        text: qsTrId("ticketsListError")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: controller.state === TicketThreadController.Shown

        // The ticket's heading, its status, and the note for a thread without messages.
        ColumnLayout {
            spacing: 6
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12

            PlainLabel {
                objectName: "threadHeading"
                text: controller.heading
                color: Theme.onSurface
                font.pixelSize: 17
                font.bold: true
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                Layout.topMargin: 12
            }
            StatusChip {
                status: controller.status
                label: controller.statusText
            }
            Rectangle {
                color: Theme.outlineVariant
                implicitHeight: 1
                Layout.fillWidth: true
                Layout.topMargin: 6
            }
            Label {
                objectName: "threadEmpty"
                visible: list.count === 0
                text: qsTrId("ticketsEmpty")
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Layout.topMargin: 24
                Layout.bottomMargin: 24
            }
        }

        RefreshableList {
            id: list

            objectName: "messageList"
            clip: true
            model: controller.messages
            loading: controller.loading
            leftMargin: 12
            rightMargin: 12
            spacing: 0
            onRefreshRequested: controller.reload()
            Layout.fillWidth: true
            Layout.fillHeight: true

            delegate: Item {
                id: bubble

                required property string author
                required property string body
                required property string age
                required property bool isUser
                required property bool isSystem

                width: list.width - 24
                implicitHeight: box.height + 8

                Rectangle {
                    id: box

                    y: 4
                    anchors.right: bubble.isUser ? parent.right : undefined
                    anchors.left: bubble.isUser ? undefined : parent.left
                    width: Math.min(content.implicitWidth + 24, screen.width * 0.82)
                    height: content.implicitHeight + 16
                    radius: 12
                    color: bubble.isUser ? Theme.primaryContainer
                        : bubble.isSystem ? Theme.textFieldFill : Theme.secondaryContainer

                    ColumnLayout {
                        id: content

                        x: 12
                        y: 8
                        width: box.width - 24
                        spacing: 2

                        PlainLabel {
                            text: bubble.author
                            color: Theme.onSurface
                            opacity: 0.7
                            font.pixelSize: 12
                            font.bold: true
                            Layout.alignment: bubble.isUser ? Qt.AlignRight : Qt.AlignLeft
                        }
                        PlainLabel {
                            text: bubble.body
                            color: Theme.onSurface
                            wrapMode: Text.Wrap
                            horizontalAlignment: bubble.isUser ? Text.AlignRight : Text.AlignLeft
                            Layout.fillWidth: true
                            Layout.maximumWidth: screen.width * 0.82 - 24
                        }
                        PlainLabel {
                            visible: bubble.age !== ""
                            text: bubble.age
                            color: Theme.onSurface
                            opacity: 0.6
                            font.pixelSize: 11
                            Layout.topMargin: 2
                            Layout.alignment: bubble.isUser ? Qt.AlignRight : Qt.AlignLeft
                        }
                    }
                }
            }
        }

        // The closed notice or the reply box.
        Rectangle {
            objectName: "closedBanner"
            visible: controller.closed
            color: Theme.textFieldFill
            implicitHeight: closedText.implicitHeight + 24
            Layout.fillWidth: true

            Label {
                id: closedText

                anchors.fill: parent
                anchors.margins: 12
                text: qsTrId("ticketClosedNotice")
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        Rectangle {
            objectName: "composer"
            visible: !controller.closed
            color: Theme.windowBackground
            implicitHeight: composerRow.implicitHeight + 16
            Layout.fillWidth: true

            Rectangle {
                anchors.top: parent.top
                width: parent.width
                height: 1
                color: Theme.outlineVariant
            }
            RowLayout {
                id: composerRow

                anchors.fill: parent
                anchors.margins: 8
                spacing: 8

                ScrollView {
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(reply.implicitHeight, 5 * 20 + 20)

                    TextArea {
                        id: reply

                        objectName: "replyField"
                        placeholderText: qsTrId("ticketReplyHint")
                        wrapMode: TextEdit.Wrap
                        enabled: !controller.sending
                        color: Theme.onSurface
                        onTextChanged: {
                            if (length > 5000)
                                remove(5000, length);
                        }
                    }
                }
                FilledButton {
                    objectName: "sendReply"
                    text: controller.sending ? "" : qsTrId("ticketSend")
                    busy: controller.sending
                    enabled: !controller.sending
                    onClicked: controller.send(reply.text)
                }
            }
        }
    }
}
