import QtQuick
import Quorvi

// A Material icon by its ligature name ("settings", "help_outline"), drawn from the icon font.
// Icons that point along the reading direction (a back arrow, a chevron to the next page) set
// `directional`: they are drawn flipped when the layout runs right to left.
Item {
    id: icon

    property string name
    property real size: 24
    property color color: Theme.onSurface
    property bool directional: false
    // Whether the icon is drawn flipped: a directional icon in a right-to-left layout.
    readonly property bool flipped: directional && LayoutMirroring.enabled

    implicitWidth: size
    implicitHeight: size

    Accessible.ignored: true

    Text {
        id: glyph

        anchors.centerIn: parent
        text: icon.name
        textFormat: Text.PlainText
        color: icon.color
        font.family: Theme.iconFontFamily
        font.pixelSize: icon.size
        font.weight: Font.Normal
        transform: Scale {
            origin.x: glyph.width / 2
            xScale: icon.flipped ? -1 : 1
        }
    }
}
