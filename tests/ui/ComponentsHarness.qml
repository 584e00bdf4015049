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

    readonly property bool themeDark: Theme.dark
    readonly property color themeBackground: Theme.windowBackground

    function notify(text) {
        Notices.show(text);
    }

    width: 480
    height: 640
    visible: true

    Column {
        anchors.fill: parent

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
