import QtQuick
import QtQuick.Shapes

// The brand mark: a dark rounded square with three open rings around a dot. The rings are drawn in a
// 1024-unit design space scaled to `size`; each opens by 81 degrees, the opening turning by a
// quarter from ring to ring.
Item {
    id: mark

    property real size: 28

    implicitWidth: size
    implicitHeight: size

    Accessible.role: Accessible.Graphic
    Accessible.name: qsTrId("appTitle")

    Item {
        id: drawing

        readonly property real unit: mark.size / 1024
        readonly property real centre: mark.size / 2
        readonly property real sweep: 4.869468613064179 * 180 / Math.PI

        width: mark.size
        height: mark.size
        anchors.centerIn: parent
        // The drawing depends on the size alone: it is rendered once into a layer and reused until
        // the size changes.
        layer.enabled: true
        layer.smooth: true
        layer.samples: 4

        Rectangle {
            anchors.fill: parent
            radius: 0.26 * mark.size
            color: "#1A1A2E"
            antialiasing: true
        }

        Shape {
            anchors.fill: parent
            antialiasing: true

            ShapePath {
                strokeColor: "#00E676"
                strokeWidth: 0.075 * mark.size
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap

                PathAngleArc {
                    moveToStart: true
                    centerX: drawing.centre
                    centerY: drawing.centre
                    radiusX: 372 * drawing.unit
                    radiusY: 372 * drawing.unit
                    startAngle: -0.873 * 180 / Math.PI
                    sweepAngle: drawing.sweep
                }
                PathAngleArc {
                    moveToStart: true
                    centerX: drawing.centre
                    centerY: drawing.centre
                    radiusX: 252 * drawing.unit
                    radiusY: 252 * drawing.unit
                    startAngle: 0.698 * 180 / Math.PI
                    sweepAngle: drawing.sweep
                }
                PathAngleArc {
                    moveToStart: true
                    centerX: drawing.centre
                    centerY: drawing.centre
                    radiusX: 132 * drawing.unit
                    radiusY: 132 * drawing.unit
                    startAngle: 2.269 * 180 / Math.PI
                    sweepAngle: drawing.sweep
                }
            }

            ShapePath {
                strokeColor: "transparent"
                strokeWidth: 0
                fillColor: "#00E676"

                PathAngleArc {
                    moveToStart: true
                    centerX: drawing.centre
                    centerY: drawing.centre
                    radiusX: 55 * drawing.unit
                    radiusY: 55 * drawing.unit
                    startAngle: 0
                    sweepAngle: 360
                }
            }
        }
    }
}
