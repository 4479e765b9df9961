import QtQuick 2.15
import ".."
import "../../Controls"

// The full bar of an RGB light with a white channel: the RGB light's bar with a fourth slider,
// for the white, which lightens the disk; the white is sent with the colour. Its presets are
// its own, never an RGB light's.
LightBaseModalBar {
    id: bar
    objectName: "rgbwDimmerModalBar"

    readonly property QtObject rgbwObject: object
    property alias red: redSlider.value
    property alias green: greenSlider.value
    property alias blue: blueSlider.value
    property alias white: whiteSlider.value
    property alias level: levelSlider.value
    readonly property bool simple: !!(rgbwObject && rgbwObject.isSimple)
    readonly property var stored: rgbwObject && rgbwObject.color ? rgbwObject.color.value : undefined
    readonly property bool isOn: !!(rgbwObject && rgbwObject.on && rgbwObject.on.value === true)
    readonly property color fill: isOn ? Qt.lighter(Qt.rgba(red / 10000, green / 10000, blue / 10000,
                                                          simple ? Math.max(0, level) / 100 : 1),
                                                  white / 10000 + 0.5)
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

    // The white travels as 0..255, its fraction dropped; the light scales it back.
    function setColorAndWhite() {
        if (rgbwObject)
            rgbwObject.setColorAndWhite(Qt.rgba(red / 10000, green / 10000, blue / 10000, 1),
                                        Math.floor(held(white, 10000) / 39.2156862745098))
    }
    function sendColorAndWhite() {
        setColorAndWhite()
        savePresetOnClose = true
    }

    function loadPreset(preset) {
        red = held(preset.red, 10000)
        green = held(preset.green, 10000)
        blue = held(preset.blue, 10000)
        white = held(preset.white, 10000)
        setColorAndWhite()
        if (simple && rgbwObject && preset.level !== undefined)
            rgbwObject.setLevel(held(preset.level, 100), true)
    }

    function savePreset(preset) {
        var r = channel("r"), g = channel("g"), b = channel("b"), w = channel("w")
        preset.captionColor = String(disk.color)
        preset.red = r
        preset.green = g
        preset.blue = b
        preset.white = w
        if (simple) {
            var l = rgbwObject && rgbwObject.level ? Number(rgbwObject.level.value) : 0
            preset.level = l
            preset.captionText = l + "%"
            sessionSettings.rgbwsPreset = preset
        } else {
            preset.captionText = Math.round(Math.max(r, g, b, w) / 100) + "%"
            sessionSettings.rgbwPreset = preset
        }
    }

    // A light that goes (another project) takes its bar with it.
    onRgbwObjectChanged: {
        if (!rgbwObject)
            close()
    }

    presetControl.preset: simple ? sessionSettings.rgbwsPreset : sessionSettings.rgbwPreset
    disk.color: fill
    disk.label.color: textColor
    disk.text: {
        var shown = simple ? Math.max(0, level) : Math.round(Math.max(red, green, blue, white) / 100)
        return shown > 0 ? shown + "%" : Langpack.barLightStateOff
    }
    disk.large: disk.pressed || redSlider.pressed || greenSlider.pressed || blueSlider.pressed || whiteSlider.pressed

    Column {
        objectName: "colourCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.verticalCenter
        anchors.bottomMargin: ui.c * 1.5

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Langpack.barLightRGBWColor
            textFormat: Text.PlainText
            font.pixelSize: ui.fss
            color: bar.textColor
        }
        Text {
            objectName: "colourLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: [bar.to8(bar.red), bar.to8(bar.green), bar.to8(bar.blue), bar.to8(bar.white)].join("|")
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
        onNewValue: bar.sendColorAndWhite()
    }

    GradientDimmer {
        id: greenSlider
        objectName: "greenSlider"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: ui.c * 7.5 + ui.i * 7
        min: 0
        max: 10000
        value: bar.channel("g")
        bottomColor: Qt.rgba(0, 1, 0, 0.1)
        topColor: Qt.rgba(0, 1, 0, 1)
        handle.color: Qt.rgba(0, value / 10000, 0, 1)
        onNewValue: bar.sendColorAndWhite()
    }

    GradientDimmer {
        id: blueSlider
        objectName: "blueSlider"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: ui.c * 9.5 + ui.i * 9
        min: 0
        max: 10000
        value: bar.channel("b")
        bottomColor: Qt.rgba(0, 0, 1, 0.1)
        topColor: Qt.rgba(0, 0, 1, 1)
        handle.color: Qt.rgba(0, 0, value / 10000, 1)
        onNewValue: bar.sendColorAndWhite()
    }

    GradientDimmer {
        id: whiteSlider
        objectName: "whiteSlider"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: ui.c * 11.5 + ui.i * 11
        min: 0
        max: 10000
        value: bar.channel("w")
        bottomColor: Qt.rgba(0, 0, 0, 1)
        topColor: Qt.rgba(1, 1, 1, 1)
        handle.color: Qt.rgba(value / 10000, value / 10000, value / 10000, 1)
        onNewValue: bar.sendColorAndWhite()
    }

    LightDimmer {
        id: levelSlider
        objectName: "levelSlider"
        visible: bar.simple
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: ui.c * 13.5 + ui.i * 13
        ctrlLevel: bar.rgbwObject && bar.rgbwObject.level ? Number(bar.rgbwObject.level.value) : 0
        handle.color: Qt.rgba(Skin.lighting.dimmingLightFill.r, Skin.lighting.dimmingLightFill.g,
                              Skin.lighting.dimmingLightFill.b, Math.max(0, value) / 100)
        onNewValue: {
            if (bar.rgbwObject)
                bar.rgbwObject.setLevel(val, true)
            bar.savePresetOnClose = true
        }
    }
}
