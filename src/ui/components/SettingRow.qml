import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The row all setting rows are built on: an optional leading icon, the title (with a help button
// when `helpBody` is set), an optional subtitle, and whatever the row type puts at the end
// (`trailing`). Keyboard focus rings the row.
ListRow {
    id: row

    property string title
    property string subtitle
    property string helpBody
    property string helpWhen
    property string iconName
    property color titleColor: Theme.onSurface
    property alias trailing: trailingSlot.data

    text: title
    // Reached by Tab like a button, and announced as one (SwitchRow: as a check box), with the
    // subtitle as its description.
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: subtitle
    leftPadding: 16
    rightPadding: 16
    topPadding: 12
    bottomPadding: 12
    hoverEnabled: true

    contentItem: layout

    FocusRing {
        shown: row.visualFocus
    }

    RowLayout {
        id: layout

        spacing: 16

        Icon {
            visible: row.iconName !== ""
            name: row.iconName
            size: 22
            color: Theme.onSurfaceVariant
            opacity: row.enabled ? 1 : 0.38
        }

        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            opacity: row.enabled ? 1 : 0.38

            HelpfulTitle {
                visible: row.helpBody !== ""
                title: row.title
                body: row.helpBody
                whenToEnable: row.helpWhen
                color: row.titleColor
                Layout.fillWidth: true
            }
            PlainLabel {
                visible: row.helpBody === ""
                text: row.title
                color: row.titleColor
                wrapMode: Text.Wrap
                font.pixelSize: 15
                font.weight: Font.Medium
                Layout.fillWidth: true
            }
            PlainLabel {
                visible: row.subtitle !== ""
                text: row.subtitle
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                font.pixelSize: 13
                Layout.fillWidth: true
            }
        }

        RowLayout {
            id: trailingSlot

            spacing: 4
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
