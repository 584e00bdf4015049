import QtQuick
import Quorvi

// The tab's page; its cards are being built.
TitledPage {
    title: qsTrId("tabSettings")
}
