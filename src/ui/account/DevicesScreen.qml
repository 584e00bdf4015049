pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorvi

// The devices that have connected through the tunnel under this account; a removed device
// registers again at its next connection. Pull down to reload.
TitledPage {
    id: screen

    objectName: "devicesScreen"
    title: qsTrId("myDevices")

    DevicesController {
        id: controller

        objectName: "devicesController"
        onNotice: text => Notices.show(text)
    }

    ConfirmDialog {
        id: removeDialog

        property string deviceId

        objectName: "removeDeviceDialog"
        title: qsTrId("deviceRevokeTitle")
        noText: qsTrId("cancel")
        yesText: qsTrId("deviceRevokeConfirm")
        destructive: true
        tonal: true
        onAccepted: controller.remove(deviceId)
    }

    RefreshableList {
        id: list

        objectName: "deviceList"
        anchors.fill: parent
        anchors.leftMargin: Math.max(16, (width - 720) / 2)
        anchors.rightMargin: anchors.leftMargin
        model: controller.devices
        loading: controller.loading
        spacing: 4
        onRefreshRequested: controller.reload()
        header: Item {
            width: 1
            height: 8
        }

        delegate: Card {
            id: tile

            required property string deviceId
            required property string name
            required property string age

            objectName: "device-" + deviceId
            width: ListView.view.width
            padding: 12

            RowLayout {
                anchors.fill: parent
                spacing: 12

                Icon {
                    name: "devices"
                    color: Theme.primary
                }
                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true

                    PlainLabel {
                        text: tile.name
                        color: Theme.onSurface
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                    PlainLabel {
                        text: tile.age
                        color: Theme.onSurfaceVariant
                        font.pixelSize: 12
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                }
                IconButton {
                    objectName: "removeDevice"
                    iconName: "delete"
                    toolTip: qsTrId("deviceRevokeConfirm")
                    onClicked: {
                        removeDialog.deviceId = tile.deviceId;
                        removeDialog.text = controller.removeQuestion(tile.deviceId);
                        removeDialog.open();
                    }
                }
            }
        }
    }

    CenteredState {
        objectName: "devicesFailed"
        anchors.fill: parent
        visible: controller.state === DevicesController.Failed && !controller.loading
        iconName: "error_outline"
        iconColor: Theme.error
        text: controller.errorText
    }
    CenteredState {
        objectName: "devicesEmpty"
        anchors.fill: parent
        visible: controller.state === DevicesController.Empty && !controller.loading
        iconName: "devices"
        text: qsTrId("deviceNone")
    }
}
