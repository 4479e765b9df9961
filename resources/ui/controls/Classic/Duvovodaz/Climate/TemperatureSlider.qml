import QtQuick 2.15
import Orvel 1.0

// The target temperature picker the climate side bar opens at the finger: the finger's height
// chooses one of the range's steps; the release writes the choice, in hundredths of kelvin, to
// the channel and closes the picker.
Item {
    id: slider

    // Degrees Celsius.
    property real minVal: 10
    property real maxVal: 20
    property real step: 1
    property real curVal: minVal
    property QtObject channel: null
    readonly property int positionCount: step > 0 && maxVal >= minVal ? Math.floor((maxVal - minVal) / step + 1e-9) + 1 : 1
    readonly property string valueText: curVal.toPrecision(3)
    readonly property real trackHeight: height - ui.c

    signal closed()

    visible: false
    width: ui.c * 2 + ui.i
    height: ui.c * 6 + ui.i * 5

    // The position nearest to the value, inside the range.
    function snap(value) {
        if (positionCount <= 1)
            return minVal
        var index = Math.round((value - minVal) / step)
        index = Math.min(Math.max(index, 0), positionCount - 1)
        return minVal + index * step
    }

    // point: where the finger is, in the parent's coordinates; value: the current target.
    function open(point, value) {
        curVal = snap(isFinite(value) ? value : minVal)
        x = point.x - width / 2
        y = point.y - (ui.c / 2 + (1 - (curVal - minVal) / Math.max(maxVal - minVal, step)) * trackHeight)
        visible = true
    }

    function move(point) {
        var fraction = 1 - (point.y - y - ui.c / 2) / Math.max(trackHeight, 1)
        curVal = snap(minVal + fraction * (maxVal - minVal))
    }

    // A value that does not convert is not written.
    function close() {
        var raw = Qt.cToKRaw(curVal)
        if (channel && isFinite(raw))
            channel.value = Math.round(raw)
        visible = false
        closed()
    }

    Rectangle {
        objectName: "track"
        anchors.fill: parent
        radius: ui.i
        color: Skin.window.background
        border.color: Skin.divider
        border.width: ui.i / 4

        Rectangle {
            objectName: "thumb"
            x: ui.i / 2
            width: parent.width - ui.i
            height: ui.c
            radius: ui.i
            y: (1 - (slider.curVal - slider.minVal) / Math.max(slider.maxVal - slider.minVal, slider.step))
               * slider.trackHeight
            color: Skin.climate.main

            Text {
                objectName: "value"
                anchors.centerIn: parent
                text: slider.valueText
                font.bold: true
                font.pixelSize: ui.fss
                color: Skin.window.background
            }
        }
    }
}
