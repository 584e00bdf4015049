pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvi

// The first segment of the routes tab: where the tunnel exits. "Auto" first, then the countries of
// the catalogue, best first, each with its quality dot, node count and fastest ping; on a paid plan
// a country expands to its servers. The search field above narrows the countries. Pull down to fetch
// the catalogue again.
//
// The list's header is declared in LocationsList: Qt 6.4 refuses to create a bound component as a
// list's header, and the rows here use this page's ids, which needs the components bound.
Item {
    id: view

    function scoreColor(score) {
        return score >= 70 ? Theme.good : score >= 50 ? Theme.warning : Theme.bad;
    }
    // The tone comes from the rule every screen shares; the colours are the theme's.
    function pingColor(ms) {
        switch (Theme.pingTone(ms)) {
        case Theme.Good:
            return Theme.good;
        case Theme.Warning:
            return Theme.warning;
        case Theme.Bad:
            return Theme.bad;
        }
        return Theme.onSurfaceVariant;
    }

    objectName: "locationsView"

    LocationsController {
        id: controller
        objectName: "locationsController"
        onNotice: text => Notices.show(text)
        onBriefNotice: text => Notices.showBrief(text)
    }

    // The quality dot; its colour, from the score, is set where it is used.
    component ScoreDot: Rectangle {
        implicitWidth: 8
        implicitHeight: 8
        radius: 4
    }

    // The ping in a chip of the colour `tone`, set where it is used from the ping.
    component PingChip: Rectangle {
        id: chip
        property int ms: -1
        property color tone
        implicitWidth: chipText.implicitWidth + 12
        implicitHeight: chipText.implicitHeight + 4
        radius: height / 2
        color: Qt.rgba(tone.r, tone.g, tone.b, 0.14)
        PlainLabel {
            id: chipText
            anchors.centerIn: parent
            text: chip.ms < 0 ? qsTrId("routesPingNa") : qsTrId("routesPingMs").arg(chip.ms)
            color: chip.tone
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
    }

    // Narrows the countries by a country's name or code, a city or a server; the controller
    // filters, the list shows what it keeps.
    FormField {
        id: search
        objectName: "locationsSearch"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        visible: controller.catalogueState === LocationsController.Ready
        label: qsTrId("routesSearchLabel")
        reserveErrorSpace: false
        inputMethodHints: Qt.ImhNoPredictiveText
        onTextChanged: controller.searchText = text
        trailing: IconButton {
            objectName: "locationsSearchClear"
            visible: search.text !== ""
            iconName: "close"
            toolTip: qsTrId("routesSearchClear")
            onClicked: search.clear()
        }
    }

    LocationsList {
        id: list

        objectName: "locationsList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.top: search.visible ? search.bottom : parent.top
        anchors.topMargin: search.visible ? 4 : 0
        spacing: 8
        leftMargin: 16
        rightMargin: 16
        bottomMargin: 16
        locationsController: controller
        model: controller.catalogueState === LocationsController.Ready ? controller.shownCountries : null
        loading: controller.refreshing
        onRefreshRequested: controller.reload()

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
            required property var shownServers
            required property bool highlighted

            objectName: "country_" + code
            lit: highlighted
            width: list.width - list.leftMargin - list.rightMargin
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
                        onClicked: controller.chooseCountry(countryCard.code)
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
                                PlainLabel {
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
                                PlainLabel {
                                    text: countryCard.code
                                    font.pixelSize: 11
                                    color: Theme.onSurfaceVariant
                                }
                                Item { Layout.fillWidth: true }
                            }
                            RowLayout {
                                spacing: 6
                                ScoreDot { color: view.scoreColor(countryCard.bestScore) }
                                PlainLabel {
                                    text: qsTrId("routesNodes", countryCard.nodeCount)
                                    font.pixelSize: 12
                                    color: Theme.onSurfaceVariant
                                }
                                PingChip {
                                    objectName: "countryPing"
                                    visible: countryCard.bestPing >= 0
                                    ms: countryCard.bestPing
                                    tone: view.pingColor(countryCard.bestPing)
                                }
                            }
                        }
                        Icon {
                            visible: countryCard.selected
                            name: "check_circle"
                            color: Theme.good
                            size: 22
                        }
                        IconButton {
                            objectName: "expandButton"
                            visible: countryCard.expandable
                            iconName: countryCard.expanded ? "expand_less" : "expand_more"
                            toolTip: countryCard.name
                            onClicked: controller.toggleExpanded(countryCard.code)
                        }
                        Item {
                            visible: !countryCard.expandable
                            implicitWidth: 8
                        }
                    }
                }

                Repeater {
                    model: countryCard.shownServers

                    // A row is a plain button with a state layer: with Material's ItemDelegate,
                    // expanding a country of 393 servers took over half a second and 850 MB
                    // under the software scene graph (with this row: 0.12 s and 20 MB).
                    delegate: T.ItemDelegate {
                        id: serverRow
                        required property var modelData
                        objectName: "server_" + modelData.id
                        Layout.fillWidth: true
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        leftPadding: 8
                        rightPadding: 8
                        topPadding: 6
                        bottomPadding: 6
                        hoverEnabled: true
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.description: modelData.place
                        onClicked: controller.chooseServer(countryCard.code, modelData.id)

                        background: Rectangle {
                            radius: 8
                            color: Theme.onSurface
                            opacity: serverRow.down ? 0.12 : serverRow.hovered || serverRow.visualFocus ? 0.06 : 0
                        }

                        contentItem: RowLayout {
                            spacing: 10
                            ScoreDot { color: view.scoreColor(serverRow.modelData.score) }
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
                                tone: view.pingColor(serverRow.modelData.ping)
                            }
                            Icon {
                                visible: serverRow.modelData.selected
                                name: "check"
                                color: Theme.good
                                size: 18
                            }
                        }
                    }
                }
            }
        }
    }
}
