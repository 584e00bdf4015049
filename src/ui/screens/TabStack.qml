import QtQuick
import QtQuick.Controls.Material

// One tab of the main window: a stack of its own for the pages its screen opens. The window tells
// it whether it is laid out wide and hears when its screen asks for another tab or for the setup
// assistant (which covers the whole window).
StackView {
    property bool wide: false

    signal tabRequested(int tab)
    signal wizardRequested
}
