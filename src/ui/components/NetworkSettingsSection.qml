pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The tunnel's network settings as one card: the DNS upstream (a picker of presets and a typed
// address) and the disable-IPv6 switch, locked while the tunnel runs. Shown by the settings tab
// and by the routes tab's network segment; it keeps nothing itself.
Card {
    id: section

    objectName: "networkSettingsSection"
    padding: 0

    NetworkSettingsController {
        id: controller
        objectName: "networkSettingsController"
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        ValueRow {
            objectName: "dnsRow"
            title: qsTrId("dns")
            subtitle: qsTrId("dnsDesc")
            helpBody: qsTrId("helpDnsBody")
            helpWhen: qsTrId("helpDnsWhen")
            iconName: "dns"
            value: controller.dnsLabel
            Layout.fillWidth: true
            onClicked: dnsSheet.openAt(controller.dnsUpstream)
        }
        Rectangle {
            implicitHeight: 1
            color: Theme.outlineVariant
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
        }
        SwitchRow {
            objectName: "ipv6Row"
            title: qsTrId("disableIPv6")
            subtitle: controller.ipv6Locked ? qsTrId("disableIPv6LockedHint") : qsTrId("disableIPv6Desc")
            helpBody: qsTrId("helpDisableIpv6Body")
            helpWhen: qsTrId("helpDisableIpv6When")
            iconName: "language"
            checked: controller.disableIpv6
            enabled: !controller.ipv6Locked
            Layout.fillWidth: true
            onSwitched: wanted => controller.setDisableIpv6(wanted)
        }
    }

    BottomSheet {
        id: dnsSheet

        // The upstream when the sheet opened: its preset stays marked while it is open.
        property string openedWith

        function openAt(upstream) {
            openedWith = upstream;
            customField.text = "";
            controller.clearCustomError();
            open();
        }
        function submit() {
            if (controller.submitCustom(customField.text))
                close();
        }

        objectName: "dnsSheet"
        title: qsTrId("dns")

        Repeater {
            model: controller.presets

            delegate: RadioDelegate {
                id: presetRow
                required property var modelData
                objectName: "dnsPreset_" + modelData.value
                text: modelData.label
                icon.source: ""
                checkable: false
                checked: modelData.value === dnsSheet.openedWith
                Layout.fillWidth: true
                leftPadding: 8
                focusPolicy: Qt.StrongFocus
                Accessible.name: text
                Accessible.checkable: true
                Accessible.checked: checked
                FocusRing {
                    shown: presetRow.visualFocus
                }
                contentItem: RowLayout {
                    spacing: 14
                    Icon {
                        name: presetRow.modelData.icon
                        size: 22
                        color: Theme.onSurfaceVariant
                    }
                    PlainLabel {
                        text: presetRow.text
                        color: Theme.onSurface
                        font.pixelSize: 15
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        Layout.rightMargin: 40
                    }
                }
                onClicked: {
                    controller.choosePreset(presetRow.modelData.value);
                    dnsSheet.close();
                }
            }
        }

        Rectangle {
            implicitHeight: 1
            color: Theme.outlineVariant
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.bottomMargin: 8
        }

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            FormField {
                id: customField
                objectName: "dnsCustomField"
                label: qsTrId("dnsCustom")
                placeholderText: qsTrId("dnsCustomHint")
                inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhNoPredictiveText
                errorText: controller.customError === NetworkSettingsController.Invalid ? qsTrId("dnsCustomInvalid") : ""
                Layout.fillWidth: true
                onTextEdited: controller.clearCustomError()
                onAccepted: dnsSheet.submit()
            }
            IconButton {
                objectName: "dnsCustomConfirm"
                iconName: "check"
                iconColor: Theme.primary
                toolTip: qsTrId("save")
                Layout.alignment: Qt.AlignTop
                onClicked: dnsSheet.submit()
            }
        }
    }
}
