import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// Every shared component on one page, for screenshots in both looks and both directions.
AppWindow {
    id: root

    LayoutMirroring.enabled: LocaleProvider.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    function openPopup(name) {
        if (name === "help")
            helpRow.openHelp();
        else if (name === "choice")
            choice.open();
        else if (name === "confirm")
            confirm.open();
        else if (name === "notice")
            Notices.show("Device removed");
        else if (name === "noticeOverSheet") {
            choice.open();
            Notices.show("Theme changed");
        } else if (name === "dropDown")
            dropDown.popup.open();
    }

    function closePopups() {
        choice.close();
        confirm.close();
        dropDown.popup.close();
    }

    width: 720
    height: 1640
    visible: true

    TitledPage {
        anchors.fill: parent
        title: "Settings"
        showBack: true
        actions: [
            IconButton {
                objectName: "refreshButton"
                iconName: "refresh"
                toolTip: "Refresh"
            }
        ]

        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.implicitHeight + 32

            ColumnLayout {
                id: column

                x: 16
                y: 8
                width: parent.width - 32
                spacing: 8

                RowLayout {
                    spacing: 16

                    LogoMark {
                        size: 28
                    }
                    LogoMark {
                        size: 34
                    }
                    LogoMark {
                        size: 96
                    }
                    ColumnLayout {
                        Layout.fillWidth: true

                        Label {
                            text: "Quorvi"
                            font.pixelSize: 22
                            font.weight: Font.Bold
                        }
                        Label {
                            text: "Inter Regular, Medium, SemiBold, Bold"
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                        }
                    }
                }

                SectionHeading {
                    text: "Connection"
                }
                Card {
                    padding: 0
                    Layout.fillWidth: true

                    ColumnLayout {
                        width: parent.width
                        spacing: 0

                        SwitchRow {
                            id: helpRow

                            function openHelp() {
                                const buttons = [];
                                const find = function (item) {
                                    for (let i = 0; i < item.children.length; ++i) {
                                        const child = item.children[i];
                                        if (child.toolTip === "Kill switch" && child.body !== undefined)
                                            buttons.push(child);
                                        find(child);
                                    }
                                };
                                find(helpRow);
                                buttons[0].clicked();
                            }

                            title: "Kill switch"
                            subtitle: "Block traffic while the tunnel is down"
                            helpBody: "While the tunnel is disconnected, the kill switch keeps your apps from leaking traffic to the open internet."
                            helpWhen: "On public Wi-Fi, or whenever a leak would matter to you."
                            iconName: "security"
                            checked: true
                            Layout.fillWidth: true
                        }
                        SwitchRow {
                            title: "Disable IPv6"
                            iconName: "language"
                            checked: false
                            Layout.fillWidth: true
                        }
                        ValueRow {
                            title: "Theme"
                            value: "System"
                            iconName: "palette"
                            Layout.fillWidth: true
                            onClicked: choice.open()
                        }
                        NavigationRow {
                            objectName: "devicesRow"
                            title: "Devices"
                            subtitle: "3 of 5 in use"
                            iconName: "devices"
                            Layout.fillWidth: true
                        }
                        NavigationRow {
                            title: "Sign out"
                            titleColor: Theme.error
                            iconName: "logout"
                            enabled: false
                            Layout.fillWidth: true
                        }
                    }
                }

                SectionHeading {
                    text: "Fields"
                }
                Card {
                    Layout.fillWidth: true

                    ColumnLayout {
                        width: parent.width
                        spacing: 4

                        SegmentedControl {
                            model: ["Email", "Account number", "QR code"]
                            currentIndex: 0
                            Layout.fillWidth: true
                            Layout.bottomMargin: 12
                        }
                        FormField {
                            label: "Email"
                            placeholderText: "name@example.com"
                            Layout.fillWidth: true
                        }
                        FormField {
                            label: "Email"
                            text: "someone@example.com"
                            Layout.fillWidth: true
                        }
                        FormField {
                            label: "Password"
                            text: "secret password"
                            password: true
                            errorText: "Wrong email or password"
                            Layout.fillWidth: true
                        }
                        FormField {
                            label: "Promo code"
                            text: "SPRING24"
                            revealed: true
                            password: true
                            enabled: false
                            Layout.fillWidth: true
                        }
                        DropDown {
                            id: dropDown

                            objectName: "dropDown"
                            model: ["Connection", "Billing", "Other"]
                            currentIndex: 1
                            Layout.fillWidth: true
                        }
                        DropDown {
                            model: ["bypass", "tunnel", "block"]
                            enabled: false
                        }
                        FormField {
                            id: focusedField

                            label: "Name"
                            Layout.fillWidth: true
                            Component.onCompleted: forceActiveFocus(Qt.TabFocusReason)
                        }
                    }
                }

                SectionHeading {
                    text: "Buttons"
                }
                Flow {
                    spacing: 8
                    Layout.fillWidth: true

                    FilledButton {
                        text: "Connect"
                    }
                    FilledButton {
                        text: "Approve"
                        iconName: "check"
                    }
                    FilledButton {
                        text: "Tonal"
                        tonal: true
                    }
                    FilledButton {
                        text: "Disable kill switch"
                        destructive: true
                    }
                    FilledButton {
                        text: "Remove"
                        destructive: true
                        tonal: true
                    }
                    FilledButton {
                        text: "Next"
                        busy: true
                    }
                    FilledButton {
                        text: "Disabled"
                        enabled: false
                    }
                    OutlinedButton {
                        text: "Scan QR code"
                        iconName: "qr_code_scanner"
                    }
                    TextButton {
                        text: "Cancel"
                    }
                    TextButton {
                        text: "Disable temporarily"
                        destructive: true
                    }
                }

                SectionHeading {
                    text: "Icons and help"
                }
                Flow {
                    spacing: 12
                    Layout.fillWidth: true

                    Repeater {
                        model: ["dns", "route", "person", "settings", "shield", "speed", "bolt", "public"]

                        Icon {
                            required property string modelData

                            name: modelData
                            color: Theme.primary
                        }
                    }
                    HelpfulTitle {
                        title: "App lock"
                        body: "Ask for a PIN when the app opens."
                        whenToEnable: "When others use this computer."
                    }
                }

                SectionHeading {
                    text: "Lists"
                }
                RowLayout {
                    spacing: 8
                    Layout.fillWidth: true

                    Card {
                        padding: 0
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: 180

                        RefreshableList {
                            anchors.fill: parent
                            model: 6
                            loading: true
                            delegate: ListRow {
                                required property int index

                                width: ListView.view.width
                                text: "Session " + (index + 1)
                            }
                        }
                    }
                    Card {
                        padding: 0
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: 180

                        RefreshableList {
                            anchors.fill: parent
                            model: 0
                            emptyText: "No devices yet"
                        }
                    }
                    Card {
                        padding: 0
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.preferredHeight: 180

                        ProgressPage {
                            anchors.fill: parent
                            text: "Loading…"
                        }
                    }
                }
            }
        }
    }

    ChoiceSheet {
        id: choice

        title: "Theme"
        model: [
            { text: "System", value: 0 },
            { text: "Light", value: 1 },
            { text: "Dark", value: 2 }
        ]
        currentValue: 0
    }

    ConfirmDialog {
        id: confirm

        title: "Disable temporarily"
        text: "Turning the kill switch off allows apps to send traffic outside the tunnel. You can re-enable it any time in Settings."
        yesText: "Disable kill switch"
        destructive: true
    }
}
