import QtQuick 2.15
import Orvel 1.0

// The 1D bar of a tunable-white light: the dimmable light's bar with a colour-temperature
// slider from its warmest to its coolest colour in steps of 100 K.
LightBar {
    id: bar
    objectName: "tunableWhiteBar1D"

    property var twl: null
    readonly property var levelChannel: twl ? twl.level : null
    readonly property var temperatureChannel: twl ? twl.temperature : null
    readonly property bool levelValid: channelValid(levelChannel)
    readonly property bool temperatureValid: channelValid(temperatureChannel)
    readonly property real lower: twl ? twl.lowerLimit : 0
    readonly property real upper: twl ? twl.upperLimit : 100

    object: twl
    stateText: levelValid ? percentOf(levelChannel.value, lower, upper).toFixed(0) + "%" : "---"

    SliderPanel {
        objectName: "brightnessPanel"
        caption: Langpack.subjLightBrightness
        min: bar.upper > bar.lower ? bar.lower : 0
        max: bar.upper > bar.lower ? bar.upper : 100
        current: bar.levelValid ? Number(bar.levelChannel.value) : 0
        valid: bar.levelValid
        onReleased: {
            if (bar.twl)
                bar.twl.setLevel(value, true)
        }
    }

    SliderPanel {
        objectName: "temperaturePanel"
        caption: Langpack.subjLightLevel
        min: bar.twl ? bar.twl.warmestColor : 0
        max: bar.twl ? bar.twl.coolestColor : 0
        step: 100
        current: bar.temperatureValid ? Number(bar.temperatureChannel.value) : min
        valid: bar.temperatureValid
        format: function(v) { return Number(v).toFixed(0) }
        onReleased: {
            if (bar.temperatureChannel)
                bar.temperatureChannel.value = value
        }
    }
}
