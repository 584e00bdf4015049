import QtQuick
import QtQuick.Controls.Material
import Quorvi

// One tab of the main window: a stack of its own for the pages its screen opens. The window tells
// it whether it is laid out wide and hears when its screen asks for another tab or for the setup
// assistant (which covers the whole window), and when a page was closed (what it made is
// destroyed). `hasWork`: a page on the stack holds work of the user's.
StackView {
    id: stack

    property bool wide: false
    readonly property bool hasWork: {
        for (let i = 0; i < depth; ++i) {
            const page = get(i, StackView.DontLoad) as TitledPage;
            if (page && page.hasWork)
                return true;
        }
        return false;
    }
    property int _depthBefore: 0

    signal tabRequested(int tab)
    signal wizardRequested
    signal pageClosed

    onDepthChanged: {
        if (depth < _depthBefore)
            pageClosed();
        _depthBefore = depth;
    }
}
