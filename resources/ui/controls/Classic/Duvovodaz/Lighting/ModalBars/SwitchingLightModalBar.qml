import QtQuick 2.15

// The bar of a switched light: the light bar base, its disk showing and switching this light.
LightBaseModalBar {
    id: bar
    objectName: "switchingLightModalBar"

    readonly property QtObject swObject: object
    readonly property bool isOn: !!(swObject && swObject.on && swObject.on.value === true)

    // A preset switches this light alone, as the other light bars' presets set their light.
    function loadPreset(preset) {
        if (preset.isOn === undefined || !swObject)
            return
        if (preset.isOn === true)
            swObject.lightOn(true)
        else
            swObject.lightOff(true)
    }

    function savePreset(preset) {
        preset.captionText = isOn ? "On" : "Off"
        preset.captionColor = String(disk.color)
        preset.isOn = isOn
        sessionSettings.swPreset = preset
    }

    presetControl.preset: sessionSettings.swPreset
    disk.color: isOn ? Skin.lighting.switchingLightFill : "black"
    disk.text: isOn ? "On" : "Off"
}
