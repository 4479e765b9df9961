import QtQuick 2.15
import "../../Controls"

// The full bar of an RGB light with a white channel: the colour light's bar with a fourth
// slider, for the white, which lightens the disk; the white is sent with the colour. Its presets
// are its own, never an RGB light's.
ColourDimmerModalBar {
    id: bar
    objectName: "rgbwDimmerModalBar"
    colourCaption: Langpack.barLightRGBWColor
    presetSlot: "rgbw"
    whiteSlider: whiteChannel

    function sendColorAndWhite() {
        sendColour()
    }

    GradientDimmer {
        id: whiteChannel
        objectName: "whiteSlider"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: bar.whitePlace + bar.centreShift
        min: 0
        max: 10000
        value: bar.channel("w")
        bottomColor: Qt.rgba(0, 0, 0, 1)
        topColor: Qt.rgba(1, 1, 1, 1)
        handle.color: Qt.rgba(value / 10000, value / 10000, value / 10000, 1)
        onNewValue: bar.sendColour()
    }
}
