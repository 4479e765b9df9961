import QtQuick 2.15
import Orvel 1.0

// The percentages beside a chart, left-aligned and centred on their ticks; the host sets the
// size.
YPercentAxis {
    id: axis

    Repeater {
        model: axis.points

        Text {
            anchors.left: parent.left
            anchors.leftMargin: ui.i
            y: modelData.pos - height / 2
            text: modelData.label
            color: "#A0A6AF"
            font.pixelSize: ui.fsb / 3.375
        }
    }
}
