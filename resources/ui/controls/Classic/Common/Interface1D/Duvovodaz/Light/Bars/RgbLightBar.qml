import QtQuick 2.15
import Orvel 1.0

// The 1D bar of an RGB light: its level, its switch, a brightness slider and one slider per
// colour channel (0..10000); a colour release sends the whole colour, the other channels as
// the light shows them.
LightBar {
    id: bar
    objectName: "rgbLightBar1D"

    property var rgb: null
    readonly property var levelChannel: rgb ? rgb.level : null
    readonly property var colorChannel: rgb ? rgb.color : null
    readonly property bool levelValid: channelValid(levelChannel)
    readonly property bool colorValid: channelValid(colorChannel)

    // One channel of the light's colour, 0..10000.
    function part(name) {
        var stored = colorChannel ? colorChannel.value : undefined
        var v = stored ? Number(stored[name]) : 0
        return isFinite(v) ? Math.max(0, Math.min(10000, v)) : 0
    }
    // The light's colour with one channel replaced.
    function colourWith(name, value) {
        var c = {r: part("r"), g: part("g"), b: part("b")}
        c[name] = value
        return Qt.rgba(c.r / 10000, c.g / 10000, c.b / 10000, 1)
    }

    object: rgb
    stateText: levelValid ? Number(levelChannel.value).toFixed(0) + " %" : "---"

    SliderPanel {
        objectName: "brightnessPanel"
        caption: Langpack.subjLightBrightness
        current: bar.levelValid ? Number(bar.levelChannel.value) : 0
        valid: bar.levelValid
        onReleased: {
            if (bar.rgb)
                bar.rgb.setLevel(value, true)
        }
    }

    Repeater {
        model: [{caption: "red", key: "r"}, {caption: "green", key: "g"}, {caption: "blue", key: "b"}]
        delegate: SliderPanel {
            objectName: modelData.caption + "Panel"
            width: ui.c * 13 + ui.i * 12
            caption: modelData.caption
            max: 10000
            current: bar.part(modelData.key)
            valid: bar.colorValid
            format: function(v) { return (v / 100).toFixed(1) }
            onReleased: {
                if (bar.rgb)
                    bar.rgb.setColor(bar.colourWith(modelData.key, value))
            }
        }
    }
}
