import QtQuick
import QtQuick.Controls.Material
import Quorvi

// Pages as a tab opens them: pushed on a StackView above a first page. The approval page's answers
// are collected in `approvals`.
AppWindow {
    id: window

    property var approvals: []

    function openSecurity() {
        return stack.push(securityPage, {}, StackView.Immediate);
    }

    function openApproval(payload) {
        const page = stack.push(approvalPage, { payload: payload }, StackView.Immediate);
        page.finished.connect(approved => window.approvals = window.approvals.concat([approved]));
        return page;
    }

    width: 900
    height: 700
    visible: true
    LayoutMirroring.enabled: LocaleProvider.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    Component {
        id: securityPage
        SecuritySettingsScreen {}
    }

    Component {
        id: approvalPage
        QrApproveConfirmScreen {}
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
