pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// Trusted networks: the switch that connects the tunnel by itself on networks the user has not
// trusted, the network the machine is on (with "Trust this network"), and the trusted ones. Trust
// only holds back the automatic connect; the page says so, since a network's name can be imitated.
TitledPage {
    id: page

    objectName: "trustedNetworksScreen"
    title: qsTrId("trustedNetworks")

    function kindText(kind) {
        return kind === "wifi" ? qsTrId("trustedNetworksWifi") : kind === "wired" ? qsTrId("trustedNetworksWired")
                                                                                  : qsTrId("trustedNetworksOther");
    }

    component Divider: Rectangle {
        implicitHeight: 1
        color: Theme.outlineVariant
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
    }

    Shortcut {
        sequences: ["Escape", "Alt+Left", "Back"]
        enabled: page.StackView.status === StackView.Active && page.showBack
        onActivated: page.goBack()
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            width: Math.min(640, scroller.width - 32)
            x: (scroller.width - width) / 2
            y: 8
            spacing: 12

            Label {
                objectName: "trustedNetworksUnavailable"
                visible: !TrustedNetworks.available
                text: qsTrId("trustedNetworksUnavailable")
                wrapMode: Text.Wrap
                color: Theme.onSurfaceVariant
                Layout.fillWidth: true
            }

            Card {
                padding: 0
                Layout.fillWidth: true
                SwitchRow {
                    objectName: "connectOnUntrustedRow"
                    width: parent.width
                    iconName: "shield"
                    title: qsTrId("trustedNetworksConnect")
                    subtitle: qsTrId("trustedNetworksConnectDesc")
                    enabled: TrustedNetworks.available
                    checked: TrustedNetworks.connectOnUntrusted
                    onSwitched: on => TrustedNetworks.connectOnUntrusted = on
                }
            }

            Label {
                objectName: "trustedNetworksCaution"
                text: qsTrId("trustedNetworksCaution")
                wrapMode: Text.Wrap
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.rightMargin: 4
            }

            SectionHeading {
                text: qsTrId("trustedNetworksCurrent")
                Layout.fillWidth: true
            }
            Card {
                objectName: "currentNetworkCard"
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: 8

                    RowLayout {
                        spacing: 12
                        Layout.fillWidth: true
                        Icon {
                            name: TrustedNetworks.currentKind === "wifi" ? "wifi" : "lan"
                            color: Theme.onSurfaceVariant
                            visible: TrustedNetworks.currentKind !== ""
                        }
                        ColumnLayout {
                            spacing: 2
                            Layout.fillWidth: true
                            PlainLabel {
                                objectName: "currentNetworkName"
                                text: TrustedNetworks.currentKind === "" ? qsTrId("trustedNetworksNone")
                                                                        : TrustedNetworks.currentName
                                elide: Text.ElideRight
                                font.pixelSize: 16
                                color: Theme.onSurface
                                Layout.fillWidth: true
                            }
                            Label {
                                objectName: "currentNetworkStatus"
                                visible: TrustedNetworks.currentKind !== ""
                                text: page.kindText(TrustedNetworks.currentKind) + " · "
                                      + (TrustedNetworks.currentTrusted ? qsTrId("trustedNetworksTrusted")
                                         : TrustedNetworks.currentNewAccessPoint ? qsTrId("trustedNetworksNewAccessPoint")
                                         : qsTrId("trustedNetworksNotTrusted"))
                                color: TrustedNetworks.currentTrusted ? Theme.primary : Theme.onSurfaceVariant
                                wrapMode: Text.Wrap
                                Layout.fillWidth: true
                            }
                        }
                    }
                    FilledButton {
                        objectName: "trustCurrentButton"
                        visible: TrustedNetworks.currentKind !== "" && !TrustedNetworks.currentTrusted
                        text: TrustedNetworks.currentNewAccessPoint ? qsTrId("trustedNetworksTrustAccessPoint")
                                                                    : qsTrId("trustedNetworksTrust")
                        onClicked: TrustedNetworks.trustCurrent()
                    }
                }
            }

            SectionHeading {
                text: qsTrId("trustedNetworksList")
                Layout.fillWidth: true
            }
            Card {
                padding: 0
                Layout.fillWidth: true

                ColumnLayout {
                    width: parent.width
                    spacing: 0

                    Label {
                        objectName: "trustedNetworksEmpty"
                        visible: TrustedNetworks.networks.count === 0
                        text: qsTrId("trustedNetworksEmpty")
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                        padding: 16
                        Layout.fillWidth: true
                    }

                    Repeater {
                        model: TrustedNetworks.networks

                        delegate: ColumnLayout {
                            id: entry

                            required property int index
                            required property string name
                            required property string kind

                            spacing: 0
                            Layout.fillWidth: true

                            Divider {
                                visible: entry.index > 0
                            }
                            RowLayout {
                                spacing: 12
                                Layout.fillWidth: true
                                Layout.leftMargin: 16
                                Layout.rightMargin: 8
                                Layout.topMargin: 8
                                Layout.bottomMargin: 8
                                Icon {
                                    name: entry.kind === "wifi" ? "wifi" : "lan"
                                    color: Theme.onSurfaceVariant
                                }
                                ColumnLayout {
                                    spacing: 2
                                    Layout.fillWidth: true
                                    PlainLabel {
                                        text: entry.name
                                        elide: Text.ElideRight
                                        color: Theme.onSurface
                                        Layout.fillWidth: true
                                    }
                                    Label {
                                        text: page.kindText(entry.kind)
                                        color: Theme.onSurfaceVariant
                                        font.pixelSize: 13
                                    }
                                }
                                IconButton {
                                    objectName: "untrust_" + entry.index
                                    iconName: "delete"
                                    toolTip: qsTrId("trustedNetworksRemove")
                                    Accessible.name: qsTrId("trustedNetworksRemove")
                                    onClicked: TrustedNetworks.untrust(entry.index)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
