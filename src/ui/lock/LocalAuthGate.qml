import QtQuick
import Quorvi

// Asks for local authentication before a sensitive action: `check(reason)` ends in one
// `decided(allowed)`. Without an app lock it asks whether to go on anyway; with biometric unlock
// switched on it tries the system prompt (with `reason`) first; otherwise, or when that fails, it
// asks for the PIN.
Item {
    id: gate

    signal decided(bool allowed)

    readonly property bool running: auth.running

    function check(reason) {
        auth.request(reason);
    }

    LocalAuthController {
        id: auth
        objectName: "localAuthController"
        onNoLockQuestion: noLock.open()
        onPinQuestion: pinPrompt.open()
        onDecided: allowed => gate.decided(allowed)
    }

    ConfirmDialog {
        id: noLock
        objectName: "localAuthNoLockDialog"
        title: qsTrId("localAuthNoLockTitle")
        text: qsTrId("localAuthNoLockBody")
        yesText: qsTrId("localAuthContinue")
        onAccepted: auth.answerNoLock(true)
        onRejected: auth.answerNoLock(false)
    }

    PinPromptDialog {
        id: pinPrompt
        onAnswered: verified => auth.answerPin(verified)
    }
}
