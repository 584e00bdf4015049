import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The routes tab: where traffic goes. Three segments - the exit location, the traffic rules and
// the tunnel's DNS and IPv6 - of which only the chosen one exists. On a wide window the segments
// sit under the title, on a narrow one at the bottom, within reach of the thumb.
Page {
    id: screen

    property bool wide: false
    property int segment: 0

    objectName: "routesScreen"

    background: Rectangle {
        color: Theme.windowBackground
    }

    header: ToolBar {
        Material.elevation: 0
        leftPadding: 16
        rightPadding: 16
        background: Rectangle {
            implicitHeight: 56
            color: Theme.windowBackground
        }
        Label {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("routesTitle")
            color: Theme.onSurface
            font.pixelSize: 22
            font.weight: Font.Bold
        }
    }

    component Segments: SegmentedControl {
        objectName: "routesSegments"
        model: [qsTrId("routesSegmentLocations"), qsTrId("routesSegmentPolicies"), qsTrId("routesSegmentNetwork")]
        Accessible.name: qsTrId("routesTitle")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Segments {
            visible: screen.wide
            currentIndex: screen.segment
            onActivated: index => screen.segment = index
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
        }
        Loader {
            id: content
            objectName: "routesContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: screen.segment === 0 ? locationsView : screen.segment === 1 ? policiesView : networkView
        }
        Segments {
            visible: !screen.wide
            currentIndex: screen.segment
            onActivated: index => screen.segment = index
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
        }
    }

    Connections {
        target: content.item as PoliciesView
        function onExpertRequested() {
            screen.StackView.view.push(Qt.resolvedUrl("RoutingRulesScreen.qml"));
        }
    }

    Component {
        id: locationsView
        LocationsView {}
    }

    Component {
        id: networkView
        Flickable {
            objectName: "networkView"
            contentHeight: networkColumn.implicitHeight + 32
            clip: true
            ColumnLayout {
                id: networkColumn
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 12
                Label {
                    text: qsTrId("routesNetworkIntro")
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                }
                NetworkSettingsSection {
                    Layout.fillWidth: true
                }
            }
        }
    }

    Component {
        id: policiesView
        PoliciesView {}
    }
}
