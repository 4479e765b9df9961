import QtQuick 2.15
import ".."
import "../../Controls"

// The full bar of an RGB light: the light bar base with a slider per colour channel right of
// the disk and, for a simple light (its level set apart from its colour), the level slider.
// The disk shows the chosen colour, the channels above it and the saturation below. Every
// command is for this device alone.
LightBaseModalBar {
    id: bar
    objectName: "rgbDimmerModalBar"

    readonly property QtObject rgbObject: object
    property alias red: redSlider.value
    property alias green: greenSlider.value
    property alias blue: blueSlider.value
    property alias level: levelSlider.value
    readonly property bool simple: !!(rgbObject && rgbObject.isSimple)
    readonly property var stored: rgbObject && rgbObject.color ? rgbObject.color.value : undefined
    readonly property bool isOn: !!(rgbObject && rgbObject.on && rgbObject.on.value === true)
    readonly property color fill: isOn ? Qt.rgba(red / 10000, green / 10000, blue / 10000,
                                                  simple ? Math.max(0, level) / 100 : 1)
                                       : Qt.rgba(0, 0, 0, 1)
    readonly property color textColor: Qt.rgba((fill.r + 0.3) % 1.0, (fill.g + 0.3) % 1.0, (fill.b + 0.3) % 1.0, 1)

    function channel(name) {
        var v = stored ? Number(stored[name]) : 0
        return isFinite(v) ? v : 0
    }
    function held(v, top) {
        var n = Number(v)
        return isFinite(n) ? Math.max(0, Math.min(top, n)) : 0
    }
    function to8(v) {
        return Math.round(v * 255 / 10000)
    }
    function saturation(r, g, b) {
        var top = Math.max(r, g, b)
        return top > 0 ? Math.round((top - Math.min(r, g, b)) / top * 100) : 0
    }

    function setColor() {
        if (rgbObject)
            rgbObject.setColor(Qt.rgba(red / 10000, green / 10000, blue / 10000, 1))
    }
    function sendColor() {
        setColor()
        savePresetOnClose = true
    }

    function loadPreset(preset) {
        red = held(preset.red, 10000)
        green = held(preset.green, 10000)
        blue = held(preset.blue, 10000)
        setColor()
        if (simple && rgbObject && preset.level !== undefined)
            rgbObject.setLevel(held(preset.level, 100), true)
    }

    function savePreset(preset) {
        var r = channel("r"), g = channel("g"), b = channel("b")
        preset.captionColor = String(disk.color)
        preset.red = r
        preset.green = g
        preset.blue = b
        if (simple) {
            var l = rgbObject && rgbObject.level ? Number(rgbObject.level.value) : 0
            preset.level = l
            preset.captionText = l + "%"
            sessionSettings.rgbsPreset = preset
        } else {
            preset.captionText = Math.round(Math.max(r, g, b) / 100) + "%"
            sessionSettings.rgbPreset = preset
        }
    }

    // A light that goes (another project) takes its bar with it.
    onRgbObjectChanged: {
        if (!rgbObject)
            close()
    }

    presetControl.preset: simple ? sessionSettings.rgbsPreset : sessionSettings.rgbPreset
    disk.color: fill
    disk.label.color: textColor
    disk.text: {
        var shown = simple ? Math.max(0, level) : Math.round(Math.max(red, green, blue) / 100)
        return shown > 0 ? shown + "%" : Langpack.barLightStateOff
    }
    disk.large: disk.pressed || redSlider.pressed || greenSlider.pressed || blueSlider.pressed

    Column {
        objectName: "colourCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.verticalCenter
        anchors.bottomMargin: ui.c * 1.5

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Langpack.barLightRGBColor
            textFormat: Text.PlainText
            font.pixelSize: ui.fss
            color: bar.textColor
        }
        Text {
            objectName: "colourLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: [bar.to8(bar.red), bar.to8(bar.green), bar.to8(bar.blue)].join("|")
            textFormat: Text.PlainText
            font.pixelSize: ui.fsm
            color: bar.textColor
        }
    }

    Column {
        objectName: "saturationCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.verticalCenter
        anchors.topMargin: ui.c * 1.5

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Langpack.barLightSaturation
            textFormat: Text.PlainText
            font.pixelSize: ui.fss
            color: bar.textColor
        }
        Text {
            objectName: "saturationLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: bar.saturation(bar.red, bar.green, bar.blue) + "%"
            textFormat: Text.PlainText
            font.pixelSize: ui.fsm
            color: bar.textColor
        }
    }

    GradientDimmer {
        id: redSlider
        objectName: "redSlider"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: ui.c * 5.5 + ui.i * 5
        min: 0
        max: 10000
        value: bar.channel("r")
        bottomColor: Qt.rgba(1, 0, 0, 0.1)
        topColor: Qt.rgba(1, 0, 0, 1)
        handle.color: Qt.rgba(value / 10000, 0, 0, 1)
        onNewValue: bar.sendColor()
    }

    GradientDimmer {
        id: greenSlider
        objectName: "greenSlider"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: ui.c * 8 + ui.i * 7
        min: 0
        max: 10000
        value: bar.channel("g")
        bottomColor: Qt.rgba(0, 1, 0, 0.1)
        topColor: Qt.rgba(0, 1, 0, 1)
        handle.color: Qt.rgba(0, value / 10000, 0, 1)
        onNewValue: bar.sendColor()
    }

    GradientDimmer {
        id: blueSlider
        objectName: "blueSlider"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: ui.c * 10.5 + ui.i * 10
        min: 0
        max: 10000
        value: bar.channel("b")
        bottomColor: Qt.rgba(0, 0, 1, 0.1)
        topColor: Qt.rgba(0, 0, 1, 1)
        handle.color: Qt.rgba(0, 0, value / 10000, 1)
        onNewValue: bar.sendColor()
    }

    LightDimmer {
        id: levelSlider
        objectName: "levelSlider"
        visible: bar.simple
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: ui.c * 13 + ui.i * 13
        ctrlLevel: bar.rgbObject && bar.rgbObject.level ? Number(bar.rgbObject.level.value) : 0
        handle.color: Qt.rgba(Skin.lighting.dimmingLightFill.r, Skin.lighting.dimmingLightFill.g,
                              Skin.lighting.dimmingLightFill.b, Math.max(0, value) / 100)
        onNewValue: {
            if (bar.rgbObject)
                bar.rgbObject.setLevel(val, true)
            bar.savePresetOnClose = true
        }
    }
}
