import QtQuick 2.15
import Orvel 1.0

// The values beside a chart, right-aligned and centred on their ticks; the host sets the size.
YAxisLeft {
    id: axis

    Repeater {
        model: axis.points

        Text {
            anchors.right: parent.right
            anchors.rightMargin: ui.i
            y: modelData.pos - height / 2
            text: modelData.label
            color: Skin.application.gray
            font.pixelSize: ui.fsn
        }
    }
}
