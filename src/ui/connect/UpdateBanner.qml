import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// A newer version on offer: a tap opens its download page in the browser, the close button
// dismisses this version (a higher one is offered again). Takes no room while there is none.
AbstractButton {
    id: banner

    readonly property bool active: UpdateProvider.showBanner

    objectName: "updateBanner"
    visible: active
    implicitHeight: active ? implicitContentHeight + topPadding + bottomPadding : 0
    padding: 12
    leftPadding: 14
    rightPadding: 6
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    //: %1: 'v' followed by the version
    Accessible.name: qsTrId("updateAvailableTitle").arg("v" + UpdateProvider.bannerVersion)

    onClicked: UpdateProvider.openDownloadPage()

    background: Rectangle {
        radius: 14
        color: Qt.rgba(Theme.tertiary.r, Theme.tertiary.g, Theme.tertiary.b, Theme.dark ? 0.22 : 0.14)
        border.width: banner.visualFocus ? 2 : 0
        border.color: Theme.primary
        opacity: banner.down ? 0.8 : 1
    }

    contentItem: RowLayout {
        spacing: 12

        Icon {
            name: "system_update"
            size: 22
            color: Theme.tertiary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            PlainLabel {
                objectName: "updateBannerTitle"
                Layout.fillWidth: true
                text: qsTrId("updateAvailableTitle").arg("v" + UpdateProvider.bannerVersion)
                color: Theme.onSurface
                font.pixelSize: 14
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
            Label {
                Layout.fillWidth: true
                text: qsTrId("updateBannerSubtitle")
                color: Theme.onSurface
                opacity: 0.75
                font.pixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
                horizontalAlignment: Text.AlignLeft
            }
        }
        IconButton {
            objectName: "updateLaterButton"
            iconName: "close"
            iconSize: 18
            implicitWidth: 32
            implicitHeight: 32
            toolTip: qsTrId("updateLater")
            onClicked: UpdateProvider.snooze()
        }
    }
}
