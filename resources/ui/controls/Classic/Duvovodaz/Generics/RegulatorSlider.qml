import QtQuick 2.15
import QtQuick.Controls 2.15

// The level slider shown under the finger while a generic regulator is held. The scene control
// creates it with "regulator", calls open() with the press point on the scene, writes "cursor"
// in the slider's own coordinates as the finger moves and reads "value" when it lets go.
Slider {
    id: slider
    objectName: "regulatorSlider"

    property QtObject regulator: null
    property var cursor
    property int presizion: 0

    function number(v) {
        return typeof v === "number" && !isNaN(v)
    }

    function open(pt) {
        var params = regulator ? regulator.params : null
        if (params) {
            if (number(params.max))
                to = params.max
            if (number(params.min))
                from = params.min
            if (number(params.step))
                stepSize = params.step
            presizion = Math.max(params.precision, 0)
        }
        value = regulator && regulator.level ? Number(regulator.level.value) : from
        x = pt.x - width / 2
        y = pt.y - (visualPosition * (height - width) + width / 2)
        visible = true
    }

    onCursorChanged: {
        if (!cursor || height <= 0)
            return
        var progress = Math.max(0, Math.min(1, 1 - cursor.y / height))
        value = valueAt(progress)
    }

    // What the slider spans when the project gives no limits.
    from: 0
    to: 100
    stepSize: 0
    orientation: Qt.Vertical
    visible: false
    width: ui.c
    height: ui.c * 4
    padding: 0

    Component.onCompleted: {
        if (typeof dadod !== "undefined" && dadod)
            parent = dadod
    }

    background: Rectangle {
        x: (slider.width - width) / 2
        width: ui.i / 2
        height: slider.height
        color: Skin.window.main
    }

    handle: Rectangle {
        objectName: "handle"
        x: (slider.width - width) / 2
        y: slider.visualPosition * (slider.height - height)
        width: slider.width
        height: width
        radius: width / 2
        color: Skin.generic.main
        border.color: Skin.settingsMain
        border.width: ui.i / 4

        Text {
            objectName: "valueLabel"
            anchors.right: parent.left
            anchors.rightMargin: ui.i
            anchors.verticalCenter: parent.verticalCenter
            text: slider.value.toFixed(slider.presizion)
            textFormat: Text.PlainText
            font.pixelSize: ui.fss
            color: Skin.settingsMain
        }
    }

    Text {
        objectName: "topLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.top
        text: slider.to.toFixed(slider.presizion)
        textFormat: Text.PlainText
        font.pixelSize: ui.fss
        color: Skin.settingsMain
    }

    Text {
        objectName: "bottomLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.bottom
        text: slider.from.toFixed(slider.presizion)
        textFormat: Text.PlainText
        font.pixelSize: ui.fss
        color: Skin.settingsMain
    }
}
