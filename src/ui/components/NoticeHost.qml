import QtQuick
import Quorvi

// Shows the texts posted through `Notices.show` as a floating bar at the bottom of the area it
// fills (above a bar that sets `Notices.bottomInset`, and above any open bottom sheet), for
// `Notices.duration` ms; a newer notice replaces the one on screen, a tap dismisses it. AppWindow
// hosts one over everything else.
Item {
    id: host

    // The text on screen (or fading out); empty before the first notice.
    readonly property string text: label.text
    readonly property bool showing: bubble.shown

    // `duration` in ms; 0 (or none) for Notices.duration.
    function show(text, duration) {
        label.text = text;
        bubble.shown = true;
        timer.interval = duration > 0 ? duration : Notices.duration;
        timer.restart();
    }

    function dismiss() {
        bubble.shown = false;
        timer.stop();
    }

    Connections {
        target: Notices

        function onPosted(text, duration) {
            host.show(text, duration);
        }
    }

    Timer {
        id: timer
        objectName: "noticeTimer"

        onTriggered: bubble.shown = false
    }

    Rectangle {
        id: bubble

        objectName: "noticeBubble"
        property bool shown: false

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        // Above a bar along the bottom edge, and above an open bottom sheet.
        anchors.bottomMargin: 16 + Math.max(Notices.bottomInset, Notices.sheetInset)
        width: Math.min(host.width - 32, 560)
        height: label.implicitHeight + 28
        radius: 12
        color: Theme.noticeBackground
        opacity: shown ? 1 : 0
        visible: opacity > 0

        Accessible.role: Accessible.AlertMessage
        Accessible.name: label.text

        Behavior on opacity {
            NumberAnimation { duration: 150 }
        }

        PlainLabel {
            id: label

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            color: Theme.noticeText
            wrapMode: Text.Wrap
            font.pixelSize: 14
        }

        TapHandler {
            onTapped: host.dismiss()
        }
    }
}
