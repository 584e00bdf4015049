pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// A small question-mark button; a tap opens a sheet explaining a setting: what it does (`body`) and
// when to turn it on (`whenToEnable`).
IconButton {
    id: button

    property string title
    property string body
    property string whenToEnable

    objectName: "helpButton"
    implicitWidth: 26
    implicitHeight: 26
    iconName: "help_outline"
    iconSize: 18
    iconColor: Theme.onSurfaceVariant
    toolTip: title

    // The sheet is made when it is first asked for (a page shows many of these buttons and most
    // are never pressed); once made it stays with the button.
    property BottomSheet _sheet: null

    onClicked: {
        if (!_sheet)
            _sheet = sheet.createObject(button) as BottomSheet;
        _sheet.open();
    }

    Component {
        id: sheet

        BottomSheet {
            id: helpSheet

            objectName: "helpSheet"
            title: button.title

            PlainLabel {
                text: button.body
                visible: text !== ""
                color: Theme.onSurface
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: 14
                lineHeight: 1.3
                Layout.fillWidth: true
            }
            Label {
                text: qsTrId("helpWhenToEnable")
                visible: button.whenToEnable !== ""
                color: Theme.primary
                font.pixelSize: 14
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                Layout.topMargin: 16
            }
            PlainLabel {
                text: button.whenToEnable
                visible: text !== ""
                color: Theme.onSurface
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: 14
                lineHeight: 1.3
                Layout.fillWidth: true
                Layout.topMargin: 4
            }
            TextButton {
                objectName: "helpCloseButton"
                text: qsTrId("close")
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 16
                onClicked: helpSheet.close()
            }
        }
    }
}
