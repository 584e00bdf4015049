import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The first segment of the routes tab: where the tunnel exits. "Auto" first, then the countries of
// the catalogue, best first, each with its quality dot, node count and fastest ping; on a paid plan
// a country expands to its servers. Pull down to fetch the catalogue again.
//
// The lines marked `qmllint disable unqualified` use this page's ids inside a component. qmllint
// resolves those ids only under `pragma ComponentBehavior: Bound`, and Qt 6.4 refuses to create a
// bound component as the list's header, which this page has.
Item {
    id: view

    readonly property color good: "#00E676"
    readonly property color warn: "#FFC107"
    readonly property color bad: "#FF5252"

    function scoreColor(score) {
        return score >= 70 ? good : score >= 50 ? warn : bad;
    }
    function pingColor(ms) {
        return ms < 0 ? Theme.onSurfaceVariant : ms < 80 ? good : ms < 160 ? warn : bad;
    }

    objectName: "locationsView"

    LocationsController {
        id: controller
        objectName: "locationsController"
        onNotice: text => Notices.show(text)
    }

    component ScoreDot: Rectangle {
        property int score
        implicitWidth: 8
        implicitHeight: 8
        radius: 4
        color: view.scoreColor(score) // qmllint disable unqualified
    }

    component PingChip: Rectangle {
        id: chip
        property int ms: -1
        readonly property color tone: view.pingColor(ms) // qmllint disable unqualified
        implicitWidth: chipText.implicitWidth + 12
        implicitHeight: chipText.implicitHeight + 4
        radius: height / 2
        color: Qt.rgba(tone.r, tone.g, tone.b, 0.14)
        Label {
            id: chipText
            anchors.centerIn: parent
            text: chip.ms < 0 ? qsTrId("routesPingNa") : qsTrId("routesPingMs").arg(chip.ms)
            color: chip.tone
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
    }

    component SelectableCard: Rectangle {
        property bool lit: false
        radius: 14
        color: lit ? Qt.tint(Theme.card, Qt.rgba(0, 0.9, 0.46, 0.08)) : Theme.card
        border.width: lit ? 1.5 : 1
        border.color: lit ? view.good : Theme.outlineVariant // qmllint disable unqualified
    }

    RefreshableList {
        id: list

        objectName: "locationsList"
        anchors.fill: parent
        spacing: 8
        leftMargin: 16
        rightMargin: 16
        bottomMargin: 16
        model: controller.catalogueState === LocationsController.Ready ? controller.countries : null
        loading: controller.refreshing
        onRefreshRequested: controller.reload()

        header: ColumnLayout {
            width: list.width - list.leftMargin - list.rightMargin // qmllint disable unqualified
            spacing: 10

            Item { implicitHeight: 4 }

            // Auto
            SelectableCard {
                objectName: "autoCard"
                lit: controller.autoSelected // qmllint disable unqualified
                Layout.fillWidth: true
                implicitHeight: autoRow.implicitHeight + 28

                RowLayout {
                    id: autoRow
                    anchors.fill: parent
                    anchors.margins: 14
                    spacing: 12
                    Icon {
                        name: "public"
                        color: view.good // qmllint disable unqualified
                        size: 26
                    }
                    ColumnLayout {
                        spacing: 2
                        Layout.fillWidth: true
                        Label {
                            text: qsTrId("routesAuto") + " <font color=\"" + view.good + "\">" + qsTrId("routesAutoRecommended") + "</font>" // qmllint disable unqualified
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
                        visible: controller.autoSelected // qmllint disable unqualified
                        name: "check_circle"
                        color: view.good // qmllint disable unqualified
                        size: 22
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: controller.chooseAuto() // qmllint disable unqualified
                }
            }

            Label {
                objectName: "locationsHint"
                text: controller.paid ? qsTrId("routesHintPaid") : qsTrId("routesHintFree") // qmllint disable unqualified
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
            }

            OutlinedButton {
                objectName: "pingButton"
                text: controller.pinging ? qsTrId("routesPinging") : qsTrId("routesRefreshPings") // qmllint disable unqualified
                icon.source: ""
                enabled: !controller.pinging // qmllint disable unqualified
                onClicked: controller.refreshPings() // qmllint disable unqualified
                Layout.alignment: Qt.AlignLeft
            }

            // Loading, failed, empty.
            BusyIndicator {
                visible: controller.catalogueState === LocationsController.Loading // qmllint disable unqualified
                running: visible
                Layout.alignment: Qt.AlignHCenter
            }
            ColumnLayout {
                visible: controller.catalogueState === LocationsController.Failed // qmllint disable unqualified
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
                    onClicked: controller.reload() // qmllint disable unqualified
                    Layout.alignment: Qt.AlignHCenter
                }
            }
            Label {
                objectName: "locationsEmpty"
                visible: controller.catalogueState === LocationsController.Empty // qmllint disable unqualified
                text: qsTrId("routesEmpty")
                color: Theme.onSurfaceVariant
                Layout.alignment: Qt.AlignHCenter
            }
            Item { implicitHeight: 2 }
        }

        delegate: SelectableCard {
            id: countryCard

            required property string code
            required property string name
            required property int nodeCount
            required property int bestScore
            required property int bestPing
            required property bool selected
            required property bool expandable
            required property bool expanded
            required property var servers
            required property bool highlighted

            objectName: "country_" + code
            lit: highlighted
            width: list.width - list.leftMargin - list.rightMargin // qmllint disable unqualified
            implicitHeight: cardColumn.implicitHeight + 20

            ColumnLayout {
                id: cardColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 10
                anchors.leftMargin: 14
                anchors.rightMargin: 6
                spacing: 4

                Item {
                    Layout.fillWidth: true
                    implicitHeight: headerRow.implicitHeight

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: controller.chooseCountry(countryCard.code) // qmllint disable unqualified
                    }

                    RowLayout {
                        id: headerRow
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: 12

                        CountryFlag {
                            code: countryCard.code
                            implicitWidth: 26
                            implicitHeight: 18
                        }
                        ColumnLayout {
                            spacing: 3
                            Layout.fillWidth: true
                            RowLayout {
                                spacing: 6
                                Layout.fillWidth: true
                                Label {
                                    text: countryCard.name
                                    font.pixelSize: 15
                                    font.weight: Font.Bold
                                    color: Theme.onSurface
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    horizontalAlignment: Text.AlignLeft
                                    Layout.preferredWidth: implicitWidth
                                    Layout.minimumWidth: 0
                                    Layout.maximumWidth: Math.max(0, countryCard.width - 170)
                                }
                                Label {
                                    text: countryCard.code
                                    font.pixelSize: 11
                                    color: Theme.onSurfaceVariant
                                }
                                Item { Layout.fillWidth: true }
                            }
                            RowLayout {
                                spacing: 6
                                ScoreDot { score: countryCard.bestScore }
                                Label {
                                    text: qsTrId("routesNodes", countryCard.nodeCount)
                                    font.pixelSize: 12
                                    color: Theme.onSurfaceVariant
                                }
                                PingChip {
                                    objectName: "countryPing"
                                    visible: countryCard.bestPing >= 0
                                    ms: countryCard.bestPing
                                }
                            }
                        }
                        Icon {
                            visible: countryCard.selected
                            name: "check_circle"
                            color: view.good // qmllint disable unqualified
                            size: 22
                        }
                        IconButton {
                            objectName: "expandButton"
                            visible: countryCard.expandable
                            iconName: countryCard.expanded ? "expand_less" : "expand_more"
                            toolTip: countryCard.name
                            onClicked: controller.toggleExpanded(countryCard.code) // qmllint disable unqualified
                        }
                        Item {
                            visible: !countryCard.expandable
                            implicitWidth: 8
                        }
                    }
                }

                Repeater {
                    model: countryCard.expandable && countryCard.expanded ? countryCard.servers : []

                    delegate: ItemDelegate {
                        id: serverRow
                        required property var modelData
                        objectName: "server_" + modelData.id
                        Layout.fillWidth: true
                        leftPadding: 8
                        rightPadding: 8
                        topPadding: 6
                        bottomPadding: 6
                        onClicked: controller.chooseServer(countryCard.code, modelData.id) // qmllint disable unqualified

                        contentItem: RowLayout {
                            spacing: 10
                            ScoreDot { score: serverRow.modelData.score }
                            ColumnLayout {
                                spacing: 1
                                Layout.fillWidth: true
                                PlainLabel {
                                    text: serverRow.modelData.label
                                    font.pixelSize: 14
                                    color: Theme.onSurface
                                    elide: Text.ElideRight
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignLeft
                                }
                                PlainLabel {
                                    text: serverRow.modelData.place
                                    font.pixelSize: 12
                                    color: Theme.onSurfaceVariant
                                    elide: Text.ElideRight
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignLeft
                                }
                            }
                            PingChip {
                                objectName: "serverPing"
                                visible: serverRow.modelData.hasPing
                                ms: serverRow.modelData.ping
                            }
                            Icon {
                                visible: serverRow.modelData.selected
                                name: "check"
                                color: view.good // qmllint disable unqualified
                                size: 18
                            }
                        }
                    }
                }
            }
        }
    }
}
