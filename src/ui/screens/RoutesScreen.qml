import QtQuick
import Quorvi

// The tab's page; its cards are being built.
TitledPage {
    property bool wide: false
    title: qsTrId("tabRoutes")
}
