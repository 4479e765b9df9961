import QtQuick 2.15
import Orvel 1.0
import "../../Components"

// The lighting subsystem's level on the 1D slider: it works only while the level channel holds a
// valid value, its caption is the level shown in percent, and a release sends the finger's level
// through the channel, whose setter checks the user's rights.
Slider {
    id: slider
    objectName: "lightLevelSlider"

    property var light: null
    readonly property var channel: light ? light.level : null
    readonly property bool channelValid: channel !== null && channel !== undefined
                                         && channel.state === StoreType.IsValid
    readonly property real channelValue: channelValid ? Number(channel.value) : 0
    readonly property real shownValue: pressed ? visualValue : current

    target: channel
    enabled: channelValid
    current: channelValue
    caption: shownValue.toFixed(0) + "%"

    // The slider keeps the released value as its own; the level shown is the channel's again,
    // which changes when the subsystem reports it.
    onReleased: current = Qt.binding(function() { return slider.channelValue })
}
