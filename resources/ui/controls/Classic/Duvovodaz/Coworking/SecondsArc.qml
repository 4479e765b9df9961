import QtQuick 2.15
import QtQuick.Shapes 1.15

// A dashed circle that steps like a seconds hand, and spins while the resource is busy.
Item {
    id: arc

    property bool busy: false
    property real value: 0
    readonly property real radius: ui.c * 4.5 + ui.i * 4
    readonly property real stroke: ui.i
    // A sixth of the circle in stroke widths, of which a dash takes nine tenths.
    readonly property real sixth: 2 * Math.PI * radius / 6 / Math.max(1, stroke)

    width: ui.c * 10 + ui.i * 9
    height: width
    rotation: busy ? Math.floor(value * 24) : Math.floor(value) * 6

    // A step a second needs no frame between the steps; only the spinner runs smoothly.
    Timer {
        interval: 1000
        repeat: true
        running: !arc.busy
        onTriggered: arc.value = (Math.floor(arc.value) + 1) % 60
    }
    NumberAnimation on value {
        running: arc.busy
        from: 0
        to: 60
        duration: 60000
        loops: Animation.Infinite
    }

    Shape {
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            fillColor: "transparent"
            strokeColor: Skin.settingsMain
            strokeWidth: arc.stroke
            strokeStyle: ShapePath.DashLine
            dashPattern: [arc.sixth * 0.9, arc.sixth * 0.1]
            capStyle: ShapePath.FlatCap
            startX: arc.width / 2 + arc.radius
            startY: arc.height / 2
            PathAngleArc {
                centerX: arc.width / 2; centerY: arc.height / 2
                radiusX: arc.radius; radiusY: arc.radius
                startAngle: 0
                sweepAngle: 360
                moveToStart: false
            }
        }
    }
}
