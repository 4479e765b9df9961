import QtQuick 2.15
import Orvel 1.0

// The time ticks under a chart. The end labels stay inside the axis: the first starts at its
// tick, the last ends at its tick, the others are centred on theirs.
XAxisBottom {
    id: axis

    height: ui.c * 0.75

    Repeater {
        model: axis.points

        Text {
            x: index === 0 ? modelData.pos
                           : (index === axis.points.length - 1 ? modelData.pos - width : modelData.pos - width / 2)
            text: modelData.label
            color: Skin.application.gray
            font.pixelSize: ui.fsb / 3.375
        }
    }
}
