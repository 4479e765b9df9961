import QtQuick 2.15
import Orvel 1.0

// The 1D bar of an RGBW light: the RGB light's bar with a fourth slider for the white; a colour
// release sends the colour with the white, which travels as 0..255.
LightBar {
    id: bar
    objectName: "rgbwLightBar1D"

    property var rgbw: null
    readonly property var levelChannel: rgbw ? rgbw.level : null
    readonly property var colorChannel: rgbw ? rgbw.color : null
    readonly property bool levelValid: channelValid(levelChannel)
    readonly property bool colorValid: channelValid(colorChannel)

    function part(name) {
        var stored = colorChannel ? colorChannel.value : undefined
        var v = stored ? Number(stored[name]) : 0
        return isFinite(v) ? Math.max(0, Math.min(10000, v)) : 0
    }
    // Sends the light's colour and white with one channel replaced.
    function sendWith(name, value) {
        if (!rgbw)
            return
        var c = {r: part("r"), g: part("g"), b: part("b"), w: part("w")}
        c[name] = value
        rgbw.setColorAndWhite(Qt.rgba(c.r / 10000, c.g / 10000, c.b / 10000, 1), Math.round(c.w / 39.2156862745098))
    }

    object: rgbw
    stateText: levelValid ? Number(levelChannel.value).toFixed(0) + " %" : "---"

    SliderPanel {
        objectName: "brightnessPanel"
        caption: Langpack.subjLightBrightness
        current: bar.levelValid ? Number(bar.levelChannel.value) : 0
        valid: bar.levelValid
        onReleased: {
            if (bar.rgbw)
                bar.rgbw.setLevel(value, true)
        }
    }

    Repeater {
        model: [{caption: "red", key: "r"}, {caption: "green", key: "g"}, {caption: "blue", key: "b"},
                {caption: "white", key: "w"}]
        delegate: SliderPanel {
            objectName: modelData.caption + "Panel"
            width: ui.c * 13 + ui.i * 12
            caption: modelData.caption
            max: 10000
            current: bar.part(modelData.key)
            valid: bar.colorValid
            format: function(v) { return (v / 100).toFixed(1) }
            onReleased: bar.sendWith(modelData.key, value)
        }
    }
}
