pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The engine's traffic policy in full: the categories with their switches and overrides, and the
// user's personal domain rules. While it is open the policy is read every five seconds.
TitledPage {
    id: screen

    property int tab: 0

    function chipColors(action) {
        switch (action) {
        case "block":
            return [Theme.errorContainer, Theme.onErrorContainer];
        case "bypass":
            return [Theme.secondaryContainer, Theme.onSecondaryContainer];
        case "tunnel":
            return [Theme.primaryContainer, Theme.onPrimaryContainer];
        }
        return [Theme.outlineVariant, Theme.onSurfaceVariant];
    }
    function inactiveText(reason) {
        if (reason === "not_started")
            return qsTrId("policyInactiveNotStarted");
        if (reason === "no_url")
            return qsTrId("policyInactiveNoUrl");
        return qsTrId("policyInactive");
    }

    objectName: "routingRulesScreen"
    title: qsTrId("policyTitle")
    // A personal rule's domain typed but not yet added.
    hasWork: domainField.text.length > 0

    actions: IconButton {
        objectName: "policyRefresh"
        iconName: "refresh"
        toolTip: qsTrId("policyRefresh")
        onClicked: controller.refresh(true)
    }

    RoutingRulesController {
        id: controller
        objectName: "routingRulesController"
        onNotice: text => Notices.show(text)
        onRuleAdded: domainField.text = ""
    }

    component ActionChip: Rectangle {
        id: chip
        property string action
        readonly property var colors: screen.chipColors(action)
        implicitWidth: chipLabel.implicitWidth + 12
        implicitHeight: chipLabel.implicitHeight + 4
        radius: 6
        color: colors[0]
        PlainLabel {
            id: chipLabel
            anchors.centerIn: parent
            text: chip.action
            color: chip.colors[1]
            font.pixelSize: 11
            font.weight: Font.DemiBold
        }
    }

    component Banner: Rectangle {
        id: banner
        property string text
        property color tone: Theme.onSurfaceVariant
        property string iconName: "info"
        implicitHeight: bannerRow.implicitHeight + 20
        radius: 12
        color: Qt.rgba(tone.r, tone.g, tone.b, 0.1)
        RowLayout {
            id: bannerRow
            anchors.fill: parent
            anchors.margins: 10
            spacing: 10
            Icon {
                name: banner.iconName
                size: 20
                color: banner.tone
            }
            PlainLabel {
                text: banner.text
                color: Theme.onSurface
                wrapMode: Text.Wrap
                font.pixelSize: 13
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10

        SegmentedControl {
            objectName: "policyTabs"
            model: [qsTrId("policyTabCategories"), qsTrId("policyTabPersonal")]
            currentIndex: screen.tab
            Accessible.name: qsTrId("policyTitle")
            onActivated: index => screen.tab = index
            Layout.fillWidth: true
        }

        // The counter.
        RowLayout {
            spacing: 8
            Icon {
                name: "shield"
                color: Theme.primary
                size: 22
            }
            PlainLabel {
                objectName: "ruleTotal"
                text: controller.ruleTotal
                color: Theme.onSurface
                font.pixelSize: 22
                font.weight: Font.Bold
            }
            Label {
                text: qsTrId("policyRulesActive")
                color: Theme.onSurfaceVariant
                font.pixelSize: 14
            }
        }

        Banner {
            objectName: "inactiveBanner"
            visible: !PolicyProvider.active
            text: screen.inactiveText(PolicyProvider.reason)
            Layout.fillWidth: true
        }
        Banner {
            objectName: "errorBanner"
            visible: PolicyProvider.errorKind !== PolicyProvider.None
            text: PolicyProvider.errorDetails
            tone: Theme.error
            iconName: "error_outline"
            Layout.fillWidth: true
        }
        Banner {
            objectName: "pendingBanner"
            visible: PolicyProvider.pendingChanges > 0
            text: qsTrId("policyPendingBanner")
            tone: Theme.amber
            iconName: "cloud_off"
            Layout.fillWidth: true
        }

        // Categories.
        RefreshableList {
            id: categoryList
            objectName: "categoryList"
            visible: screen.tab === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: PolicyProvider.categories
            loading: PolicyProvider.loading && count === 0
            emptyText: qsTrId("policyNoCategories")
            onRefreshRequested: controller.refresh(true)

            delegate: ListRow {
                id: categoryRow
                required property string code
                required property string name
                required property string description
                required property string defaultAction
                required property bool isOn
                required property bool hasOverride
                required property int ruleCount
                required property int index

                objectName: "category_" + code
                width: categoryList.width
                leftPadding: 4
                rightPadding: 4
                topPadding: 10
                bottomPadding: 10
                onClicked: controller.setCategoryEnabled(code, !isOn)

                contentItem: RowLayout {
                    spacing: 12
                    ColumnLayout {
                        spacing: 3
                        Layout.fillWidth: true
                        RowLayout {
                            spacing: 8
                            PlainLabel {
                                text: categoryRow.name
                                font.pixelSize: 15
                                font.weight: Font.Bold
                                color: Theme.onSurface
                                elide: Text.ElideRight
                                Layout.maximumWidth: categoryRow.width * 0.6
                            }
                            ActionChip {
                                action: categoryRow.defaultAction
                            }
                        }
                        PlainLabel {
                            visible: text !== ""
                            text: categoryRow.description
                            color: Theme.onSurfaceVariant
                            font.pixelSize: 13
                            wrapMode: Text.Wrap
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                        }
                        PlainLabel {
                            text: qsTrId("policyRuleCount", categoryRow.ruleCount)
                            color: Theme.onSurfaceVariant
                            font.pixelSize: 12
                        }
                        TextButton {
                            objectName: "clearOverride"
                            visible: categoryRow.hasOverride
                            text: qsTrId("policyClearOverride")
                            font.pixelSize: 12
                            onClicked: controller.clearOverride(categoryRow.code)
                        }
                    }
                    Toggle {
                        objectName: "categorySwitch"
                        checked: categoryRow.isOn
                        onToggled: {
                            const wanted = checked;
                            checked = Qt.binding(() => categoryRow.isOn);
                            controller.setCategoryEnabled(categoryRow.code, wanted);
                        }
                    }
                }
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: Theme.outlineVariant
                    visible: categoryRow.index < categoryList.count - 1
                }
            }
        }

        // Personal rules.
        ColumnLayout {
            visible: screen.tab === 1
            spacing: 8
            Layout.fillWidth: true
            Layout.fillHeight: true

            RowLayout {
                spacing: 8
                Layout.fillWidth: true
                FormField {
                    id: domainField
                    objectName: "personalDomainField"
                    label: qsTrId("routesDomainLabel")
                    placeholderText: qsTrId("routesDomainSample")
                    inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    Layout.fillWidth: true
                    onAccepted: controller.addRule(text, actionBox.currentText)
                }
                DropDown {
                    id: actionBox
                    objectName: "personalActionBox"
                    model: ["bypass", "tunnel", "block"]
                    Layout.preferredWidth: 120
                    Layout.alignment: Qt.AlignTop
                }
                IconButton {
                    objectName: "personalAdd"
                    iconName: "add"
                    iconColor: Theme.primary
                    toolTip: qsTrId("policyAdd")
                    Layout.alignment: Qt.AlignTop
                    onClicked: controller.addRule(domainField.text, actionBox.currentText)
                }
            }

            ListView {
                id: personalList
                objectName: "personalList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: PolicyProvider.personalRules
                ScrollIndicator.vertical: ScrollIndicator {}

                delegate: ListRow {
                    id: personalRow
                    required property string domain
                    required property string ruleAction
                    required property int index
                    objectName: "personal_" + domain
                    width: personalList.width
                    leftPadding: 4
                    rightPadding: 0
                    contentItem: RowLayout {
                        spacing: 10
                        PlainLabel {
                            text: personalRow.domain
                            color: Theme.onSurface
                            font.pixelSize: 15
                            elide: Text.ElideRight
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                        }
                        ActionChip {
                            action: personalRow.ruleAction
                        }
                        IconButton {
                            objectName: "personalRemove"
                            iconName: "delete_outline"
                            iconSize: 20
                            toolTip: qsTrId("routesRemove")
                            onClicked: controller.removeRule(personalRow.domain)
                        }
                    }
                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 1
                        color: Theme.outlineVariant
                        visible: personalRow.index < personalList.count - 1
                    }
                }

                Label {
                    objectName: "noPersonalRules"
                    anchors.centerIn: parent
                    width: parent.width - 32
                    visible: personalList.count === 0
                    text: qsTrId("policyNoPersonal")
                    color: Theme.onSurfaceVariant
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
