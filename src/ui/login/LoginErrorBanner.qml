import QtQuick
import QtQuick.Layouts
import Quorvi

// The sign-in service's refusal, under the form that was sent.
RowLayout {
    id: banner

    required property LoginController controller

    visible: banner.controller.errorText !== ""
    spacing: 8
    Layout.fillWidth: true
    Icon {
        name: "error_outline"
        size: 20
        color: Theme.error
    }
    // The service's answer may carry its own words: outside text.
    PlainLabel {
        objectName: "loginError"
        text: banner.controller.errorText
        color: Theme.error
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
