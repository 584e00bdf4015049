pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import QtMultimedia
import Quorvi
import Quorvi.Scanner

// Scans a Quorvi QR code with the camera, or from an image file or the clipboard. `mode` says
// which codes are taken (QrScanMode.LoginNonce or QrScanMode.Either). The page closes itself: it
// leaves its StackView and emits `finished` once, with the accepted text, or with "" when the user
// goes back (or the page is removed by someone else). Without a camera it offers the pictures only.
TitledPage {
    id: page

    property int mode: QrScanMode.LoginNonce
    // True once `finished` has gone out.
    readonly property bool done: priv.done

    signal finished(string text)

    // The text decoded from a local image file (the file dialog's choice) is handled as a scanned
    // one.
    function decodeImageFile(url) {
        scanner.decodeImageFile(url);
    }

    function pasteImage() {
        scanner.pasteImage();
    }

    // Leaves the StackView first, so that whatever the opener pushes in answer to `finished` stays
    // on top, then emits. The page lives on until its StackView is done with it.
    function finish(text) {
        if (priv.done)
            return;
        priv.done = true;
        scanner.release();
        const view = page.StackView.view;
        if (view && view.currentItem === page)
            view.pop();
        page.finished(text);
    }

    // Which codes this page takes, said on the page.
    readonly property string acceptsText: mode === QrScanMode.Either ? qsTrId("scanQrAcceptsEither")
                                                                   : qsTrId("scanQrAcceptsLogin")
    readonly property bool active: StackView.status === StackView.Active && !priv.done

    objectName: "qrScanner"
    title: qsTrId("scanQr")
    popOnBack: false
    onBackRequested: finish("")

    StackView.onRemoved: finish("")

    // Leaving by keyboard (Escape, Alt+Left, the platform's Back key) or the mouse's back button.
    Shortcut {
        sequences: ["Escape", "Alt+Left", "Back"]
        enabled: page.active
        onActivated: page.goBack()
    }
    // The page invites pasting: the paste keys (Ctrl+V, Shift+Insert) paste a picture.
    Shortcut {
        sequences: ["Ctrl+V", "Shift+Ins"]
        enabled: page.active && !scanner.busy
        onActivated: page.pasteImage()
    }
    MouseArea {
        anchors.fill: parent
        z: 100
        acceptedButtons: Qt.BackButton
        onClicked: page.goBack()
    }

    QtObject {
        id: priv

        property bool done: false
    }

    actions: [
        IconButton {
            objectName: "qrTorch"
            visible: scanner.torchAvailable
            iconName: scanner.torchOn ? "flash_off" : "flash_on"
            iconColor: Theme.onSurface
            toolTip: qsTrId("scanQrTorch")
            onClicked: scanner.toggleTorch()
        },
        IconButton {
            objectName: "qrSwitchCamera"
            visible: scanner.canSwitchCamera
            iconName: "cameraswitch"
            iconColor: Theme.onSurface
            toolTip: qsTrId("scanQrSwitchCamera")
            onClicked: scanner.switchCamera()
        }
    ]

    QrScanner {
        id: scanner

        objectName: "qrScannerController"
        mode: page.mode
        videoSink: preview.videoSink
        onAccepted: text => page.finish(text)
        onMessage: text => Notices.show(text)
    }

    FileDialog {
        id: fileDialog

        objectName: "qrImageDialog"
        title: qsTrId("scanQrOpenImage")
        fileMode: FileDialog.OpenFile
        nameFilters: [qsTrId("scanQrImageFiles") + " (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"]
        onAccepted: page.decodeImageFile(selectedFile)
    }

    Rectangle {
        id: viewfinder

        anchors.fill: parent
        visible: scanner.cameraAvailable
        color: "black"

        VideoOutput {
            id: preview

            objectName: "qrPreview"
            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectCrop
        }

        // Where the code goes.
        Rectangle {
            objectName: "qrFrame"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -24
            width: 260
            height: 260
            radius: 20
            color: "transparent"
            border.color: "white"
            border.width: 3
        }

        // White on the picture, with a dark copy one pixel behind it for a shadow.
        Item {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            anchors.bottomMargin: pictureButtons.height + 40
            height: hint.implicitHeight

            Text {
                textFormat: Text.PlainText
                x: hint.x + 1
                y: hint.y + 1
                width: hint.width
                text: hint.text
                font: hint.font
                wrapMode: hint.wrapMode
                horizontalAlignment: hint.horizontalAlignment
                color: "#B3000000"
                Accessible.ignored: true
            }
            Text {
                id: hint

                textFormat: Text.PlainText
                objectName: "qrHint"
                width: parent.width
                text: qsTrId("scanQrHint") + "\n" + page.acceptsText
                color: "white"
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: 15
                font.weight: Font.Medium
            }
        }
    }

    ColumnLayout {
        id: noCamera

        objectName: "qrNoCamera"
        visible: !scanner.cameraAvailable
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -(pictureButtons.height + 24) / 2
        width: Math.min(parent.width - 48, 400)
        spacing: 12

        Icon {
            name: "videocam_off"
            size: 56
            color: Theme.onSurfaceVariant
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 4
        }
        Label {
            text: qsTrId("scanQrNoCamera")
            color: Theme.onSurface
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 18
            font.weight: Font.DemiBold
            Layout.fillWidth: true
        }
        PlainLabel {
            objectName: "qrAccepts"
            text: page.acceptsText
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            font.weight: Font.Medium
            Layout.fillWidth: true
        }
        Label {
            text: qsTrId("scanQrNoCameraBody")
            color: Theme.onSurfaceVariant
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            lineHeight: 1.3
            Layout.fillWidth: true
        }
    }

    // Pictures: always offered, near the bottom over the preview, or under the no-camera message;
    // side by side when they fit, one above the other (equally wide) when they do not.
    Grid {
        id: pictureButtons

        readonly property real widest: Math.max(openImage.implicitWidth, pasteImage.implicitWidth)
        readonly property bool sideBySide: openImage.implicitWidth + pasteImage.implicitWidth + columnSpacing
                                           <= page.width - 32

        columns: sideBySide ? 2 : 1
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: scanner.cameraAvailable ? parent.bottom : undefined
        anchors.top: scanner.cameraAvailable ? undefined : noCamera.bottom
        anchors.bottomMargin: 24
        anchors.topMargin: 28
        columnSpacing: 12
        rowSpacing: 10


        FilledButton {
            id: openImage
            objectName: "qrOpenImage"
            width: pictureButtons.sideBySide ? implicitWidth : Math.min(pictureButtons.widest, page.width - 32)
            text: qsTrId("scanQrOpenImage")
            iconName: "image"
            enabled: !scanner.busy && !page.done
            onClicked: if (scanner.canOpenImageFiles()) fileDialog.open()
        }
        FilledButton {
            id: pasteImage
            objectName: "qrPasteImage"
            width: pictureButtons.sideBySide ? implicitWidth : Math.min(pictureButtons.widest, page.width - 32)
            text: qsTrId("scanQrPasteImage")
            iconName: "content_paste"
            tonal: true
            enabled: !scanner.busy && !page.done
            onClicked: page.pasteImage()
        }
    }
}
