import QtQuick
import QtQuick.Controls.Material
import Quorvi

// The speed test or the usage page on a stack of its own, above a blank first page, as a tab
// opens them (so the back button shows).
AppWindow {
    id: window

    property bool stats: false
    // A usage controller made by the test, for the usage page (its own when null).
    property StatsController statsController: null

    width: 420
    height: 820
    visible: true
    LayoutMirroring.enabled: LocaleProvider.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: blankPage
        Item {}
    }
    Component {
        id: speedPage
        SpeedTestScreen {}
    }
    Component {
        id: statsPage
        StatsScreen {}
    }

    StackView {
        id: stack
        objectName: "pageStack"
        anchors.fill: parent
        Component.onCompleted: {
            stack.push(blankPage, {}, StackView.Immediate);
            if (window.stats && window.statsController)
                stack.push(statsPage, { controller: window.statsController }, StackView.Immediate);
            else
                stack.push(window.stats ? statsPage : speedPage, {}, StackView.Immediate);
        }
    }
}
