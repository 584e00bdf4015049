pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The plan and its state, a promo code, the recent payments, and the way to the web billing pages
// (buying, renewing and cancelling happen on the web). Pull down to reload.
TitledPage {
    id: screen

    // The promo field's text, kept here: the field is made by the list's delegate.
    property string promoText

    objectName: "subscriptionScreen"
    title: qsTrId("subscription")
    // A promo code typed but not yet applied, or being applied.
    hasWork: promoText.length > 0 || controller.promoBusy

    readonly property color accentColor: controller.accent === SubscriptionController.Error ? Theme.error
        : controller.accent === SubscriptionController.Warning ? Theme.amber : Theme.primary

    SubscriptionController {
        id: controller

        objectName: "subscriptionController"
        onNotice: text => Notices.show(text)
    }

    component InfoRow: RowLayout {
        id: infoRow

        property string iconName
        property string label
        property string value
        property bool highlight: false

        spacing: 8
        Layout.fillWidth: true

        Icon {
            name: infoRow.iconName
            size: 16
            color: Theme.onSurfaceVariant
        }
        PlainLabel {
            text: infoRow.label
            color: Theme.onSurfaceVariant
            font.pixelSize: 13
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
        }
        PlainLabel {
            text: infoRow.value
            color: infoRow.highlight ? Theme.amber : Theme.onSurface
            font.pixelSize: 13
            font.weight: infoRow.highlight ? Font.DemiBold : Font.Normal
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: controller.loading && !list.visible
        running: visible
    }

    RefreshableList {
        id: list

        objectName: "subscriptionList"
        anchors.fill: parent
        visible: !controller.loading || controller.hasSubscription || controller.payments.count > 0
        loading: controller.loading
        onRefreshRequested: controller.reload()
        model: 1

        delegate: ColumnLayout {
            width: Math.min(list.width - 32, 720)
            x: (list.width - width) / 2
            spacing: 16

            // The status card.
            Card {
                objectName: "statusCard"
                Layout.fillWidth: true
                Layout.topMargin: 16

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 12

                    // The free plan.
                    ColumnLayout {
                        visible: !controller.hasSubscription
                        spacing: 12
                        Layout.fillWidth: true

                        RowLayout {
                            spacing: 8
                            Icon {
                                name: "workspace_premium"
                                color: Theme.primary
                            }
                            Label {
                                objectName: "freePlanTitle"
                                text: qsTrId("subscriptionFree")
                                color: Theme.onSurface
                                font.pixelSize: 17
                                font.bold: true
                            }
                        }
                        Label {
                            text: qsTrId("subscriptionFreeBody")
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                            Layout.fillWidth: true
                        }
                        FilledButton {
                            objectName: "upgradeButton"
                            iconName: "open_in_new"
                            text: qsTrId("subscriptionUpgrade")
                            onClicked: controller.openCabinet()
                        }
                    }

                    // A subscription.
                    ColumnLayout {
                        visible: controller.hasSubscription
                        spacing: 10
                        Layout.fillWidth: true

                        RowLayout {
                            spacing: 8
                            Layout.fillWidth: true

                            Icon {
                                name: "workspace_premium"
                                color: screen.accentColor
                            }
                            PlainLabel {
                                objectName: "planText"
                                text: controller.planText
                                color: Theme.onSurface
                                font.pixelSize: 17
                                font.bold: true
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                                Layout.fillWidth: true
                            }
                            Rectangle {
                                radius: 12
                                color: Qt.rgba(screen.accentColor.r, screen.accentColor.g, screen.accentColor.b, 0.12)
                                implicitWidth: pill.implicitWidth + 20
                                implicitHeight: pill.implicitHeight + 8

                                PlainLabel {
                                    id: pill

                                    objectName: "statusPill"
                                    anchors.centerIn: parent
                                    text: controller.statusLabel
                                    color: screen.accentColor
                                    font.pixelSize: 11
                                    font.bold: true
                                }
                            }
                        }
                        InfoRow {
                            iconName: "schedule"
                            objectName: "endDateRow"
                            label: controller.endDateLabel
                            value: controller.endDateText
                            highlight: controller.expiringSoon
                        }
                        InfoRow {
                            iconName: "repeat"
                            label: qsTrId("subscriptionRenewal")
                            value: controller.autoRenewText
                        }
                        InfoRow {
                            iconName: "calendar_today"
                            label: qsTrId("subscriptionCycle")
                            value: controller.cycleText
                        }
                        Rectangle {
                            objectName: "expiringWarning"
                            visible: controller.expiringSoon
                            radius: 8
                            color: Qt.rgba(Theme.amber.r, Theme.amber.g, Theme.amber.b, 0.12)
                            implicitHeight: warningRow.implicitHeight + 24
                            Layout.fillWidth: true

                            RowLayout {
                                id: warningRow

                                anchors.fill: parent
                                anchors.margins: 12
                                spacing: 8

                                Icon {
                                    name: "warning"
                                    size: 20
                                    color: Theme.amber
                                }
                                PlainLabel {
                                    text: controller.warningText
                                    color: Theme.onSurface
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignLeft
                                    Layout.fillWidth: true
                                }
                            }
                        }
                        FilledButton {
                            objectName: "manageButton"
                            iconName: "open_in_new"
                            text: qsTrId("manageSubscription")
                            onClicked: controller.openCabinet()
                        }
                    }
                }
            }

            // The promo card.
            Card {
                objectName: "promoCard"
                Layout.fillWidth: true

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 8

                    RowLayout {
                        spacing: 8
                        Icon {
                            name: "local_offer"
                            color: Theme.primary
                        }
                        Label {
                            text: qsTrId("promoCode")
                            color: Theme.onSurface
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                        }
                    }
                    RowLayout {
                        spacing: 8
                        Layout.fillWidth: true

                        FormField {
                            id: promoField

                            objectName: "promoField"
                            label: qsTrId("promoCode")
                            placeholderText: qsTrId("promoCodeHint")
                            enabled: !controller.promoBusy
                            reserveErrorSpace: false
                            inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
                            onTextEdited: {
                                const upper = text.toUpperCase();
                                if (upper !== text) {
                                    const at = cursorPosition;
                                    text = upper;
                                    cursorPosition = at;
                                }
                            }
                            onAccepted: controller.applyPromo(text)
                            onTextChanged: screen.promoText = text
                            Component.onDestruction: screen.promoText = ""
                            Layout.fillWidth: true
                        }
                        // An applied code leaves the field. The field is made by the list's delegate, so
                        // the handler lives here, where its id is in scope.
                        Connections {
                            target: controller
                            function onPromoApplied() {
                                promoField.text = "";
                            }
                        }
                        FilledButton {
                            objectName: "promoApply"
                            text: controller.promoBusy ? "" : qsTrId("promoApply")
                            busy: controller.promoBusy
                            enabled: !controller.promoBusy
                            onClicked: controller.applyPromo(promoField.text)
                        }
                    }
                    PlainLabel {
                        objectName: "promoSuccess"
                        visible: text !== ""
                        text: controller.promoSuccess
                        color: Theme.primary
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                    PlainLabel {
                        objectName: "promoError"
                        visible: text !== ""
                        text: controller.promoError
                        color: Theme.error
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                }
            }

            // The payments card.
            Card {
                objectName: "paymentsCard"
                Layout.fillWidth: true
                Layout.bottomMargin: 24

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 10

                    RowLayout {
                        spacing: 8
                        Icon {
                            name: "receipt_long"
                            color: Theme.primary
                        }
                        Label {
                            text: qsTrId("subscriptionHistory")
                            color: Theme.onSurface
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                        }
                    }
                    Label {
                        objectName: "paymentsEmpty"
                        visible: controller.payments.count === 0
                        text: qsTrId("subscriptionHistoryEmpty")
                        color: Theme.onSurfaceVariant
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                    Repeater {
                        model: controller.payments

                        delegate: RowLayout {
                            id: payment

                            required property string amount
                            required property string detail
                            required property string status
                            required property string statusText

                            readonly property color tone: status === "succeeded" ? Theme.primary
                                : status === "refunded" ? Theme.amber
                                : status === "failed" ? Theme.error : Theme.onSurfaceVariant

                            spacing: 10
                            Layout.fillWidth: true

                            Icon {
                                size: 18
                                color: payment.tone
                                name: payment.status === "succeeded" ? "check_circle"
                                    : payment.status === "refunded" ? "replay"
                                    : payment.status === "failed" ? "cancel" : "hourglass_empty"
                            }
                            ColumnLayout {
                                spacing: 2
                                Layout.fillWidth: true

                                PlainLabel {
                                    text: payment.amount
                                    color: Theme.onSurface
                                    font.weight: Font.DemiBold
                                    horizontalAlignment: Text.AlignLeft
                                    Layout.fillWidth: true
                                }
                                PlainLabel {
                                    text: payment.detail
                                    color: Theme.onSurfaceVariant
                                    font.pixelSize: 12
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                    Layout.fillWidth: true
                                }
                            }
                            PlainLabel {
                                text: payment.statusText
                                color: payment.tone
                                font.pixelSize: 11
                            }
                        }
                    }
                }
            }
        }
    }
}
