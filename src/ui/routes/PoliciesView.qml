pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The second segment of the routes tab: the policy categories and the domains that bypass the VPN,
// each with its verdict, and the dialog that adds or edits such a domain.
Item {
    id: policies

    // The expert rules page is asked for; the routes screen opens it on its stack.
    signal expertRequested()

    objectName: "policiesView"

    // A rule's verdict: through the VPN, direct, or blocked.
    component VerdictChip: Rectangle {
        id: chip
        property string action
        // Through the VPN in the brand's green, as the lead card's stripe.
        readonly property color tone: action === "tunnel" ? Theme.good : action === "block" ? Theme.error : Theme.onSurface
        implicitWidth: chipRow.implicitWidth + 14
        implicitHeight: chipRow.implicitHeight + 6
        radius: height / 2
        color: Qt.rgba(tone.r, tone.g, tone.b, 0.08)
        border.width: 1
        border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.4)
        RowLayout {
            id: chipRow
            anchors.centerIn: parent
            spacing: 4
            Icon {
                name: chip.action === "tunnel" ? "public" : chip.action === "block" ? "block" : "north_east"
                size: 14
                color: chip.tone
                directional: chip.action !== "tunnel" && chip.action !== "block"
            }
            PlainLabel {
                text: chip.action === "tunnel" ? qsTrId("routesVerdictVpn") : chip.action === "block" ? qsTrId("routesVerdictBlock") : qsTrId("routesVerdictDirect")
                color: chip.tone
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
        }
    }

    component RuleCard: Card {
        id: ruleCard
        property string iconName
        property string title
        property string subtitle
        property string action
        default property alias trailing: trailingRow.data
        padding: 12
        RowLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 12
            Icon {
                name: ruleCard.iconName
                size: 22
                color: Theme.onSurfaceVariant
            }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                PlainLabel {
                    text: ruleCard.title
                    color: Theme.onSurface
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                }
                PlainLabel {
                    visible: text !== ""
                    text: ruleCard.subtitle
                    color: Theme.onSurfaceVariant
                    font.pixelSize: 12
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                }
            }
            VerdictChip {
                action: ruleCard.action
            }
            RowLayout {
                id: trailingRow
                spacing: 0
            }
        }
    }

    PoliciesController {
        id: policiesController
        objectName: "policiesController"
        onNotice: text => Notices.show(text)
        onBriefNotice: text => Notices.showBrief(text)
    }
    // Told it is shown on the event loop's next turn, once the view is made.
    Timer {
        interval: 0
        running: true
        onTriggered: policiesController.shown()
    }

    Flickable {
        anchors.fill: parent
        contentHeight: policiesColumn.implicitHeight + 24
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        ColumnLayout {
            id: policiesColumn
            x: 16
            y: 8
            width: parent.width - 32
            spacing: 10

            // What this is about.
            Card {
                padding: 0
                Layout.fillWidth: true
                RowLayout {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 0
                    Rectangle {
                        implicitWidth: 4
                        color: Theme.good
                        radius: 2
                        Layout.fillHeight: true
                    }
                    Label {
                        text: "<b>" + qsTrId("routesPoliciesLead") + "</b> " + qsTrId("routesPoliciesBody")
                        textFormat: Text.StyledText
                        color: Theme.onSurface
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        Layout.margins: 14
                    }
                }
            }

            RowLayout {
                spacing: 8
                Layout.fillWidth: true
                Label {
                    text: qsTrId("routesRules")
                    color: Theme.onSurface
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                }
                TextButton {
                    objectName: "addDirectDomain"
                    text: qsTrId("routesAddRule")
                    onClicked: domainSheet.openFor("")
                }
                OutlinedButton {
                    objectName: "expertButton"
                    text: qsTrId("routesExpert")
                    onClicked: policies.expertRequested()
                }
            }

            Label {
                objectName: "noRulesText"
                visible: !PolicyProvider.active && PolicyProvider.categories.count === 0
                         && SplitTunnelProvider.excludedDomains.length === 0
                text: qsTrId("routesNoRules")
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                Layout.fillWidth: true
                Layout.topMargin: 24
                Layout.bottomMargin: 24
            }

            Repeater {
                model: PolicyProvider.categories
                delegate: RuleCard {
                    id: policyRow
                    required property string code
                    required property string name
                    required property string description
                    required property string effectiveAction
                    required property bool isOn
                    objectName: "policyRow_" + code
                    iconName: policiesController.categoryIcon(code)
                    title: name
                    subtitle: description
                    action: effectiveAction
                    Layout.fillWidth: true
                    Toggle {
                        objectName: "policySwitch"
                        checked: policyRow.isOn
                        onToggled: {
                            const wanted = checked;
                            checked = Qt.binding(() => policyRow.isOn);
                            policiesController.setCategoryEnabled(policyRow.code, wanted);
                        }
                    }
                }
            }

            Repeater {
                model: SplitTunnelProvider.excludedDomains
                delegate: RuleCard {
                    id: domainCard
                    required property string modelData
                    objectName: "directDomain_" + modelData
                    iconName: "public"
                    title: modelData
                    subtitle: qsTrId("routesBypassesVpn")
                    action: "bypass"
                    Layout.fillWidth: true
                    IconButton {
                        iconName: "edit"
                        iconSize: 18
                        toolTip: qsTrId("routesEdit")
                        onClicked: domainSheet.openFor(domainCard.modelData)
                    }
                    IconButton {
                        objectName: "removeDirectDomain"
                        iconName: "delete_outline"
                        iconSize: 18
                        toolTip: qsTrId("routesRemove")
                        onClicked: policiesController.removeDirectDomain(domainCard.modelData)
                    }
                }
            }

            // Legend.
            Flow {
                spacing: 16
                Layout.fillWidth: true
                Layout.topMargin: 8
                Repeater {
                    model: [
                        { icon: "public", text: qsTrId("routesLegendVpn"), tone: Theme.onSurfaceVariant },
                        { icon: "north_east", text: qsTrId("routesVerdictDirect"), tone: Theme.onSurfaceVariant },
                        { icon: "block", text: qsTrId("routesVerdictBlock"), tone: Theme.error }
                    ]
                    delegate: Row {
                        id: legendItem
                        required property var modelData
                        spacing: 4
                        Icon {
                            name: legendItem.modelData.icon
                            size: 16
                            color: legendItem.modelData.tone
                            directional: legendItem.modelData.icon === "north_east"
                        }
                        PlainLabel {
                            text: legendItem.modelData.text
                            color: legendItem.modelData.tone
                            font.pixelSize: 12
                        }
                    }
                }
            }
        }
    }

    // The direct-domain dialog: a new domain, or the one being edited.
    BottomSheet {
        id: domainSheet

        property string editing

        function openFor(domain) {
            editing = domain;
            domainField.text = domain;
            open();
            domainField.forceActiveFocus();
        }
        function save() {
            if (policiesController.saveDirectDomain(domainField.text, editing))
                close();
        }

        objectName: "directDomainSheet"
        title: editing === "" ? qsTrId("routesDirectDomainTitle") : qsTrId("routesEditDomainTitle")

        FormField {
            id: domainField
            objectName: "directDomainField"
            label: qsTrId("routesDomainLabel")
            placeholderText: qsTrId("routesDomainSample")
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            Layout.fillWidth: true
            onAccepted: domainSheet.save()
        }
        Label {
            text: qsTrId("routesDirectDomainHint")
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            font.pixelSize: 13
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
        }
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.topMargin: 12
            Item { Layout.fillWidth: true }
            TextButton {
                text: qsTrId("cancel")
                onClicked: domainSheet.close()
            }
            FilledButton {
                objectName: "directDomainSave"
                text: qsTrId("save")
                onClicked: domainSheet.save()
            }
        }
    }
}
