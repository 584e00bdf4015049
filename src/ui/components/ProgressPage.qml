import QtQuick
import QtQuick.Controls.Material

// An empty page with a centred progress indicator.
Page {
    BusyIndicator {
        anchors.centerIn: parent
        running: true
    }
}
