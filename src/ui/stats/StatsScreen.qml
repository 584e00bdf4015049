pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// Usage statistics: the period, the amount used against the plan's quota, the daily bars and the
// busiest servers; a spinner while loading, the failure with a retry, a pull-down reload. The
// figures and texts come from StatsController.
TitledPage {
    id: screen

    // Its own over the account model, unless one is handed in.
    property StatsController controller: StatsController {
        objectName: "statsController"
    }
    readonly property color warningColor: "#FB8C00"

    objectName: "statsScreen"
    title: qsTrId("statsTitle")

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SegmentedControl {
            objectName: "periodControl"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            model: screen.controller.periodLabels
            currentIndex: screen.controller.periodIndex
            onActivated: index => screen.controller.selectPeriod(index)
        }

        RefreshableList {
            id: body
            objectName: "statsBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            loading: screen.controller.status === StatsController.Loading
            model: screen.controller.status === StatsController.Loading ? 0 : 1
            onRefreshRequested: screen.controller.reload()
            ScrollBar.vertical: ScrollBar {}

            delegate: ColumnLayout {
                width: ListView.view.width
                spacing: 12

                // ---- failure ----
                Card {
                    objectName: "loadFailedCard"
                    visible: screen.controller.status === StatsController.Failed
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    ColumnLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: 8
                        RowLayout {
                            spacing: 10
                            Icon {
                                name: "cloud_off"
                                color: Theme.error
                            }
                            Label {
                                Layout.fillWidth: true
                                text: qsTrId("statsLoadFailed")
                                color: Theme.error
                                wrapMode: Text.Wrap
                            }
                        }
                        OutlinedButton {
                            objectName: "retryButton"
                            text: qsTrId("statsRetry")
                            onClicked: screen.controller.reload()
                        }
                    }
                }

                // ---- quota ----
                Card {
                    objectName: "quotaCard"
                    visible: screen.controller.status === StatsController.Loaded
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    ColumnLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: 8
                        RowLayout {
                            spacing: 8
                            Icon {
                                name: "data_usage"
                                color: Theme.primary
                            }
                            Label {
                                Layout.fillWidth: true
                                text: qsTrId("statsUsageTitle")
                                font.bold: true
                                color: Theme.onSurface
                                elide: Text.ElideRight
                            }
                            Rectangle {
                                objectName: "unlimitedChip"
                                visible: screen.controller.unlimited
                                implicitWidth: unlimitedLabel.implicitWidth + 16
                                implicitHeight: 22
                                radius: 11
                                color: Theme.primaryContainer
                                Label {
                                    id: unlimitedLabel
                                    anchors.centerIn: parent
                                    text: qsTrId("statsUnlimited")
                                    font.pixelSize: 11
                                    font.bold: true
                                    color: Theme.onPrimaryContainer
                                }
                            }
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            PlainLabel {
                                objectName: "totalText"
                                text: screen.controller.totalText
                                font.pixelSize: 30
                                font.bold: true
                                color: Theme.onSurface
                            }
                            PlainLabel {
                                objectName: "quotaLine"
                                text: screen.controller.quotaLine
                                height: parent.children[0].height
                                verticalAlignment: Text.AlignBottom
                                bottomPadding: 6
                                color: Theme.onSurfaceVariant
                            }
                        }
                        ProgressBar {
                            objectName: "quotaBar"
                            visible: !screen.controller.unlimited
                            Layout.fillWidth: true
                            value: screen.controller.fraction
                            Material.accent: screen.controller.warning ? screen.warningColor : Theme.primary
                        }
                        PlainLabel {
                            objectName: "remainingText"
                            visible: !screen.controller.unlimited
                            text: screen.controller.remainingText
                            color: screen.controller.warning ? screen.warningColor : Theme.onSurfaceVariant
                            font.bold: screen.controller.warning
                        }
                        RowLayout {
                            visible: screen.controller.planText !== ""
                            spacing: 6
                            Icon {
                                name: "workspace_premium"
                                size: 16
                                color: Theme.onSurfaceVariant
                            }
                            PlainLabel {
                                text: screen.controller.planText
                                font.pixelSize: 12
                                font.bold: true
                                color: Theme.onSurfaceVariant
                            }
                        }
                    }
                }

                // ---- daily traffic ----
                Card {
                    objectName: "dailyCard"
                    visible: screen.controller.status === StatsController.Loaded
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    ColumnLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: 10
                        Label {
                            text: qsTrId("statsSparklineTitle")
                            font.bold: true
                            color: Theme.onSurface
                        }
                        Label {
                            visible: !screen.controller.hasPoints
                            Layout.fillWidth: true
                            text: qsTrId("statsNoData")
                            wrapMode: Text.Wrap
                            color: Theme.onSurfaceVariant
                        }
                        // One bar per point: a slot of width W/n, the bar from 10 % to 90 % of it,
                        // as high as its share of the largest value (at least 1 px).
                        Item {
                            id: chart
                            objectName: "dailyChart"
                            visible: screen.controller.hasPoints
                            Layout.fillWidth: true
                            Layout.preferredHeight: 80
                            readonly property var values: screen.controller.bars
                            readonly property real slot: values.length > 0 ? width / values.length : 0
                            Repeater {
                                model: chart.values.length
                                Rectangle {
                                    required property int index
                                    readonly property real value: chart.values[index]
                                    visible: value > 0
                                    x: index * chart.slot + chart.slot * 0.1
                                    width: chart.slot * 0.8
                                    height: Math.max(1, value * chart.height)
                                    y: chart.height - height
                                    radius: Math.min(2, width / 2)
                                    color: Theme.primary
                                }
                            }
                        }
                        // The days under the first, middle and last bars.
                        Item {
                            objectName: "chartAxis"
                            visible: chart.visible
                            Layout.fillWidth: true
                            implicitHeight: 16
                            Repeater {
                                model: screen.controller.barLabels
                                Label {
                                    required property var modelData
                                    objectName: "chartLabel"
                                    text: modelData.text
                                    color: Theme.onSurfaceVariant
                                    font.pixelSize: 11
                                    x: Math.max(0, Math.min(parent.width - width,
                                                            (modelData.index + 0.5) * chart.slot - width / 2))
                                }
                            }
                        }
                    }
                }

                // ---- by server ----
                Card {
                    objectName: "nodesCard"
                    visible: screen.controller.status === StatsController.Loaded
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Layout.bottomMargin: 16
                    ColumnLayout {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: 10
                        RowLayout {
                            spacing: 8
                            Icon {
                                name: "dns"
                                color: Theme.primary
                            }
                            Label {
                                text: qsTrId("statsByNodeTitle")
                                font.bold: true
                                color: Theme.onSurface
                            }
                        }
                        Label {
                            visible: screen.controller.nodes.count === 0
                            Layout.fillWidth: true
                            text: qsTrId("statsNoData")
                            wrapMode: Text.Wrap
                            color: Theme.onSurfaceVariant
                        }
                        Repeater {
                            objectName: "nodeRows"
                            model: screen.controller.nodes
                            ColumnLayout {
                                id: nodeRow
                                required property string title
                                required property string totalText
                                required property real fraction
                                Layout.fillWidth: true
                                spacing: 4
                                RowLayout {
                                    Layout.fillWidth: true
                                    PlainLabel {
                                        Layout.fillWidth: true
                                        text: nodeRow.title
                                        color: Theme.onSurface
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                    }
                                    PlainLabel {
                                        text: nodeRow.totalText
                                        color: Theme.onSurfaceVariant
                                    }
                                }
                                Rectangle {
                                    Layout.fillWidth: true
                                    implicitHeight: 4
                                    radius: 2
                                    color: Theme.outlineVariant
                                    Rectangle {
                                        width: parent.width * nodeRow.fraction
                                        height: parent.height
                                        radius: 2
                                        color: Theme.primary
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
