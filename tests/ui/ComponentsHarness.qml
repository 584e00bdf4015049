import QtQuick
import QtQuick.Controls.Material
import Quorvi

// The components under test, each reachable by its object name.
AppWindow {
    id: root

    property var lastChoice
    property bool switchModel: false
    property bool acceptSwitch: true
    property int refreshes: 0
    property bool rtl: false
    property int fieldAccepted: 0

    readonly property bool themeDark: Theme.dark
    readonly property color themeBackground: Theme.windowBackground
    readonly property string emailAccessibleName: emailField.Accessible.name

    function notify(text) {
        Notices.show(text);
    }
    function notifyBriefly(text) {
        Notices.showBrief(text);
    }

    width: 480
    height: 1100
    visible: true

    LayoutMirroring.enabled: rtl
    LayoutMirroring.childrenInherit: true

    Column {
        anchors.fill: parent

        // Takes the focus away from the controls.
        Item {
            objectName: "focusSink"
            width: 1
            height: 1
        }
        LogoMark {
            objectName: "logo"
            size: 96
        }
        SwitchRow {
            objectName: "switchRow"
            width: parent.width
            title: "Kill switch"
            checked: root.switchModel
            onSwitched: checked => {
                if (root.acceptSwitch)
                    root.switchModel = checked;
            }
        }
        RefreshableList {
            objectName: "list"
            width: parent.width
            height: 300
            model: 3
            delegate: ItemDelegate {
                required property int index

                width: ListView.view.width
                text: "Row " + index
            }
            onRefreshRequested: root.refreshes++
        }
        RefreshableList {
            objectName: "emptyList"
            width: 90
            height: 120
            model: 0
            emptyText: "No devices yet"
        }
        TitledPage {
            objectName: "page"
            width: parent.width
            height: 56
            title: "Devices"
            showBack: true
            actions: [
                IconButton {
                    objectName: "iconButton"
                    iconName: "refresh"
                    toolTip: "Refresh"
                }
            ]
        }
        NavigationRow {
            objectName: "navigationRow"
            width: parent.width
            title: "Devices"
        }
        ValueRow {
            objectName: "valueRow"
            width: parent.width
            title: "Theme"
            value: "System"
        }
        HelpfulTitle {
            objectName: "helpfulTitle"
            title: "App lock"
            body: "Ask for a PIN when the app opens."
            whenToEnable: "When others use this computer."
        }
        FormField {
            id: emailField

            objectName: "emailField"
            width: parent.width
            label: "Email"
            placeholderText: "name@example.com"
            onAccepted: root.fieldAccepted++
        }
        FormField {
            objectName: "passwordField"
            width: parent.width
            label: "Password"
            password: true
        }
        SegmentedControl {
            objectName: "segments"
            model: ["Email", "Account number", "QR code"]
        }
    }

    ConfirmDialog {
        objectName: "confirm"
        title: "Sign out?"
        text: "You'll need to sign in again to use the tunnel."
        yesText: "Sign out"
        destructive: true
    }

    ChoiceSheet {
        objectName: "choice"
        title: "Theme"
        model: [
            { text: "System", value: "system" },
            { text: "Light", value: "light" },
            { text: "Dark", value: "dark" }
        ]
        currentValue: "system"
        onChosen: value => {
            root.lastChoice = value;
            currentValue = value;
        }
    }
}
