import QtQuick 2.15
import ".."
import "../../Controls"

// The full bar of a tunable-white light: the light bar base with the colour-temperature slider
// and the level slider right of the disk. The temperature goes out in whole hundreds of kelvin,
// the level for this device alone.
LightBaseModalBar {
    id: bar
    objectName: "twDimmerModalBar"

    readonly property QtObject twObject: object
    property alias color: temperatureSlider.value
    property alias level: levelSlider.value
    property alias temperatureSlider: temperatureSlider
    property alias slider: levelSlider
    // The lower and upper ends of the temperatures the light offers, whichever way its limits run.
    readonly property real lowestKelvin: twObject ? Math.min(twObject.coolestColor, twObject.warmestColor) : 0
    readonly property real highestKelvin: twObject ? Math.max(twObject.coolestColor, twObject.warmestColor) : 0
    readonly property color coolColor: Qt.rgba(0.0, 0.63, 0.99, 1)
    readonly property color warmColor: Qt.rgba(0.99, 0.74, 0.0, 1)
    readonly property color textColor: Qt.rgba((disk.color.r + 0.3) % 1.0, (disk.color.g + 0.3) % 1.0,
                                               (disk.color.b + 0.3) % 1.0, 1)

    // Whole hundreds of kelvin, kept within the light's limits.
    function roundedKelvin(value) {
        var k = Math.round(Number(value) / 100) * 100
        if (!(k >= lowestKelvin))
            k = lowestKelvin
        if (k > highestKelvin)
            k = highestKelvin
        return k
    }

    function sendTemperature(value) {
        if (typeof value !== "number" || !isFinite(value)) {
            console.warn("no temperature to send:", value)
            return
        }
        savePresetOnClose = true
        if (twObject)
            twObject.temperature.value = roundedKelvin(value)
    }

    function sendLevel(val) {
        // Nothing that is no level goes to the device.
        if (typeof val !== "number" || !(val >= 0)) {
            console.warn("no level to send:", val)
            return
        }
        savePresetOnClose = true
        if (twObject)
            twObject.setLevel(val, true)
    }

    function loadPreset(preset) {
        if (preset.color !== undefined && twObject)
            twObject.temperature.value = roundedKelvin(preset.color)
        if (preset.level !== undefined)
            levelSlider.newValue(Number(preset.level))
    }

    function savePreset(preset) {
        preset.captionColor = String(disk.color)
        preset.color = roundedKelvin(bar.color)
        preset.level = Number(bar.level)
        preset.captionText = Number(bar.level) + "%"
        sessionSettings.twPreset = preset
    }

    // A bar whose light has gone, with the project it came from, has nothing left to show.
    onObjectChanged: if (!object) bar.close()
    onControlChanged: if (!control) bar.close()

    presetControl.preset: sessionSettings.twPreset
    disk.color: Qt.darker(temperatureSlider.handle.color, 100 / Math.max(levelSlider.value, 1))
    disk.text: levelSlider.value > 0 ? levelSlider.value + "%" : Langpack.barLightStateOff
    disk.label.color: bar.textColor
    disk.label.font.pixelSize: ui.fsb * 2
    disk.large: disk.pressed || levelSlider.pressed || temperatureSlider.pressed

    // Under the level, over the disk.
    Text {
        objectName: "kelvinLabel"
        parent: bar.disk
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: bar.disk.label.bottom
        text: bar.roundedKelvin(bar.color) + "K"
        textFormat: Text.PlainText
        font.pixelSize: ui.fsm
        color: bar.textColor
    }

    GradientDimmer {
        id: temperatureSlider
        objectName: "temperatureSlider"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: ui.c * 6 + ui.i * 5
        min: bar.twObject ? bar.twObject.coolestColor : 0
        max: bar.twObject ? bar.twObject.warmestColor : 0
        value: bar.twObject ? Number(bar.twObject.temperature.value) : 0
        handle.color: bar.control ? bar.control.rgbColor(value) : "white"
        // Over the strip, under the handle.
        handle.z: 1
        bottomColor: bar.coolColor
        topColor: bar.warmColor
        onNewValue: bar.sendTemperature(val)

        // The strip's two ends with white between them, from the warm end at the top.
        Rectangle {
            objectName: "temperatureGradient"
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: bar.warmColor }
                GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 1) }
                GradientStop { position: 1.0; color: bar.coolColor }
            }
        }
    }

    Text {
        objectName: "warmestLabel"
        anchors.horizontalCenter: temperatureSlider.horizontalCenter
        anchors.bottom: temperatureSlider.top
        anchors.bottomMargin: ui.i
        text: bar.twObject ? String(bar.twObject.warmestColor) : ""
        textFormat: Text.PlainText
        font.pixelSize: ui.fsn
        color: Skin.settingsMain
    }

    Text {
        objectName: "coolestLabel"
        anchors.horizontalCenter: temperatureSlider.horizontalCenter
        anchors.top: temperatureSlider.bottom
        anchors.topMargin: ui.i
        text: bar.twObject ? String(bar.twObject.coolestColor) : ""
        textFormat: Text.PlainText
        font.pixelSize: ui.fsn
        color: Skin.settingsMain
    }

    LightDimmer {
        id: levelSlider
        objectName: "levelSlider"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: ui.c * 10 + ui.i * 9
        ctrlLevel: bar.twObject && bar.twObject.level ? Number(bar.twObject.level.value) : 0
        handle.color: Qt.rgba(Skin.lighting.dimmingLightFill.r, Skin.lighting.dimmingLightFill.g,
                              Skin.lighting.dimmingLightFill.b, Math.max(0, value) / 100)
        onNewValue: bar.sendLevel(val)
    }
}
