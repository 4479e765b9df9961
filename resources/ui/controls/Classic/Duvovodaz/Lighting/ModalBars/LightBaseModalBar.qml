import QtQuick 2.15
import "../../../Common/Bars/ModalBars/Centered"
import "../../../Common/Controls/StoredChannelViews" as Views
import "../../../Common/Controls/RoundButtons"

// The base of every light bar: the light's on/off disk in the middle, the preset last saved from
// a bar of this kind above it, the inspector button below, and for a DALI light its level
// limits, fade time and power on the left. Created by the light's scene control with `object`
// (the light) and `control` (the control). Derived bars bind presetControl.preset to their
// preset slot and implement savePreset(preset) and loadPreset(preset); they place their own
// sliders right of the disk.
SelfDestructiveModalBar {
    id: bar

    property alias disk: diskItem
    property alias preset: presetItem.preset
    property alias presetControl: presetItem
    property alias daliMin: minSlider
    property alias daliMax: maxSlider
    property alias fadeTime: fadeList
    property alias power: powerSlider
    property alias daliColumn: column
    property alias inspectorButton: inspector
    property bool savePresetOnClose: false
    // How far the whole composition stands left (negative) or right of the middle: a derived bar
    // whose sliders would run past its content in a narrow window moves it aside.
    property real centreShift: 0
    property color labelColor: Qt.darker(Skin.settingsMain, 1.5)
    // The fade times in the order of their enumerators.
    readonly property var fadeTimeKeys: [
        "enumProviderDaliLightingFadeTime0", "enumProviderDaliLightingFadeTime7",
        "enumProviderDaliLightingFadeTime10", "enumProviderDaliLightingFadeTime14",
        "enumProviderDaliLightingFadeTime20", "enumProviderDaliLightingFadeTime28",
        "enumProviderDaliLightingFadeTime40", "enumProviderDaliLightingFadeTime57",
        "enumProviderDaliLightingFadeTime80", "enumProviderDaliLightingFadeTime113",
        "enumProviderDaliLightingFadeTime160", "enumProviderDaliLightingFadeTime226",
        "enumProviderDaliLightingFadeTime320", "enumProviderDaliLightingFadeTime453",
        "enumProviderDaliLightingFadeTime640", "enumProviderDaliLightingFadeTime905"]
    readonly property string maxCaption: Langpack.barEntityPropertyProviderDaliLightingMaxLevelLabel + ", %"
    readonly property string minCaption: Langpack.barEntityPropertyProviderDaliLightingMinLevelLabel + ", %"
    readonly property string fadeTimeCaption: Langpack.barEntityPropertyProviderDaliLightingFadeTimeLabel
    // Whether the DALI column is up: settled once, when the bar is made.
    property bool dali: false
    property bool providersOpen: false
    // While a preset is being loaded the editors' writes are the preset's, not the user's.
    property bool loading: false

    // Derived bars add their own fields and store the preset in their slot.
    function savePreset(preset) {}
    // Derived bars apply their own fields of a preset being loaded.
    function loadPreset(preset) {}

    function fadeTimeText(index) {
        var key = fadeTimeKeys[index]
        return key === undefined ? "" : Langpack[key]
    }

    // A choice in the DALI column that differs from what the control shows goes to the control,
    // which sends it.
    function edited(view, property) {
        if (loading || !control)
            return
        var v = view.value
        if (v === undefined || v === null || Number(v) === Number(view.current))
            return
        savePresetOnClose = true
        control[property] = v
    }

    function applyPreset() {
        var p = presetItem.preset
        if (!presetItem.hasPreset)
            return
        if (dali && control) {
            loading = true
            if (p.daliMin !== undefined && Number(p.daliMin) !== 0) {
                control.daliMin = Number(p.daliMin)
                minSlider.value = Number(p.daliMin)
            }
            if (p.daliMax !== undefined && Number(p.daliMax) !== 0) {
                control.daliMax = Number(p.daliMax)
                maxSlider.value = Number(p.daliMax)
            }
            if (p.fadeTime !== undefined && Number(p.fadeTime) !== 0) {
                control.daliFadeTime = Number(p.fadeTime)
                fadeList.value = Number(p.fadeTime)
            }
            loading = false
        }
        bar.loadPreset(p)
        savePresetOnClose = false
    }

    function closeProviders() {
        if (providersOpen && control)
            control.closeProviders()
        providersOpen = false
    }

    caption.textFormat: Text.PlainText
    caption.text: object && object.name !== undefined ? String(object.name) : ""

    Component.onCompleted: {
        dali = !!(control && control.isDali)
        if (control) {
            control.openProviders()
            providersOpen = true
        }
    }
    onClosed: {
        if (savePresetOnClose) {
            var preset = {}
            if (dali && control) {
                preset.daliMin = Number(minSlider.value)
                preset.daliMax = Number(maxSlider.value)
                preset.fadeTime = Number(control.daliFadeTime)
                preset.fadeTimeCap = fadeTimeText(control.daliFadeTime)
            }
            bar.savePreset(preset)
        }
        closeProviders()
    }
    // A bar that goes without closing still gives back what it took.
    Component.onDestruction: closeProviders()

    PresetControl {
        id: presetItem
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: bar.centreShift
        y: parent.height / 2 - (ui.c * 6 + ui.i * 5) - height
        info: bar.dali ? [{"key": "daliMax", "caption": bar.maxCaption},
                          {"key": "daliMin", "caption": bar.minCaption},
                          {"key": "fadeTimeCap", "caption": bar.fadeTimeCaption}] : []
        onLoadPreset: bar.applyPreset()
    }

    LightOnOffButton {
        id: diskItem
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: bar.centreShift
        onClicked: {
            if (bar.object)
                bar.object.switchOn(true)
            bar.savePresetOnClose = true
        }
    }

    RoundButton {
        id: inspector
        objectName: "inspectorButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: bar.centreShift
        y: parent.height / 2 + ui.c * 6 + ui.i * 5
        img.source: "image://orvel/Classic/Images/Properties.svg?application.system1=" + Skin.settingsMain
        onClicked: {
            if (bar.object)
                engine.openInspectorBar(bar.object.devId)
        }
    }

    Column {
        id: column
        objectName: "daliColumn"
        visible: bar.dali
        spacing: ui.c / 2
        anchors.verticalCenter: parent.verticalCenter
        x: parent.width / 2 + bar.centreShift - (ui.c * 5 + ui.i * 4) - width

        DaliSlider {
            id: maxSlider
            objectName: "daliMaxSlider"
            label.text: bar.maxCaption
            label.color: bar.labelColor
            current: bar.dali && bar.control ? bar.control.daliMax : 0
            onValueChanged: bar.edited(maxSlider, "daliMax")
        }

        DaliSlider {
            id: minSlider
            objectName: "daliMinSlider"
            label.text: bar.minCaption
            label.color: bar.labelColor
            current: bar.dali && bar.control ? bar.control.daliMin : 0
            onValueChanged: bar.edited(minSlider, "daliMin")
        }

        Views.SelectList {
            id: fadeList
            objectName: "fadeTimeList"
            ignoreChannel: true
            width: ui.c * 7 + ui.i * 6
            label.text: bar.fadeTimeCaption
            label.color: bar.labelColor
            label.horizontalAlignment: Text.AlignRight
            label.font.bold: true
            model: bar.fadeTimeKeys.map(function(key) { return Langpack[key] })
            current: bar.dali && bar.control ? Number(bar.control.daliFadeTime) : 0
            onValueChanged: bar.edited(fadeList, "daliFadeTime")
        }

        DaliSlider {
            id: powerSlider
            objectName: "powerSlider"
            editable: false
            label.text: Langpack.engineryLightingPowerLabel
            label.color: bar.labelColor
            current: bar.dali && bar.control ? Number(bar.control.power()) : 0
        }
    }
}
