import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// A page under a title bar in the window's background colour: the title (left-aligned, 20 px bold),
// a back button when the page is not the first in its StackView, and `actions` (IconButtons, say)
// at the right. The back button emits `backRequested` and, unless `popOnBack` is false, pops the
// page off its StackView. Escape does what the back button does. A page pushed on a StackView takes
// the keyboard focus when it becomes the current page (unless something in it already has it), so
// that Tab starts on it; a page shown again gives the focus back to the control that had it.
// `hasWork` is true while the page holds something of the user's that would be lost with it (a
// half-written message, a decision under way): its tab is kept while another is shown.
Page {
    id: page

    property bool hasWork: false
    property bool showBack: StackView.index > 0
    property bool popOnBack: true
    property alias actions: actionRow.data

    signal backRequested

    // Whether `item` lies inside this page (QML has no isAncestorOf of its own).
    function _holds(item) {
        for (let up = item; up; up = up.parent) {
            if (up === page)
                return true;
        }
        return false;
    }

    function goBack() {
        backRequested();
        if (popOnBack && StackView.view)
            StackView.view.pop();
    }

    Accessible.name: title

    Keys.onEscapePressed: event => {
        event.accepted = page.showBack;
        if (page.showBack)
            page.goBack();
    }
    // The control that had the focus when another page covered this one; it has it back when
    // this page shows again (as keyboard focus if it was).
    PopupFocus {
        id: focusReturn
    }
    property Item _coveredFocus: null
    property bool _coveredByKeyboard: false
    StackView.onDeactivating: {
        const focused = page.Window.activeFocusItem;
        page._coveredFocus = focused && page._holds(focused) ? focused : null;
        page._coveredByKeyboard = page._coveredFocus !== null && page._coveredFocus.visualFocus === true;
    }
    StackView.onActivated: {
        if (page._coveredFocus && page._coveredFocus.visible && page._coveredFocus.enabled)
            focusReturn.giveFocus(page._coveredFocus, page._coveredByKeyboard);
        else if (page.StackView.index > 0 && !page.activeFocus)
            page.forceActiveFocus();
        page._coveredFocus = null;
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
            PlainLabel {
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
