import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// A page under a title bar in the window's background colour: the title (left-aligned, 20 px bold),
// a back button when the page is not the first in its StackView, and `actions` (IconButtons, say)
// at the right. The back button emits `backRequested` and, unless `popOnBack` is false, pops the
// page off its StackView.
Page {
    id: page

    property bool showBack: StackView.index > 0
    property bool popOnBack: true
    property alias actions: actionRow.data

    signal backRequested

    function goBack() {
        backRequested();
        if (popOnBack && StackView.view)
            StackView.view.pop();
    }

    background: Rectangle {
        color: Theme.windowBackground
    }

    header: ToolBar {
        id: toolBar

        // The back button's side is the start of the line: the right in a right-to-left layout.
        readonly property real startPadding: page.showBack ? 4 : 16

        Material.elevation: 0
        leftPadding: mirrored ? 8 : startPadding
        rightPadding: mirrored ? startPadding : 8

        background: Rectangle {
            implicitHeight: 56
            color: Theme.windowBackground
        }

        RowLayout {
            anchors.fill: parent
            spacing: 4

            IconButton {
                objectName: "backButton"
                visible: page.showBack
                iconName: "arrow_back"
                directional: true
                toolTip: qsTrId("back")
                iconColor: Theme.onSurface
                onClicked: page.goBack()
            }
            Label {
                text: page.title
                color: Theme.onSurface
                elide: Text.ElideRight
                font.pixelSize: 20
                font.bold: true
                font.letterSpacing: -0.3
                horizontalAlignment: Text.AlignLeft // the start of the line, mirrored with the layout
                Layout.fillWidth: true
                Accessible.role: Accessible.Heading
            }
            RowLayout {
                id: actionRow

                spacing: 0
            }
        }
    }
}
