import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The question a configuration link from outside asks: the server it would add, with "Add" and
// "Cancel", or, when the list already holds it, a note and "Close". It follows `LinkImports`: open
// while a link is asked for, closed while the application is locked; closing it any other way
// (Escape, a press outside, dragging it down) is "Cancel".
BottomSheet {
    id: sheet

    // The link this sheet answers for (an answer for another one is ignored).
    property int shownSerial: -1
    property bool _following: false

    function follow() {
        _following = true;
        if (LinkImports.asking) {
            shownSerial = LinkImports.serial;
            open();
        } else {
            close();
        }
        _following = false;
    }

    objectName: "linkImportSheet"
    title: LinkImports.alreadyListed ? "" : qsTrId("linkImportTitle")

    Component.onCompleted: follow()
    onClosed: {
        if (!_following)
            LinkImports.decline(shownSerial);
    }

    Connections {
        target: LinkImports
        function onCurrentChanged() {
            sheet.follow();
        }
    }

    Label {
        objectName: "linkImportNote"
        text: LinkImports.alreadyListed ? qsTrId("linkImportAlreadyListed") : qsTrId("linkImportBody")
        color: LinkImports.alreadyListed ? Theme.onSurface : Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font.pixelSize: LinkImports.alreadyListed ? 16 : 14
        lineHeight: 1.3
        Layout.fillWidth: true
        Layout.bottomMargin: 16
    }

    Repeater {
        model: [
            { key: "host", label: qsTrId("linkImportHost"), value: LinkImports.host },
            { key: "port", label: qsTrId("linkImportPort"), value: LinkImports.port },
            { key: "sni", label: qsTrId("linkImportSni"), value: LinkImports.sni },
            { key: "transport", label: qsTrId("linkImportTransport"), value: LinkImports.transport },
            { key: "dns", label: qsTrId("linkImportDns"), value: LinkImports.dns }
        ]

        delegate: RowLayout {
            id: field

            required property var modelData

            objectName: "linkField-" + modelData.key
            spacing: 16
            Layout.fillWidth: true
            Layout.topMargin: 6
            Layout.bottomMargin: 6

            Label {
                text: field.modelData.label
                color: Theme.onSurfaceVariant
                font.pixelSize: 14
                horizontalAlignment: Text.AlignLeft
                Layout.preferredWidth: 120
            }
            // What the link says, as it says it: outside text.
            PlainLabel {
                objectName: "value"
                text: field.modelData.value
                color: Theme.onSurface
                font.pixelSize: 14
                wrapMode: Text.WrapAnywhere
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                // Addresses and names read left to right in every language.
                LayoutMirroring.enabled: false
            }
        }
    }

    Label {
        objectName: "linkImportWaiting"
        visible: LinkImports.waiting > 0
        text: qsTrId("linkImportWaiting", LinkImports.waiting)
        color: Theme.onSurfaceVariant
        font.pixelSize: 13
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        Layout.fillWidth: true
        Layout.topMargin: 12
    }

    // The buttons at the end of the line, anchored as ConfirmDialog's are so that their order
    // follows the reading direction.
    Item {
        implicitHeight: Math.max(cancelButton.implicitHeight, addButton.visible ? addButton.implicitHeight : 0)
        Layout.fillWidth: true
        Layout.topMargin: 24

        FilledButton {
            id: addButton

            objectName: "linkImportAdd"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: !LinkImports.alreadyListed
            text: qsTrId("linkImportAdd")
            onClicked: LinkImports.accept(sheet.shownSerial)
        }
        TextButton {
            id: cancelButton

            objectName: "linkImportCancel"
            anchors.right: addButton.visible ? addButton.left : parent.right
            anchors.rightMargin: addButton.visible ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            text: LinkImports.alreadyListed ? qsTrId("close") : qsTrId("cancel")
            onClicked: LinkImports.decline(sheet.shownSerial)
        }
    }
}
