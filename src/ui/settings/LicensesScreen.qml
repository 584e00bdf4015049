pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quorvi

// The software shipped with the client: the libraries it links and the fonts it bundles, each with
// its licence and copyright, and the client's version.
TitledPage {
    id: page

    objectName: "licensesScreen"
    title: qsTrId("licenses")

    SettingsController {
        id: controller
    }

    PlainLabel {
        id: intro

        objectName: "licensesIntro"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        leftPadding: 16
        rightPadding: 16
        topPadding: 4
        bottomPadding: 8
        //: %1: the client's version
        text: qsTrId("settingsLicensesIntro").arg(controller.versionText)
        color: Theme.onSurfaceVariant
        wrapMode: Text.Wrap
        font.pixelSize: 14
    }

    ListView {
        id: list

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: intro.bottom
        anchors.bottom: parent.bottom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: LicenseList {}
        ScrollBar.vertical: ScrollBar {}

        delegate: ColumnLayout {
            id: entry

            required property string name
            required property string license
            required property string notice
            required property string homepage

            width: Math.min(list.width - 32, 640)
            x: (list.width - width) / 2
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 10
                PlainLabel {
                    text: entry.name
                    color: Theme.onSurface
                    font.pixelSize: 15
                    font.weight: Font.Medium
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                }
                PlainLabel {
                    text: entry.license
                    color: Theme.primary
                    font.pixelSize: 13
                }
            }
            PlainLabel {
                text: entry.notice
                color: Theme.onSurfaceVariant
                font.pixelSize: 13
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            PlainLabel {
                text: entry.homepage
                color: Theme.onSurfaceVariant
                font.pixelSize: 12
                elide: Text.ElideRight
                Layout.fillWidth: true
                LayoutMirroring.enabled: false
                horizontalAlignment: Text.AlignLeft
            }
            Rectangle {
                implicitHeight: 1
                color: Theme.outlineVariant
                Layout.fillWidth: true
                Layout.topMargin: 10
            }
        }
    }
}
