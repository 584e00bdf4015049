import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The support form: the problem type, a description, whether to attach the recent logs and whether
// to stay anonymous. A filed ticket is confirmed in a dialog, then the page closes.
TitledPage {
    id: screen

    objectName: "supportScreen"
    title: qsTrId("supportFormTitle")
    // A description being written or a ticket being filed.
    hasWork: description.length > 0 || controller.submitting

    actions: IconButton {
        objectName: "openTickets"
        iconName: "forum"
        toolTip: qsTrId("myTickets")
        onClicked: {
            if (screen.StackView.view)
                screen.StackView.view.push(Qt.resolvedUrl("SupportTicketsScreen.qml"));
        }
    }

    SupportFormController {
        id: controller

        objectName: "supportFormController"
        onFailed: text => Notices.show(text)
        onSucceeded: (title, text) => {
            doneDialog.title = title;
            doneDialog.text = text;
            doneDialog.open();
        }
    }

    ConfirmDialog {
        id: doneDialog

        objectName: "supportDoneDialog"
        yesText: ""
        noText: qsTrId("close")
        onRejected: {
            if (screen.StackView.view)
                screen.StackView.view.pop();
        }
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroll.availableWidth - 32, 720)
            x: (scroll.availableWidth - width) / 2
            spacing: 12
            enabled: !controller.submitting

            Label {
                text: qsTrId("supportFormDesc")
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                Layout.topMargin: 8
            }

            Label {
                text: qsTrId("supportTypeLabel")
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            DropDown {
                id: typeBox

                objectName: "supportType"
                model: [qsTrId("supportTypeConnection"), qsTrId("supportTypeBilling"), qsTrId("supportTypeOther")]
                currentIndex: controller.type
                onActivated: index => controller.type = index
                Layout.fillWidth: true
            }

            Label {
                text: qsTrId("supportDescriptionLabel")
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }
            ScrollView {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(Math.max(description.implicitHeight, 5 * 22 + 24), 10 * 22 + 24)

                TextArea {
                    id: description

                    objectName: "supportDescription"
                    placeholderText: qsTrId("supportDescriptionHint")
                    wrapMode: TextEdit.Wrap
                    color: Theme.onSurface
                    onTextChanged: {
                        if (length > 5000)
                            remove(5000, length);
                        controller.descriptionEdited(text);
                    }
                }
            }
            PlainLabel {
                objectName: "supportDescriptionError"
                visible: controller.descriptionError !== ""
                text: controller.descriptionError
                color: Theme.error
                wrapMode: Text.Wrap
                font.pixelSize: 13
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
            }

            Card {
                padding: 0
                Layout.fillWidth: true

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    SwitchRow {
                        objectName: "supportAttachLogs"
                        title: qsTrId("supportAttachLogs")
                        subtitle: qsTrId("supportAttachLogsDescDesktop")
                        checked: controller.attachLogs
                        onSwitched: wanted => controller.attachLogs = wanted
                        Layout.fillWidth: true
                    }
                    SwitchRow {
                        objectName: "supportAnonymous"
                        title: qsTrId("supportAnonymous")
                        subtitle: qsTrId("supportAnonymousDesc")
                        checked: controller.anonymous
                        onSwitched: wanted => controller.anonymous = wanted
                        Layout.fillWidth: true
                    }
                }
            }

            FilledButton {
                objectName: "supportSubmit"
                iconName: controller.submitting ? "" : "send"
                busy: controller.submitting
                text: controller.submitting ? qsTrId("supportSubmitting") : qsTrId("supportSubmit")
                Layout.fillWidth: true
                Layout.bottomMargin: 24
                onClicked: controller.submit(description.text)
            }
        }
    }
}
