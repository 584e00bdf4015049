import QtQuick
import QtQuick.Controls.Material
import Quorvi

// The QR scanner as an opener uses it: pushed on a StackView, its `finished` texts collected.
AppWindow {
    id: window

    property var finishedTexts: []
    // An opener that answers an accepted text with a page of its own, at once.
    property bool pushOnFinish: false

    function openScanner(mode) {
        const page = stack.push(scannerPage, { mode: mode }, StackView.Immediate);
        page.finished.connect(text => {
            window.finishedTexts = window.finishedTexts.concat([text]);
            if (window.pushOnFinish && text !== "")
                stack.push(nextPage, {}, StackView.Immediate);
        });
        return page;
    }

    function popTop() {
        stack.pop(StackView.Immediate);
    }

    width: 420
    height: 720
    visible: true

    Component {
        id: scannerPage

        QrScannerScreen {}
    }

    Component {
        id: nextPage

        TitledPage {
            objectName: "next"
            title: "Next"
        }
    }

    StackView {
        id: stack

        objectName: "stack"
        anchors.fill: parent
        initialItem: TitledPage {
            objectName: "home"
            title: "Home"
        }
    }
}
