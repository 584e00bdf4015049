import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The account tab: the profile, the account number for support, the account's pages (subscription,
// referrals, usage, devices, sessions, support), the sign-in methods and the actions card (sync
// now, lock now, sign out). Without a session it shows nothing.
TitledPage {
    id: screen

    objectName: "accountScreen"
    title: qsTrId("account")
    // The page's natural width is its column's (720 and the margins). Left to the scroll view's,
    // which follows the page's own width, it made a loop while the page was made: a page's width
    // follows its implicit width until the stack sets it.
    contentWidth: 720 + 32

    function open(file) {
        if (screen.StackView.view)
            return screen.StackView.view.push(Qt.resolvedUrl(file));
        return null;
    }

    AccountController {
        id: controller

        objectName: "accountController"
        onNotice: (text, milliseconds) => Notices.show(text)
        onSignedOut: {
            if (screen.StackView.view)
                screen.StackView.view.pop(null);
        }
    }

    ConfirmDialog {
        id: signOutDialog

        objectName: "signOutDialog"
        title: qsTrId("signOutConfirmTitle")
        text: qsTrId("signOutConfirmBody")
        noText: qsTrId("cancel")
        yesText: qsTrId("signOut")
        destructive: true
        onAccepted: controller.signOut()
    }

    ScrollView {
        id: scroll

        anchors.fill: parent
        visible: controller.signedIn
        contentWidth: availableWidth

        ColumnLayout {
            width: Math.min(scroll.availableWidth - 32, 720)
            x: (scroll.availableWidth - width) / 2
            spacing: 0

            // The profile header.
            RowLayout {
                spacing: 16
                Layout.fillWidth: true
                Layout.topMargin: 8

                Rectangle {
                    width: 56
                    height: 56
                    radius: 28
                    color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)

                    Icon {
                        anchors.centerIn: parent
                        name: "person"
                        size: 30
                        color: Theme.primary
                    }
                }
                ColumnLayout {
                    spacing: 6
                    Layout.fillWidth: true

                    PlainLabel {
                        objectName: "profileTitle"
                        text: controller.profileTitle
                        color: Theme.onSurface
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                    }
                    // As wide as its text, narrower (the text elided) only when the header is. The
                    // text's width follows the badge's, never the other way round.
                    Rectangle {
                        objectName: "planBadge"
                        radius: 10
                        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                        implicitWidth: badgeText.implicitWidth + 20
                        implicitHeight: badgeText.implicitHeight + 6
                        Layout.fillWidth: true
                        Layout.maximumWidth: implicitWidth
                        Layout.alignment: Qt.AlignLeft

                        PlainLabel {
                            id: badgeText
                            objectName: "planBadgeText"

                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            text: controller.planText + " · " + qsTrId("deviceCountLabel", controller.deviceCount)
                            color: Theme.primary
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }

            // The account number, for support.
            SectionHeading {
                visible: controller.accountNumber !== ""
                text: qsTrId("accountIdTitle")
                Layout.fillWidth: true
            }
            Card {
                objectName: "accountIdCard"
                visible: controller.accountNumber !== ""
                padding: 16
                Layout.fillWidth: true

                RowLayout {
                    anchors.fill: parent
                    spacing: 16

                    Icon {
                        name: "tag"
                        size: 22
                        color: Theme.onSurfaceVariant
                    }
                    ColumnLayout {
                        spacing: 2
                        Layout.fillWidth: true

                        TextEdit {
                            objectName: "accountNumberText"
                            text: controller.accountNumber
                            readOnly: true
                            selectByMouse: true
                            color: Theme.onSurface
                            selectionColor: Theme.primary
                            font.family: "monospace"
                            font.pixelSize: 16
                            Layout.fillWidth: true
                        }
                        Label {
                            text: qsTrId("accountIdHint")
                            color: Theme.onSurfaceVariant
                            wrapMode: Text.Wrap
                            font.pixelSize: 13
                            Layout.fillWidth: true
                        }
                    }
                    IconButton {
                        objectName: "copyAccountNumber"
                        iconName: "content_copy"
                        toolTip: qsTrId("accountCopy")
                        onClicked: controller.copyAccountNumber()
                    }
                }
            }

            SectionHeading {
                text: qsTrId("subscription")
                Layout.fillWidth: true
            }
            Card {
                padding: 0
                Layout.fillWidth: true

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    NavigationRow {
                        objectName: "subscriptionRow"
                        iconName: "workspace_premium"
                        title: qsTrId("manageSubscription")
                        subtitle: qsTrId("manageSubscriptionDesc")
                        Layout.fillWidth: true
                        onClicked: screen.open("SubscriptionScreen.qml")
                    }
                    NavigationRow {
                        objectName: "referralRow"
                        iconName: "card_giftcard"
                        title: qsTrId("referralTitle")
                        subtitle: qsTrId("referralTileSubtitle")
                        Layout.fillWidth: true
                        onClicked: screen.open("ReferralScreen.qml")
                    }
                    NavigationRow {
                        objectName: "referralStatsRow"
                        iconName: "leaderboard"
                        title: qsTrId("referralStatsTitle")
                        subtitle: qsTrId("referralStatsTileSubtitle")
                        Layout.fillWidth: true
                        onClicked: screen.open("ReferralStatsScreen.qml")
                    }
                }
            }

            Card {
                padding: 0
                Layout.fillWidth: true
                Layout.topMargin: 16

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    NavigationRow {
                        objectName: "statsRow"
                        iconName: "bar_chart"
                        title: qsTrId("statsTitle")
                        subtitle: qsTrId("statsTileDesc")
                        Layout.fillWidth: true
                        onClicked: screen.open("../stats/StatsScreen.qml")
                    }
                    NavigationRow {
                        objectName: "devicesRow"
                        iconName: "devices"
                        title: qsTrId("myDevices")
                        subtitle: qsTrId("myDevicesDesc")
                        Layout.fillWidth: true
                        onClicked: screen.open("DevicesScreen.qml")
                    }
                    NavigationRow {
                        objectName: "sessionsRow"
                        iconName: "login"
                        title: qsTrId("mySessions")
                        subtitle: qsTrId("mySessionsDesc")
                        Layout.fillWidth: true
                        onClicked: screen.open("SessionsScreen.qml")
                    }
                    NavigationRow {
                        objectName: "supportRow"
                        iconName: "support_agent"
                        title: qsTrId("supportTitle")
                        subtitle: qsTrId("supportDesc")
                        Layout.fillWidth: true
                        onClicked: screen.open("../support/SupportScreen.qml")
                    }
                    NavigationRow {
                        objectName: "ticketsRow"
                        iconName: "forum"
                        title: qsTrId("myTickets")
                        subtitle: qsTrId("myTicketsDesc")
                        Layout.fillWidth: true
                        onClicked: screen.open("../support/SupportTicketsScreen.qml")
                    }
                }
            }

            SectionHeading {
                visible: controller.showMethods
                text: qsTrId("accountMethodsTitle")
                Layout.fillWidth: true
            }
            Card {
                visible: controller.showMethods
                padding: 0
                Layout.fillWidth: true

                NavigationRow {
                    objectName: "methodsRow"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    iconName: "lock"
                    title: qsTrId("accountMethodsManage")
                    subtitle: controller.methodsSummary
                    onClicked: screen.open("AuthMethodsScreen.qml")
                }
            }

            // The actions card.
            Card {
                objectName: "accountActionsCard"
                padding: 0
                Layout.fillWidth: true
                Layout.topMargin: 16
                Layout.bottomMargin: 24

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    SettingRow {
                        objectName: "syncRow"
                        iconName: controller.syncing ? "" : "sync"
                        title: controller.syncing ? qsTrId("syncing") : qsTrId("syncNow")
                        enabled: !controller.syncing
                        Layout.fillWidth: true
                        onClicked: controller.syncNow()
                        trailing: BusyIndicator {
                            visible: controller.syncing
                            running: visible
                            implicitWidth: 22
                            implicitHeight: 22
                            padding: 0
                        }
                    }
                    Rectangle {
                        visible: controller.canLockNow
                        color: Theme.outlineVariant
                        implicitHeight: 1
                        Layout.fillWidth: true
                    }
                    SettingRow {
                        objectName: "lockNowRow"
                        visible: controller.canLockNow
                        iconName: "lock"
                        title: qsTrId("lockNow")
                        subtitle: qsTrId("lockNowDesc")
                        Layout.fillWidth: true
                        onClicked: controller.lockNow()
                    }
                    Rectangle {
                        color: Theme.outlineVariant
                        implicitHeight: 1
                        Layout.fillWidth: true
                    }
                    SettingRow {
                        objectName: "signOutRow"
                        iconName: controller.signingOut ? "" : "logout"
                        title: qsTrId("signOut")
                        titleColor: Theme.error
                        enabled: !controller.signingOut
                        Layout.fillWidth: true
                        onClicked: signOutDialog.open()
                        trailing: BusyIndicator {
                            visible: controller.signingOut
                            running: visible
                            implicitWidth: 22
                            implicitHeight: 22
                            padding: 0
                        }
                    }
                }
            }
        }
    }
}
