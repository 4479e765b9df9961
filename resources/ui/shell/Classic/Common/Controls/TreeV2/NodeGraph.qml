import QtQuick 2.15
import QtQuick.Shapes 1.15

// The lines from a node's expand button down to its children: one step across to each target
// and one stroke down to the last. The targets are found again whenever the list changes or the
// children's column changes height, since either moves the rows.
ShapePath {
    id: graph

    property var targets: []
    // The shape the path is drawn in and the column the targets sit in.
    property Item area
    property Item column
    // Where the vertical stroke runs, in the shape.
    property real x0: 0
    // The strokes as last worked out: the line's path follows them by binding.
    property var lines: []

    function recompute() {
        var strokes = []
        var lastY = 0
        if (area && targets) {
            for (var i = 0; i < targets.length; ++i) {
                var target = targets[i]
                if (!target)
                    continue
                var top = target.mapToItem(area, 0, ui.c / 2)
                strokes.push([Qt.point(x0, top.y), Qt.point(top.x, top.y)])
                lastY = top.y
            }
            if (strokes.length > 0)
                strokes.push([Qt.point(x0, 0), Qt.point(x0, lastY)])
        }
        graph.lines = strokes
    }

    strokeWidth: 1
    strokeColor: "#B4BBCC"
    fillColor: "transparent"

    onTargetsChanged: recompute()
    onX0Changed: recompute()
    Component.onCompleted: {
        if (column)
            column.heightChanged.connect(recompute)
        recompute()
    }

    PathMultiline {
        paths: graph.lines
    }
}
