import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The top of the locations list: the "Auto" card, the hint for the plan, the ping button and, in
// place of the countries, the loading, failed and empty states, and the note that the search
// matches nothing. The list creates it; the page
// hands it its controller once it exists, so until then it shows nothing of the catalogue.
ColumnLayout {
    id: header

    property LocationsController controller

    readonly property int catalogueState: controller?.catalogueState ?? LocationsController.Ready

    width: ListView.view ? ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin : implicitWidth
    spacing: 10

    Item { implicitHeight: 4 }

    // Auto
    SelectableCard {
        objectName: "autoCard"
        lit: header.controller?.autoSelected ?? false
        Layout.fillWidth: true
        implicitHeight: autoRow.implicitHeight + 28

        RowLayout {
            id: autoRow
            anchors.fill: parent
            anchors.margins: 14
            spacing: 12
            Icon {
                name: "public"
                color: Theme.good
                size: 26
            }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Label {
                    text: qsTrId("routesAuto") + " <font color=\"" + Theme.good + "\">" + qsTrId("routesAutoRecommended") + "</font>"
                    textFormat: Text.StyledText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                }
                Label {
                    text: qsTrId("routesAutoSubtitle")
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 13
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                }
            }
            Icon {
                visible: header.controller?.autoSelected ?? false
                name: "check_circle"
                color: Theme.good
                size: 22
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: header.controller?.chooseAuto()
        }
    }

    Label {
        objectName: "locationsHint"
        text: header.controller?.paid ? qsTrId("routesHintPaid") : qsTrId("routesHintFree")
        color: Theme.onSurfaceVariant
        font.pixelSize: 13
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
    }

    OutlinedButton {
        objectName: "pingButton"
        readonly property bool pinging: header.controller?.pinging ?? false
        text: pinging ? qsTrId("routesPinging") : qsTrId("routesRefreshPings")
        icon.source: ""
        // The spinner says the pings are running.
        busy: pinging
        enabled: !pinging
        onClicked: header.controller?.refreshPings()
        Layout.alignment: Qt.AlignLeft
    }

    // Loading, failed, empty.
    BusyIndicator {
        visible: header.catalogueState === LocationsController.Loading
        running: visible
        Layout.alignment: Qt.AlignHCenter
    }
    ColumnLayout {
        visible: header.catalogueState === LocationsController.Failed
        spacing: 8
        Layout.alignment: Qt.AlignHCenter
        Label {
            objectName: "locationsError"
            text: qsTrId("routesLoadFailed")
            color: Theme.error
            horizontalAlignment: Text.AlignHCenter
            Layout.alignment: Qt.AlignHCenter
        }
        FilledButton {
            objectName: "locationsRetry"
            text: qsTrId("routesRetry")
            tonal: true
            onClicked: header.controller?.reload()
            Layout.alignment: Qt.AlignHCenter
        }
    }
    PlainLabel {
        objectName: "locationsNoMatches"
        visible: header.controller?.noMatches ?? false
        text: qsTrId("routesSearchNoMatches").arg(header.controller?.searchText ?? "")
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        Layout.fillWidth: true
        Layout.topMargin: 12
    }
    Label {
        objectName: "locationsEmpty"
        visible: header.catalogueState === LocationsController.Empty
        text: qsTrId("routesEmpty")
        color: Theme.onSurfaceVariant
        Layout.alignment: Qt.AlignHCenter
    }
    Item { implicitHeight: 2 }
}
