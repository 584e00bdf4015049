pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The settings tab: one scrolling column of cards under section headings. Every row shows what its
// model holds and hands a change to that model (through the controller); the page keeps no setting.
TitledPage {
    id: page

    objectName: "appSettingsScreen"
    title: qsTrId("tabSettings")

    function open(file) {
        if (page.StackView.view)
            page.StackView.view.push(Qt.resolvedUrl(file));
    }

    SettingsController {
        id: controller
        objectName: "settingsController"
        onFingerprintApplied: {
            if (fingerprintSheet.opened)
                fingerprintSheet.close();
        }
        onNotStored: Notices.show(qsTrId("settingNotStored"))
        onAutostartFailed: text => Notices.show(text)
    }

    Flickable {
        id: scroller

        objectName: "settingsScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            width: Math.min(scroller.width - 32, 640)
            x: (scroller.width - width) / 2
            y: 4
            spacing: 0

            // 1. Connection
            SectionHeading {
                text: qsTrId("connection")
                Layout.fillWidth: true
            }
            Card {
                padding: 0
                Layout.fillWidth: true
                ColumnLayout {
                    width: parent.width
                    spacing: 0
                    SwitchRow {
                        objectName: "vpnModeRow"
                        Layout.fillWidth: true
                        title: qsTrId("vpnMode")
                        helpBody: qsTrId("helpVpnModeBody")
                        helpWhen: qsTrId("helpVpnModeWhen")
                        subtitle: qsTrId("vpnModeDesc")
                        checked: TunnelProvider.settings.desktopVpnEnabled
                        onSwitched: on => controller.setVpnMode(on)
                    }
                    Divider {}
                    SwitchRow {
                        objectName: "autoConnectRow"
                        Layout.fillWidth: true
                        title: qsTrId("autoConnect")
                        helpBody: qsTrId("helpAutoConnectBody")
                        helpWhen: qsTrId("helpAutoConnectWhen")
                        subtitle: qsTrId("autoConnectDesc")
                        checked: TunnelProvider.settings.autoConnect
                        onSwitched: on => controller.setAutoConnect(on)
                    }
                    Divider {}
                    SwitchRow {
                        objectName: "autostartRow"
                        Layout.fillWidth: true
                        title: qsTrId("autostart")
                        helpBody: qsTrId("helpAutostartBody")
                        helpWhen: qsTrId("helpAutostartWhen")
                        subtitle: qsTrId("autostartDesc")
                        checked: TunnelProvider.settings.autostart
                        onSwitched: on => controller.setAutostart(on)
                    }
                    Divider {}
                    NavigationRow {
                        objectName: "trustedNetworksRow"
                        Layout.fillWidth: true
                        title: qsTrId("trustedNetworks")
                        subtitle: qsTrId("trustedNetworksRowDesc")
                        onClicked: page.open("TrustedNetworksScreen.qml")
                    }
                    // Closing the window leaves the client in the tray (only where there is one).
                    SwitchRow {
                        objectName: "closeToTrayRow"
                        Layout.fillWidth: true
                        visible: Desktop.trayAvailable
                        title: qsTrId("desktopCloseToTray")
                        subtitle: qsTrId("desktopCloseToTrayDesc")
                        checked: Desktop.closeToTray
                        onSwitched: on => Desktop.setCloseToTray(on)
                    }
                }
            }

            // 2. Security
            SectionHeading {
                text: qsTrId("security")
                Layout.fillWidth: true
            }
            Card {
                padding: 0
                Layout.fillWidth: true
                ColumnLayout {
                    width: parent.width
                    spacing: 0
                    SwitchRow {
                        objectName: "killSwitchRow"
                        Layout.fillWidth: true
                        title: qsTrId("killSwitch")
                        helpBody: qsTrId("helpKillSwitchBody")
                        helpWhen: qsTrId("helpKillSwitchWhen")
                        subtitle: qsTrId("killSwitchDesc")
                        checked: TunnelProvider.settings.killSwitch
                        onSwitched: on => controller.setKillSwitch(on)
                    }
                    Divider {}
                    SwitchRow {
                        objectName: "systemKillSwitchRow"
                        Layout.fillWidth: true
                        title: qsTrId("systemKillSwitch")
                        helpBody: qsTrId("helpSystemKillSwitchBody")
                        helpWhen: qsTrId("helpSystemKillSwitchWhen")
                        subtitle: controller.systemKillSwitchSubtitle
                        checked: TunnelProvider.settings.systemKillSwitch
                        onSwitched: on => controller.setSystemKillSwitch(on)
                    }
                    Divider {}
                    NavigationRow {
                        objectName: "appLockRow"
                        Layout.fillWidth: true
                        title: qsTrId("lockAppLock")
                        helpBody: qsTrId("helpAppLockBody")
                        helpWhen: qsTrId("helpAppLockWhen")
                        subtitle: controller.lockText
                        onClicked: page.open("../lock/SecuritySettingsScreen.qml")
                    }
                }
            }

            // 3. Network: the section the routes screen shows too.
            SectionHeading {
                text: qsTrId("network")
                Layout.fillWidth: true
            }
            NetworkSettingsSection {
                objectName: "networkSection"
                Layout.fillWidth: true
            }

            // 4. Appearance
            SectionHeading {
                text: qsTrId("appearance")
                Layout.fillWidth: true
            }
            Card {
                padding: 0
                Layout.fillWidth: true
                ColumnLayout {
                    width: parent.width
                    spacing: 0
                    ValueRow {
                        objectName: "themeRow"
                        Layout.fillWidth: true
                        title: qsTrId("theme")
                        value: controller.themeText
                        onClicked: themeSheet.open()
                    }
                    Divider {}
                    ValueRow {
                        objectName: "languageRow"
                        Layout.fillWidth: true
                        title: qsTrId("language")
                        value: controller.languageText
                        onClicked: languageSheet.open()
                    }
                }
            }

            // 5. Advanced
            SectionHeading {
                text: qsTrId("advanced")
                Layout.fillWidth: true
            }
            Card {
                padding: 0
                Layout.fillWidth: true
                NavigationRow {
                    objectName: "fingerprintRow"
                    width: parent.width
                    title: qsTrId("fingerprintOverride")
                    helpBody: qsTrId("helpTlsFingerprintBody")
                    helpWhen: qsTrId("helpTlsFingerprintWhen")
                    subtitle: controller.fingerprintText
                    onClicked: fingerprintSheet.open()
                }
            }

            // 6. Diagnostics
            SectionHeading {
                text: qsTrId("diagnostics")
                Layout.fillWidth: true
            }
            Card {
                padding: 0
                Layout.fillWidth: true
                NavigationRow {
                    objectName: "speedTestRow"
                    width: parent.width
                    title: qsTrId("speedTest")
                    subtitle: qsTrId("speedTestDesc")
                    onClicked: page.open("../speedtest/SpeedTestScreen.qml")
                }
            }

            // 7. About
            SectionHeading {
                text: qsTrId("about")
                Layout.fillWidth: true
            }
            Card {
                padding: 0
                Layout.fillWidth: true
                ColumnLayout {
                    width: parent.width
                    spacing: 0
                    SettingRow {
                        objectName: "versionRow"
                        Layout.fillWidth: true
                        title: qsTrId("version")
                        hoverEnabled: false
                        // Shows the version; nothing to press.
                        focusPolicy: Qt.NoFocus
                        Accessible.role: Accessible.StaticText
                        Accessible.description: controller.versionText
                        trailing: PlainLabel {
                            objectName: "versionText"
                            text: controller.versionText
                            color: Theme.onSurfaceVariant
                            font.pixelSize: 14
                        }
                    }
                    Divider {}
                    SettingRow {
                        objectName: "updateRow"
                        Layout.fillWidth: true
                        title: qsTrId("updateCheckTitle")
                        subtitle: controller.updateText
                        onClicked: controller.pressUpdate()
                        trailing: [
                            BusyIndicator {
                                objectName: "updateSpinner"
                                visible: controller.updateTrailing === SettingsController.Spinner
                                running: visible
                                implicitWidth: 24
                                implicitHeight: 24
                                padding: 0
                            },
                            Icon {
                                objectName: "updateDownloadIcon"
                                visible: controller.updateTrailing === SettingsController.Download
                                name: "download"
                                size: 22
                                color: Theme.primary
                            }
                        ]
                    }
                    Divider {}
                    NavigationRow {
                        objectName: "logsRow"
                        Layout.fillWidth: true
                        title: qsTrId("logs")
                        subtitle: qsTrId("logsDesc")
                        onClicked: page.open("../logview/LogScreen.qml")
                    }
                    Divider {}
                    NavigationRow {
                        objectName: "licensesRow"
                        Layout.fillWidth: true
                        title: qsTrId("licenses")
                        onClicked: page.open("LicensesScreen.qml")
                    }
                }
            }
        }
    }

    // A thin line between the rows of a card.
    component Divider: Rectangle {
        implicitHeight: 1
        color: Theme.outlineVariant
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
    }

    // A single-choice row of a picker: an optional icon or flag, the text, the mark at the end.
    component PickerRow: RadioDelegate {
        id: pickerRow

        property string iconName
        property string flagCode
        property bool showFlag: false

        checkable: false
        leftPadding: 24
        rightPadding: 16
        Layout.fillWidth: true
        focusPolicy: Qt.StrongFocus
        Accessible.name: text
        Accessible.checkable: true
        Accessible.checked: checked

        FocusRing {
            shown: pickerRow.visualFocus
        }

        contentItem: RowLayout {
            spacing: 16
            Icon {
                visible: pickerRow.iconName !== ""
                name: pickerRow.iconName
                size: 22
                color: Theme.onSurfaceVariant
            }
            Item {
                visible: pickerRow.showFlag
                implicitWidth: 28
                implicitHeight: 20
                LocaleFlag {
                    anchors.fill: parent
                    visible: pickerRow.flagCode !== ""
                    code: pickerRow.flagCode
                }
                Icon {
                    anchors.centerIn: parent
                    visible: pickerRow.flagCode === ""
                    name: "language"
                    size: 22
                    color: Theme.onSurfaceVariant
                }
            }
            PlainLabel {
                text: pickerRow.text
                color: Theme.onSurface
                font.pixelSize: 15
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                rightPadding: pickerRow.indicator ? pickerRow.indicator.width + 8 : 0
            }
        }
    }

    // The sheets' rows exist while a sheet is on view: made as it opens, gone once it has closed
    // (the language rows draw every language's own name, with its flag, which loads fallback
    // fonts and the flags' pictures).
    BottomSheet {
        id: themeSheet
        objectName: "themeSheet"
        title: qsTrId("theme")
        contentPadding: 0

        Repeater {
            model: themeSheet.visible ? controller.themeChoices : []
            delegate: PickerRow {
                required property var modelData
                objectName: "themeChoice-" + modelData.value
                text: modelData.text
                iconName: modelData.icon
                checked: controller.themeMode === modelData.value
                onClicked: {
                    controller.setThemeMode(modelData.value);
                    themeSheet.close();
                }
            }
        }
    }

    BottomSheet {
        id: languageSheet
        objectName: "languageSheet"
        title: qsTrId("language")
        contentPadding: 0

        Repeater {
            model: languageSheet.visible ? controller.languageChoices : []
            delegate: PickerRow {
                required property var modelData
                objectName: "languageChoice-" + (modelData.value === "" ? "system" : modelData.value)
                text: modelData.text
                showFlag: true
                flagCode: modelData.value
                checked: controller.languageChoice === modelData.value
                onClicked: {
                    languageSheet.close();
                    controller.setLanguage(modelData.value);
                }
            }
        }
    }

    BottomSheet {
        id: fingerprintSheet
        objectName: "fingerprintSheet"
        title: qsTrId("fingerprintOverrideTitle")
        contentPadding: 0

        Repeater {
            model: fingerprintSheet.visible ? controller.fingerprintChoices : []
            delegate: PickerRow {
                required property var modelData
                objectName: "fingerprintChoice-" + (modelData.value === "" ? "auto" : modelData.value)
                text: modelData.text
                checked: controller.fingerprint === modelData.value
                // Closes once the model has the new value (see onFingerprintApplied).
                onClicked: controller.setFingerprint(modelData.value)
            }
        }
    }
}
