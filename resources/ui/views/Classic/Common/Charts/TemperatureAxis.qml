import QtQuick 2.15
import Orvel 1.0

// The temperatures beside a chart, right-aligned and centred on their ticks; the host sets the
// size.
YTemperatureAxis {
    id: axis

    Repeater {
        model: axis.points

        Text {
            anchors.right: parent.right
            anchors.rightMargin: ui.i
            y: modelData.pos - height / 2
            text: modelData.label
            color: "#A0A6AF"
            font.pixelSize: ui.fsb / 3.375
        }
    }
}
