import QtQuick 2.15
import Orvel 1.0

// The day, month or year names over a chart, standing on the axis's lower edge.
XAxisTop {
    id: axis

    height: ui.c * 3 / 4

    Repeater {
        model: axis.points

        Text {
            x: index === 0 ? modelData.pos - width / 2
                           : (index === axis.points.length - 1 ? modelData.pos - width : modelData.pos)
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ui.i
            text: modelData.label
            color: Skin.application.gray
            font.pixelSize: ui.fsn
        }
    }
}
