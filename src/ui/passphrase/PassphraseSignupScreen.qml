pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// Creating an anonymous account: what it is, then (once the service made it) its account number
// and passphrase, shown this once, to copy or save to a file in the downloads folder, until the
// user ticks that they kept them. `controller` belongs to the window's gate: the account is signed
// in the moment it exists, so the main window takes the place of the sign-in pages and the gate
// shows this page over it.
TitledPage {
    id: page

    required property PassphraseSignupController controller

    objectName: "passphraseSignupScreen"
    title: qsTrId("passphraseSignupTitle")

    Component.onCompleted: {
        if (!page.controller.disclosing)
            AccountProvider.clearLoginError();
    }

    Connections {
        target: page.controller
        function onNotice(text) { Notices.show(text); }
    }

    Shortcut {
        sequences: ["Escape", "Alt+Left", "Back"]
        enabled: page.showBack && page.StackView.status === StackView.Active && !page.controller.busy
        onActivated: page.goBack()
    }

    component CredentialCard: Card {
        id: card
        property string label
        property string value
        property int which
        Layout.fillWidth: true
        ColumnLayout {
            width: parent.width
            spacing: 6
            PlainLabel {
                text: card.label
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
            }
            RowLayout {
                spacing: 8
                Layout.fillWidth: true
                TextEdit {
                    objectName: card.objectName + "Value"
                    text: card.value
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    color: Theme.onSurface
                    selectionColor: Theme.primaryContainer
                    selectedTextColor: Theme.onPrimaryContainer
                    font.family: "monospace"
                    font.pixelSize: 18
                    // Numbers and words read left to right in every language.
                    LayoutMirroring.enabled: false
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                }
                IconButton {
                    objectName: card.objectName + "Copy"
                    iconName: "content_copy"
                    toolTip: qsTrId("passphraseCopy")
                    onClicked: page.controller.copy(card.which)
                }
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(480, parent.width - 32)
            x: (parent.width - width) / 2
            y: 24
            spacing: 16

            // Before the account exists.
            ColumnLayout {
                visible: !page.controller.disclosing
                spacing: 16
                Layout.fillWidth: true

                Icon {
                    name: "shield"
                    size: 64
                    color: Theme.primary
                    Layout.alignment: Qt.AlignHCenter
                }
                Label {
                    text: qsTrId("passphraseSignupHeading")
                    color: Theme.onSurface
                    font.pixelSize: 22
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Label {
                    text: qsTrId("passphraseSignupIntro")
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
                            name: "warning_amber"
                            color: Theme.amber
                            Layout.alignment: Qt.AlignTop
                        }
                        Label {
                            text: qsTrId("passphraseSignupWarning")
                            color: Theme.onSurface
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                    }
                }
                PlainLabel {
                    objectName: "passphraseSignupError"
                    visible: text !== ""
                    text: page.controller.errorText
                    color: Theme.error
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                FilledButton {
                    objectName: "passphraseGenerate"
                    text: qsTrId("passphraseGenerate")
                    busy: page.controller.busy
                    enabled: !page.controller.busy
                    Layout.fillWidth: true
                    onClicked: page.controller.generate()
                }
            }

            // The credentials, this once.
            ColumnLayout {
                visible: page.controller.disclosing
                spacing: 16
                Layout.fillWidth: true

                Label {
                    text: qsTrId("passphraseSaveTheseTitle")
                    color: Theme.error
                    font.pixelSize: 18
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                Label {
                    text: qsTrId("passphraseShownOnce")
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                CredentialCard {
                    objectName: "passphraseNumber"
                    label: qsTrId("passphraseAccountNumber")
                    value: page.controller.accountNumber
                    which: 0
                }
                CredentialCard {
                    objectName: "passphrasePhrase"
                    label: qsTrId("passphrasePhrase")
                    value: page.controller.passphrase
                    which: 1
                }
                GridLayout {
                    columns: column.width < 440 ? 1 : 2
                    columnSpacing: 12
                    rowSpacing: 8
                    Layout.fillWidth: true
                    OutlinedButton {
                        objectName: "passphraseCopyBoth"
                        text: qsTrId("passphraseCopyBoth")
                        iconName: "content_copy"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        onClicked: page.controller.copy(2)
                    }
                    OutlinedButton {
                        objectName: "passphraseDownload"
                        text: qsTrId("passphraseDownload")
                        iconName: "download"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        onClicked: page.controller.saveFile()
                    }
                }
                CheckBox {
                    id: kept
                    objectName: "passphraseKept"
                    text: qsTrId("passphraseSavedCheck")
                    checked: page.controller.acknowledged
                    onToggled: page.controller.acknowledged = checked
                    Material.accent: Theme.primary
                    Layout.fillWidth: true
                    contentItem: Label {
                        text: kept.text
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                        leftPadding: kept.mirrored ? 0 : kept.indicator.width + kept.spacing
                        rightPadding: kept.mirrored ? kept.indicator.width + kept.spacing : 0
                        verticalAlignment: Text.AlignVCenter
                    }
                }
                FilledButton {
                    objectName: "passphraseContinue"
                    text: qsTrId("passphraseContinue")
                    enabled: page.controller.acknowledged
                    Layout.fillWidth: true
                    onClicked: page.controller.finish()
                }
            }
        }
    }
}
