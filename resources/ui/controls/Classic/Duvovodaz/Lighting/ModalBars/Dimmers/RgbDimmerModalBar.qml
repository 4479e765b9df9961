import QtQuick 2.15

// The full bar of an RGB light: the colour light's bar over the three colour channels, with the
// RGB lights' own presets.
ColourDimmerModalBar {
    objectName: "rgbDimmerModalBar"
    colourCaption: Langpack.barLightRGBColor
    presetSlot: "rgb"

    function sendColor() {
        sendColour()
    }
}
