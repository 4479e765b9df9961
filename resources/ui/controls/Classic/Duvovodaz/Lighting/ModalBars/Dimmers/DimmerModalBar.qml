import QtQuick 2.15
import ".."
import "../../Controls"

// The full bar of a dimmable light: the light bar base with the level slider right of the disk.
// Every level it sends is for this device alone.
LightBaseModalBar {
    id: bar
    objectName: "dimmerModalBar"

    readonly property QtObject dimmer: object
    property alias slider: levelSlider

    function sendLevel(val) {
        // Nothing that is no level goes to the device.
        if (typeof val !== "number" || !(val >= 0)) {
            console.warn("no level to send:", val)
            return
        }
        savePresetOnClose = true
        if (dimmer)
            dimmer.setLevel(val, true)
    }

    function loadPreset(preset) {
        if (preset.level !== undefined)
            levelSlider.newValue(Number(preset.level))
    }

    function savePreset(preset) {
        var level = dimmer && dimmer.level ? Number(dimmer.level.value) : 0
        preset.captionColor = String(disk.color)
        preset.level = level
        preset.captionText = level + "%"
        sessionSettings.dimmerPreset = preset
    }

    presetControl.preset: sessionSettings.dimmerPreset
    disk.color: Qt.darker(Skin.lighting.dimmingLightFill, 100 / Math.max(levelSlider.value, 1))
    disk.text: levelSlider.value > 0 ? levelSlider.value + "%" : Langpack.barLightStateOff
    disk.large: disk.pressed || levelSlider.pressed

    LightDimmer {
        id: levelSlider
        objectName: "levelSlider"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: ui.c * 7 + ui.i * 6
        ctrlLevel: bar.dimmer && bar.dimmer.level ? Number(bar.dimmer.level.value) : 0
        handle.color: Qt.rgba(Skin.lighting.dimmingLightFill.r, Skin.lighting.dimmingLightFill.g,
                              Skin.lighting.dimmingLightFill.b, Math.max(0, value) / 100)
        onNewValue: bar.sendLevel(val)
    }
}
