import QtQuick 2.15
import Orvel 1.0

// The 1D bar of a dimmable light: its level as a percentage of its range, its switch and a
// brightness slider over that range, which sends the level to this light alone.
LightBar {
    id: bar
    objectName: "dimmingLightBar1D"

    property var dimmer: null
    readonly property var levelChannel: dimmer ? dimmer.level : null
    readonly property bool levelValid: channelValid(levelChannel)
    readonly property real lower: dimmer ? dimmer.lowerLimit : 0
    readonly property real upper: dimmer ? dimmer.upperLimit : 100

    object: dimmer
    stateText: levelValid ? percentOf(levelChannel.value, lower, upper).toFixed(0) + "%" : "---"

    SliderPanel {
        objectName: "brightnessPanel"
        caption: Langpack.subjLightBrightness
        // The light's own scale; 0..100 where its limits give no range.
        min: bar.upper > bar.lower ? bar.lower : 0
        max: bar.upper > bar.lower ? bar.upper : 100
        current: bar.levelValid ? Number(bar.levelChannel.value) : 0
        valid: bar.levelValid
        onReleased: {
            if (bar.dimmer)
                bar.dimmer.setLevel(value, true)
        }
    }
}
