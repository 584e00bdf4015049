pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes
import Quorvi

// The first tab: one large power button that connects and disconnects, the tunnel's state with the
// uptime and traffic of the current connection, a card describing the server in use, a chip that
// opens the location choice, and a header with the QR scanner and the setup assistant.
Page {
    id: screen

    // The navigation rail of the wide layout shows the brand; the narrow layout shows it here.
    property bool wide: false
    // The header's setup-assistant button and the invite chip (harnesses may hide them).
    property bool wizardAvailable: true
    property bool inviteAvailable: true

    signal openLocations
    signal wizardRequested
    signal inviteRequested

    // A short window (a 640 px tall one with the bottom bar) tightens the spacing, so that the
    // location chip shows without scrolling.
    readonly property bool compact: height < 640

    function toneColor(tone) {
        switch (tone) {
        case ConnectController.Muted:
            return Theme.onSurfaceVariant;
        case ConnectController.Good:
            return Theme.good;
        case ConnectController.Warn:
            return Theme.warning;
        case ConnectController.Bad:
            return Theme.bad;
        }
        return Theme.onSurface;
    }

    // The scan flow: the scanner, pushed on this tab's stack, hands back the text it accepted (""
    // when it was closed). It is compiled on first use, so the camera stack costs nothing before.
    function startScan() {
        if (!screen.StackView.view)
            return;
        const page = screen.StackView.view.push(Qt.resolvedUrl("../qrlogin/QrScannerScreen.qml"), { mode: QrScanMode.Either });
        if (page)
            page.finished.connect(text => controller.handleScannedText(text));
    }

    objectName: "connectScreen"
    Accessible.name: qsTrId("tabServers")

    // The invite chip opens the referral page on this tab's stack.
    onInviteRequested: {
        if (screen.StackView.view)
            screen.StackView.view.push(Qt.resolvedUrl("../account/ReferralScreen.qml"));
    }

    ConnectController {
        id: controller
        objectName: "connectController"
        // Nothing ticks for a screen nobody sees: another tab, a hidden (tray) or minimised window.
        shown: screen.visible && screen.Window.visibility !== Window.Hidden
               && screen.Window.visibility !== Window.Minimized
        onOpenLocationsRequested: screen.openLocations()
        onNotice: text => Notices.show(text)
    }

    // A scanned QR sign-in code (the controller made sure this device is signed in): the approval
    // page asks the user and approves it; an accepted approval is announced, a refused one is not.
    Connections {
        target: controller
        function onApprovalRequested(nonce) {
            if (!screen.StackView.view)
                return;
            const page = screen.StackView.view.push(Qt.resolvedUrl("../qrlogin/QrApproveConfirmScreen.qml"),
                                                    { payload: QrLoginCode.payloadFor(nonce) });
            if (page)
                page.finished.connect(approved => { if (approved) Notices.show(qsTrId("qrApproveSuccess")); });
        }
    }

    readonly property color stateColor: toneColor(controller.stateTone)

    background: Rectangle {
        color: Theme.windowBackground
    }

    header: ToolBar {
        objectName: "connectHeader"
        Material.elevation: 0
        leftPadding: 16
        rightPadding: 8

        background: Rectangle {
            implicitHeight: 60
            color: Theme.windowBackground
        }

        RowLayout {
            anchors.fill: parent
            spacing: 4

            LogoMark {
                visible: !screen.wide
                size: 34
            }
            Label {
                visible: !screen.wide
                Layout.leftMargin: 6
                text: qsTrId("appTitle")
                color: Theme.onSurface
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 20
                font.bold: true
                font.letterSpacing: -0.3
            }
            Item {
                Layout.fillWidth: true
            }
            IconButton {
                objectName: "scanQrButton"
                iconName: "qr_code_scanner"
                iconSize: 22
                toolTip: qsTrId("scanQr")
                onClicked: screen.startScan()
            }
            IconButton {
                objectName: "setupWizardButton"
                visible: screen.wizardAvailable
                iconName: "auto_fix_high"
                iconSize: 22
                toolTip: qsTrId("setupAssistantCardTitle")
                onClicked: screen.wizardRequested()
            }
        }
    }

    // The warnings stay under the header; the body below scrolls when the window is short.
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        KillSwitchWarningBanner {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(screen.width - 32, 560)
            Layout.topMargin: active ? 4 : 0
        }

        // A newer version on offer (nothing while there is none). The header's wand button asks the
        // main window for the setup assistant.
        UpdateBanner {
            objectName: "updateBanner"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(screen.width - 32, 560)
            Layout.topMargin: active ? 4 : 0
            Layout.bottomMargin: active ? 4 : 0
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: width
            contentHeight: Math.max(height, column.implicitHeight + 32)
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            ColumnLayout {
                id: column
                width: Math.min(scroller.width - 32, 560)
                x: (scroller.width - width) / 2
                y: Math.max(16, (scroller.contentHeight - implicitHeight) / 2)
                spacing: 0

                Card {
                    id: trustCard
                    objectName: "trustCard"
                    visible: controller.hasActiveConfig
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(360, column.width)
                    Layout.bottomMargin: screen.compact ? 16 : 48
                    padding: 14
                    topPadding: 10
                    bottomPadding: 10

                    ColumnLayout {
                        width: parent.width
                        spacing: 0
                        Repeater {
                            model: controller.trustRows
                            delegate: RowLayout {
                                id: trustRow
                                required property var modelData
                                objectName: "trustRow-" + trustRow.modelData.key
                                Layout.fillWidth: true
                                Layout.preferredHeight: 30
                                spacing: 8
                                // Both columns keep to their edge whatever the script of the text:
                                // labels on the start edge, values on the end edge (mirrored in
                                // right-to-left layouts).
                                PlainLabel {
                                    objectName: "label"
                                    Layout.preferredWidth: 104
                                    text: trustRow.modelData.label
                                    color: Theme.onSurfaceVariant
                                    font.pixelSize: 13
                                    elide: Text.ElideRight
                                    horizontalAlignment: Text.AlignLeft
                                }
                                PlainLabel {
                                    objectName: "value"
                                    Layout.fillWidth: true
                                    text: trustRow.modelData.value
                                    color: screen.toneColor(trustRow.modelData.tone)
                                    font.pixelSize: 14
                                    font.weight: trustRow.modelData.tone === ConnectController.Plain ? Font.Medium : Font.DemiBold
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    horizontalAlignment: Text.AlignRight
                                }
                            }
                        }
                    }
                }

                // The power button: a ring in the state's colour that glows while connected and spins
                // while the tunnel is changing.
                AbstractButton {
                    id: power
                    objectName: "powerButton"
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 132
                    implicitHeight: 132
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus

                    Accessible.role: Accessible.Button
                    Accessible.name: controller.powerActionText
                    Accessible.description: controller.statusText

                    onClicked: controller.pressPower()

                    background: Item {
                        // The glow: soft rings fading outwards (a blur without shaders).
                        Repeater {
                            model: controller.connected ? 16 : 0
                            delegate: Rectangle {
                                required property int index
                                readonly property real reach: 4 + index * 34 / 16
                                anchors.centerIn: parent
                                width: 132 + 2 * reach
                                height: width
                                radius: width / 2
                                color: "transparent"
                                border.width: 34 / 16 + 1
                                border.color: Qt.rgba(screen.stateColor.r, screen.stateColor.g, screen.stateColor.b,
                                                      0.30 * Math.pow(1 - index / 16, 2) * 0.6)
                            }
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: power.down ? Qt.darker(Theme.card, 1.06) : power.hovered ? Qt.lighter(Theme.card, 1.02) : Theme.card
                            border.width: 3
                            border.color: screen.stateColor
                        }
                        Rectangle {
                            visible: power.visualFocus
                            anchors.fill: parent
                            anchors.margins: -6
                            radius: width / 2
                            color: "transparent"
                            border.width: 2
                            border.color: Theme.primary
                        }
                    }

                    contentItem: Item {
                        Icon {
                            anchors.centerIn: parent
                            visible: !controller.transitioning
                            name: "power_settings_new"
                            size: 52
                            color: screen.stateColor
                        }
                        Shape {
                            objectName: "powerSpinner"
                            visible: controller.transitioning
                            anchors.centerIn: parent
                            width: 64
                            height: 64
                            ShapePath {
                                strokeColor: screen.stateColor
                                strokeWidth: 3
                                fillColor: "transparent"
                                capStyle: ShapePath.RoundCap
                                PathAngleArc {
                                    centerX: 32
                                    centerY: 32
                                    radiusX: 30
                                    radiusY: 30
                                    startAngle: 0
                                    sweepAngle: 270
                                }
                            }
                            RotationAnimator on rotation {
                                running: controller.transitioning
                                from: 0
                                to: 360
                                duration: 900
                                loops: Animation.Infinite
                            }
                        }
                    }
                }

                PlainLabel {
                    objectName: "statusText"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: screen.compact ? 10 : 18
                    text: controller.statusText
                    color: screen.stateColor
                    font.pixelSize: 18
                    font.bold: true
                }

                // Why the last connect failed (the status bar is hidden on this tab).
                PlainLabel {
                    objectName: "errorText"
                    visible: text !== ""
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: Math.min(420, column.width)
                    Layout.topMargin: 6
                    text: controller.errorText
                    color: Theme.error
                    font.pixelSize: 14
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }

                // Uptime and traffic of the current connection.
                ColumnLayout {
                    objectName: "sessionStats"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 10
                    spacing: 6

                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        spacing: 6
                        Icon {
                            name: "schedule"
                            size: 16
                            color: Theme.onSurfaceVariant
                        }
                        TabularLabel {
                            objectName: "uptime"
                            text: controller.uptimeText
                            color: Theme.onSurface
                            font: Qt.font({ family: Theme.fontFamily, pixelSize: 15, weight: Font.Medium })
                        }
                    }
                    TabularLabel {
                        objectName: "traffic"
                        Layout.alignment: Qt.AlignHCenter
                        text: controller.trafficText
                        color: Theme.onSurfaceVariant
                        font: Qt.font({ family: Theme.fontFamily, pixelSize: 13 })
                    }
                }

                Item {
                    implicitHeight: screen.compact ? 12 : 28
                }

                Chip {
                    objectName: "inviteChip"
                    visible: controller.showInvite && screen.inviteAvailable
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: Math.min(340, column.width)
                    Layout.bottomMargin: 10
                    tint: Theme.good
                    leadingIcon: "card_giftcard"
                    trailingIcon: "qr_code"
                    label: qsTrId("referralTitle")
                    onClicked: screen.inviteRequested()
                }

                Chip {
                    objectName: "locationChip"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: Math.min(340, column.width)
                    leadingIcon: "public"
                    label: controller.locationLabel
                    trailingText: controller.changeText
                    trailingColor: Theme.good
                    onClicked: screen.openLocations()
                }
            }
        }
    }

    // A rounded chip: an icon, a one-line label and something at the end.
    component Chip: AbstractButton {
        id: chip

        property color tint: "transparent"
        property string leadingIcon
        property string trailingIcon
        property string label
        property string trailingText
        property color trailingColor: Theme.onSurfaceVariant

        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        implicitHeight: 44
        implicitWidth: contentItem.implicitWidth + 32
        leftPadding: 14
        rightPadding: 14
        Accessible.role: Accessible.Button
        Accessible.name: label

        background: Rectangle {
            radius: height / 2
            readonly property bool tinted: chip.tint.a > 0
            color: tinted ? Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, chip.down ? 0.2 : chip.hovered ? 0.16 : 0.1)
                          : chip.down ? Qt.darker(Theme.card, 1.06) : chip.hovered ? Qt.lighter(Theme.card, 1.03) : Theme.card
            border.width: chip.visualFocus ? 2 : 1
            border.color: chip.visualFocus ? Theme.primary
                        : tinted ? Qt.rgba(chip.tint.r, chip.tint.g, chip.tint.b, 0.55) : Theme.outlineVariant
        }

        contentItem: RowLayout {
            spacing: 8
            Icon {
                name: chip.leadingIcon
                size: 20
                color: chip.tint.a > 0 ? chip.tint : Theme.onSurfaceVariant
            }
            PlainLabel {
                objectName: "chipLabel"
                Layout.fillWidth: true
                text: chip.label
                color: Theme.onSurface
                font.pixelSize: 14
                font.weight: Font.Medium
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            PlainLabel {
                visible: chip.trailingText !== ""
                text: chip.trailingText
                color: chip.trailingColor
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
            // "›" after the text, pointing along the reading direction.
            Icon {
                objectName: "chipChevron"
                visible: chip.trailingText !== ""
                Layout.leftMargin: -8
                name: "chevron_right"
                directional: true
                size: 18
                color: chip.trailingColor
            }
            Icon {
                visible: chip.trailingIcon !== ""
                name: chip.trailingIcon
                size: 20
                color: chip.tint.a > 0 ? chip.tint : Theme.onSurfaceVariant
            }
        }
    }
}
