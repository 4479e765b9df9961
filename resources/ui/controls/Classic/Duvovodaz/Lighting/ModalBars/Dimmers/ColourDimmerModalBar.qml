import QtQuick 2.15
import ".."
import "../../Controls"

// The full bar of a colour light, which the RGB and RGBW bars specialise: the light bar base with
// a slider per colour channel right of the disk and, for a simple light (its level set apart
// from its colour), the level slider. The disk shows the chosen colour, the channels above it
// and the saturation below. A bar that sets `whiteSlider` to a fourth slider of its own has a
// white channel: it lightens the disk, is sent with the colour and is kept in the presets. Every
// command is for this device alone.
LightBaseModalBar {
    id: bar

    // The caption above the channels, and the session settings' preset slots of the kind:
    // presetSlot + "Preset", and presetSlot + "sPreset" for a simple light.
    property string colourCaption
    property string presetSlot
    property Item whiteSlider: null
    readonly property bool withWhite: whiteSlider !== null

    readonly property QtObject colourObject: object
    property alias red: redSlider.value
    property alias green: greenSlider.value
    property alias blue: blueSlider.value
    readonly property real white: withWhite ? whiteSlider.value : 0
    property alias level: levelSlider.value
    readonly property bool simple: !!(colourObject && colourObject.isSimple)
    readonly property var stored: colourObject && colourObject.color ? colourObject.color.value : undefined
    readonly property bool isOn: !!(colourObject && colourObject.on && colourObject.on.value === true)
    readonly property color colour: Qt.rgba(red / 10000, green / 10000, blue / 10000, simple ? Math.max(0, level) / 100 : 1)
    readonly property color fill: !isOn ? Qt.rgba(0, 0, 0, 1) : withWhite ? Qt.lighter(colour, white / 10000 + 0.5) : colour
    readonly property color textColor: Qt.rgba((fill.r + 0.3) % 1.0, (fill.g + 0.3) % 1.0, (fill.b + 0.3) % 1.0, 1)
    readonly property string presetKey: presetSlot + (simple ? "sPreset" : "Preset")
    // Where each slider stands right of the disk's middle. With a white slider the colour sliders
    // stand closer, and the level slider one step further.
    readonly property real redPlace: ui.c * 5.5 + ui.i * 5
    readonly property real greenPlace: withWhite ? ui.c * 7.5 + ui.i * 7 : ui.c * 8 + ui.i * 7
    readonly property real bluePlace: withWhite ? ui.c * 9.5 + ui.i * 9 : ui.c * 10.5 + ui.i * 10
    readonly property real whitePlace: ui.c * 11.5 + ui.i * 11
    readonly property real levelPlace: withWhite ? ui.c * 13.5 + ui.i * 13 : ui.c * 13 + ui.i * 13
    // The right edge of the last slider shown, from the disk's middle: the level slider's, or the
    // handle of the last colour slider.
    readonly property real slidersReach: simple ? levelPlace + levelSlider.width / 2
                                                : (withWhite ? whitePlace : bluePlace) + redSlider.handle.width / 2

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
    // The strongest channel, the white among them where there is one.
    function strongest(r, g, b, w) {
        return withWhite ? Math.max(r, g, b, w) : Math.max(r, g, b)
    }
    function saturation(r, g, b) {
        var top = Math.max(r, g, b)
        return top > 0 ? Math.round((top - Math.min(r, g, b)) / top * 100) : 0
    }

    // The white travels as 0..255, its fraction dropped; the light scales it back.
    function applyColour() {
        if (!colourObject)
            return
        var c = Qt.rgba(red / 10000, green / 10000, blue / 10000, 1)
        if (withWhite)
            colourObject.setColorAndWhite(c, Math.floor(held(white, 10000) / 39.2156862745098))
        else
            colourObject.setColor(c)
    }
    function sendColour() {
        applyColour()
        savePresetOnClose = true
    }

    function loadPreset(preset) {
        red = held(preset.red, 10000)
        green = held(preset.green, 10000)
        blue = held(preset.blue, 10000)
        if (withWhite)
            whiteSlider.value = held(preset.white, 10000)
        applyColour()
        if (simple && colourObject && preset.level !== undefined)
            colourObject.setLevel(held(preset.level, 100), true)
    }

    function savePreset(preset) {
        var r = channel("r"), g = channel("g"), b = channel("b"), w = withWhite ? channel("w") : 0
        preset.captionColor = String(disk.color)
        preset.red = r
        preset.green = g
        preset.blue = b
        if (withWhite)
            preset.white = w
        if (simple) {
            var l = colourObject && colourObject.level ? Number(colourObject.level.value) : 0
            preset.level = l
            preset.captionText = l + "%"
        } else {
            preset.captionText = Math.round(strongest(r, g, b, w) / 100) + "%"
        }
        sessionSettings[presetKey] = preset
    }

    // A light that goes (another project) takes its bar with it.
    onColourObjectChanged: {
        if (!colourObject)
            close()
    }

    // A window too narrow for the sliders beside the centred disk (the level slider's edge runs to
    // the window's at 1280 x 800) moves the whole composition left until they fit the content;
    // a wider one keeps it centred.
    centreShift: Math.min(0, content.width / 2 - slidersReach)
    presetControl.preset: sessionSettings[presetKey]
    disk.color: fill
    disk.label.color: textColor
    disk.text: {
        var shown = simple ? Math.max(0, level) : Math.round(strongest(red, green, blue, white) / 100)
        return shown > 0 ? shown + "%" : Langpack.barLightStateOff
    }
    disk.large: disk.pressed || redSlider.pressed || greenSlider.pressed || blueSlider.pressed
                || (withWhite && whiteSlider.pressed)

    Column {
        objectName: "colourCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: bar.centreShift
        anchors.bottom: parent.verticalCenter
        anchors.bottomMargin: ui.c * 1.5

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: bar.colourCaption
            textFormat: Text.PlainText
            font.pixelSize: ui.fss
            color: bar.textColor
        }
        Text {
            objectName: "colourLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: [bar.to8(bar.red), bar.to8(bar.green), bar.to8(bar.blue)]
                  .concat(bar.withWhite ? [bar.to8(bar.white)] : []).join("|")
            textFormat: Text.PlainText
            font.pixelSize: ui.fsm
            color: bar.textColor
        }
    }

    Column {
        objectName: "saturationCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: bar.centreShift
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
        anchors.horizontalCenterOffset: bar.redPlace + bar.centreShift
        min: 0
        max: 10000
        value: bar.channel("r")
        bottomColor: Qt.rgba(1, 0, 0, 0.1)
        topColor: Qt.rgba(1, 0, 0, 1)
        handle.color: Qt.rgba(value / 10000, 0, 0, 1)
        onNewValue: bar.sendColour()
    }

    GradientDimmer {
        id: greenSlider
        objectName: "greenSlider"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: bar.greenPlace + bar.centreShift
        min: 0
        max: 10000
        value: bar.channel("g")
        bottomColor: Qt.rgba(0, 1, 0, 0.1)
        topColor: Qt.rgba(0, 1, 0, 1)
        handle.color: Qt.rgba(0, value / 10000, 0, 1)
        onNewValue: bar.sendColour()
    }

    GradientDimmer {
        id: blueSlider
        objectName: "blueSlider"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: bar.bluePlace + bar.centreShift
        min: 0
        max: 10000
        value: bar.channel("b")
        bottomColor: Qt.rgba(0, 0, 1, 0.1)
        topColor: Qt.rgba(0, 0, 1, 1)
        handle.color: Qt.rgba(0, 0, value / 10000, 1)
        onNewValue: bar.sendColour()
    }

    LightDimmer {
        id: levelSlider
        objectName: "levelSlider"
        visible: bar.simple
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: bar.levelPlace + bar.centreShift
        ctrlLevel: bar.colourObject && bar.colourObject.level ? Number(bar.colourObject.level.value) : 0
        handle.color: Qt.rgba(Skin.lighting.dimmingLightFill.r, Skin.lighting.dimmingLightFill.g,
                              Skin.lighting.dimmingLightFill.b, Math.max(0, value) / 100)
        onNewValue: {
            if (bar.colourObject)
                bar.colourObject.setLevel(val, true)
            bar.savePresetOnClose = true
        }
    }
}
