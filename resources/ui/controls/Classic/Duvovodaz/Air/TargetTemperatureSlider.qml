import QtQuick 2.15
import Orvel 1.0
import "../../Common/Interface1D/Components"

// An air-handling unit's target temperature on the common drag slider, 10..30 °C by half a
// degree: the figure follows the finger while pressed, the release writes the temperature to the
// channel in hundredths of kelvin (the channel's gate checks the user's rights), and then the
// slider shows the channel again, as the unit reports it. A temperature that does not convert is
// not written.
Slider {
    id: slider
    objectName: "targetSlider"

    property QtObject channel: null
    readonly property bool channelValid: channel !== null && channel !== undefined
                                         && channel.state === StoreType.IsValid
    // The channel's value in °C inside the range; the bottom of the range while it has none.
    readonly property real channelC: {
        var c = channelValid ? Qt.kRawToC(Number(channel.value)) : NaN
        return isFinite(c) ? Math.max(min, Math.min(max, c)) : min
    }

    min: 10
    max: 30
    step: 0.5
    // The slider's own write would send degrees: the release below converts them.
    target: null
    enabled: channelValid
    current: channelC
    valueText: (pressed ? visualValue : current).toFixed(1) + "\u00BAC"

    onReleased: {
        var raw = Math.round(Qt.cToKRaw(visualValue))
        if (channelValid && isFinite(raw))
            channel.value = raw
        current = Qt.binding(function() { return slider.channelC })
    }
}
