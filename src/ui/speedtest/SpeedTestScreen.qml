import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes
import Quorvi

// The speed test: a card with the server, the live rate and its graph, the phase with its chips and
// the overall progress, the start/stop and "all servers" buttons; the leaderboard of this visit
// below; the stored history on the second tab. Everything it shows comes from SpeedTestController.
TitledPage {
    id: screen

    property alias controller: controller
    property int tab: 0

    objectName: "speedTestScreen"
    title: qsTrId("speedTest")

    SpeedTestController {
        id: controller
        objectName: "speedTestController"
        onNotice: text => Notices.show(text)
    }

    component Chip: Rectangle {
        id: chip
        property string text
        property int chipState: SpeedTestController.Idle
        implicitHeight: 32
        implicitWidth: chipRow.implicitWidth + 24
        radius: 16
        color: chipState === SpeedTestController.Idle ? "transparent"
                                                       : Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
        border.width: 1
        border.color: chipState === SpeedTestController.Idle ? Theme.outlineVariant : Theme.primary
        RowLayout {
            id: chipRow
            anchors.centerIn: parent
            spacing: 6
            Icon {
                visible: chip.chipState === SpeedTestController.Done
                name: "check"
                size: 16
                color: Theme.primary
            }
            BusyIndicator {
                visible: chip.chipState === SpeedTestController.Active
                running: visible
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                padding: 0
            }
            PlainLabel {
                text: chip.text
                font.pixelSize: 13
                color: chip.chipState === SpeedTestController.Idle ? Theme.onSurfaceVariant : Theme.primary
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SegmentedControl {
            objectName: "speedTestTabs"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            model: [qsTrId("speedTestRun"), qsTrId("speedTestHistory")]
            currentIndex: screen.tab
            onActivated: index => screen.tab = index
        }

        // ---- Run ----
        Flickable {
            objectName: "runTab"
            visible: screen.tab === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: runColumn.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: runColumn
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 12

                Card {
                    Layout.fillWidth: true

                    ColumnLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: 12

                        RowLayout {
                            visible: controller.serverLabel !== ""
                            spacing: 8
                            Icon {
                                name: "dns"
                                size: 18
                                color: Theme.onSurfaceVariant
                            }
                            PlainLabel {
                                objectName: "serverLabel"
                                Layout.fillWidth: true
                                text: controller.serverLabel
                                color: Theme.onSurface
                                font.pixelSize: 15
                                font.bold: true
                                elide: Text.ElideRight
                            }
                            Rectangle {
                                objectName: "positionBadge"
                                visible: controller.badgeText !== ""
                                implicitWidth: badgeLabel.implicitWidth + 16
                                implicitHeight: 24
                                radius: 12
                                color: Theme.secondaryContainer
                                PlainLabel {
                                    id: badgeLabel
                                    anchors.centerIn: parent
                                    text: controller.badgeText
                                    font.pixelSize: 12
                                    font.bold: true
                                    color: Theme.onSecondaryContainer
                                }
                            }
                        }

                        PlainLabel {
                            objectName: "figure"
                            Layout.alignment: Qt.AlignHCenter
                            text: controller.figureText
                            color: Theme.onSurface
                            font.pixelSize: 40
                            font.bold: true
                        }
                        PlainLabel {
                            objectName: "phaseLabel"
                            Layout.alignment: Qt.AlignHCenter
                            text: controller.phaseText
                            color: Theme.onSurfaceVariant
                            font.pixelSize: 14
                        }

                        // The running rate: a line over the filled area under it, newest at the end.
                        Item {
                            id: graph
                            objectName: "rateGraph"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 96

                            readonly property var values: controller.graph
                            readonly property real ceiling: controller.graphMax * 1.1
                            readonly property var points: {
                                const n = values.length;
                                const out = [];
                                if (n < 2)
                                    return out;
                                for (let i = 0; i < n; ++i)
                                    out.push(Qt.point(i * width / (n - 1), height - values[i] / ceiling * height));
                                return out;
                            }

                            Rectangle {
                                anchors.fill: parent
                                radius: 8
                                color: "transparent"
                                border.width: 1
                                border.color: Theme.outlineVariant
                            }
                            Shape {
                                anchors.fill: parent
                                visible: graph.points.length > 1
                                ShapePath {
                                    strokeWidth: 0
                                    strokeColor: "transparent"
                                    fillColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.18)
                                    startX: 0
                                    startY: graph.height
                                    PathPolyline {
                                        path: graph.points.length > 1
                                              ? [Qt.point(0, graph.height)].concat(graph.points).concat([Qt.point(graph.width, graph.height)])
                                              : []
                                    }
                                }
                                ShapePath {
                                    strokeWidth: 2
                                    strokeColor: Theme.primary
                                    fillColor: "transparent"
                                    joinStyle: ShapePath.RoundJoin
                                    PathPolyline {
                                        path: graph.points
                                    }
                                }
                            }
                        }

                        ProgressBar {
                            objectName: "overallProgress"
                            Layout.fillWidth: true
                            from: 0
                            to: 1
                            value: controller.running ? controller.overallProgress : 0
                        }

                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            Chip {
                                text: qsTrId("speedTestLatency")
                                chipState: controller.chipStates[0]
                            }
                            Chip {
                                text: qsTrId("speedTestDownload")
                                chipState: controller.chipStates[1]
                            }
                            Chip {
                                text: qsTrId("speedTestUpload")
                                chipState: controller.chipStates[2]
                            }
                        }

                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            FilledButton {
                                objectName: "startButton"
                                text: controller.running ? qsTrId("speedTestStop") : qsTrId("speedTestStart")
                                iconName: controller.running ? "stop" : "play_arrow"
                                enabled: controller.canStart
                                onClicked: controller.start()
                            }
                            OutlinedButton {
                                objectName: "runAllButton"
                                text: qsTrId("speedTestRunAll")
                                enabled: controller.canRunAll
                                onClicked: controller.startAll()
                            }
                        }

                        Label {
                            objectName: "notConnected"
                            visible: !controller.connected
                            Layout.fillWidth: true
                            text: qsTrId("speedTestNotConnected")
                            color: Theme.error
                            wrapMode: Text.Wrap
                        }
                    }
                }

                SectionHeading {
                    visible: controller.leaderboard.count > 0
                    text: qsTrId("speedTestLeaderboard")
                }
                Repeater {
                    objectName: "leaderboard"
                    model: controller.leaderboard
                    Card {
                        id: leaderRow
                        required property int rank
                        required property string label
                        required property string summary
                        required property bool failed
                        Layout.fillWidth: true
                        RowLayout {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            spacing: 12
                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                implicitWidth: 32
                                implicitHeight: 32
                                radius: 16
                                color: leaderRow.rank === 1 ? Theme.amber : Theme.secondaryContainer
                                PlainLabel {
                                    anchors.centerIn: parent
                                    text: leaderRow.rank
                                    font.bold: true
                                    color: leaderRow.rank === 1 ? "#3E2723" : Theme.onSecondaryContainer
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                PlainLabel {
                                    Layout.fillWidth: true
                                    text: leaderRow.label
                                    font.bold: true
                                    color: Theme.onSurface
                                    elide: Text.ElideRight
                                }
                                PlainLabel {
                                    Layout.fillWidth: true
                                    text: leaderRow.summary
                                    wrapMode: Text.Wrap
                                    font.pixelSize: 13
                                    color: leaderRow.failed ? Theme.error : Theme.onSurfaceVariant
                                }
                            }
                        }
                    }
                }
            }
        }

        // ---- History ----
        Item {
            objectName: "historyTab"
            visible: screen.tab === 1
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                running: controller.historyLoading
                visible: running
            }
            Label {
                objectName: "noHistory"
                visible: !controller.historyLoading && controller.history.count === 0
                anchors.centerIn: parent
                width: parent.width - 48
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTrId("speedTestNoHistory")
                color: Theme.onSurfaceVariant
            }
            ListView {
                id: historyList
                objectName: "historyList"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                visible: !controller.historyLoading && count > 0
                clip: true
                spacing: 10
                model: controller.history
                ScrollBar.vertical: ScrollBar {}
                delegate: Card {
                    id: historyRow
                    required property string label
                    required property string timeText
                    required property string summary
                    width: ListView.view.width
                    ColumnLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: 4
                        RowLayout {
                            Layout.fillWidth: true
                            PlainLabel {
                                Layout.fillWidth: true
                                text: historyRow.label
                                font.bold: true
                                color: Theme.onSurface
                                elide: Text.ElideRight
                            }
                            PlainLabel {
                                text: historyRow.timeText
                                font.pixelSize: 12
                                color: Theme.onSurfaceVariant
                            }
                        }
                        PlainLabel {
                            Layout.fillWidth: true
                            text: historyRow.summary
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            color: Theme.onSurfaceVariant
                        }
                    }
                }
                footer: Item {
                    id: historyFooter
                    signal clearRequested()
                    width: ListView.view.width
                    height: 64
                    TextButton {
                        objectName: "clearHistoryButton"
                        anchors.centerIn: parent
                        text: qsTrId("speedTestClearHistory")
                        destructive: true
                        onClicked: historyFooter.clearRequested()
                    }
                }
                Connections {
                    target: historyList.footerItem
                    ignoreUnknownSignals: true
                    function onClearRequested() {
                        controller.clearHistory();
                    }
                }
            }
        }
    }
}
