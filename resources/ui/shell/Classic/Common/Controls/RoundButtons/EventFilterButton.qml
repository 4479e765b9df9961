import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0

// Chooses what the scene's labels show. The choices follow the exclusive side bar, or the mode the
// button is given: a click shows or hides the labels, a long press lists the choices of the mode
// over the button.
StatusButton {
    id: button
    objectName: "eventsFilterSelector"

    // The name of a client option this button toggles instead, copied to showLabels; the labels'
    // state from before is put back when the button goes.
    property string duvovodazFilter: ""
    property bool expanded: false

    readonly property var states: typeof rootUI !== "undefined" && rootUI ? rootUI.subgStates : []
    readonly property var exclusive: {
        for (var i = 0; i < states.length; ++i) {
            if (states[i] && states[i].state === DuvovodazState.MONOPOLY)
                return states[i]
        }
        return null
    }
    // The mode of the exclusive side bar's page, which the button follows unless its user names
    // a mode of its own (the lighting area bar, open over an expanded side bar, does).
    readonly property string exclusiveMode: {
        if (!exclusive)
            return ""
        switch (exclusive.duvovodaz) {
        case DuvovodazType.Lighting:
            return exclusive.layer > 2 ? "light" : exclusive.layer === 2 ? "lightArea" : "lightSens"
        case DuvovodazType.Coworking:
            return "coworking"
        case DuvovodazType.Climate:
            return "climate"
        case DuvovodazType.Air:
            return "air"
        case DuvovodazType.Shading:
            return "shading"
        }
        return "none"
    }
    property string mode: exclusiveMode
    readonly property var modes: ({
        light: { option: "lightFilter", entries: [
            [LightFilter.Brightness, "engineryLightingBrightnessLabel"],
            [LightFilter.Name, "engineryLightingNameLabel"],
            [LightFilter.Address, "engineryLightingAdressLabel"],
            [LightFilter.DaliPhysicalMinLevel, "engineryLightingDaliPhysicalMinLevelLabel"],
            [LightFilter.DaliMinMaxLevels, "engineryLightingDaliMinMaxLevelsLabel"],
            [LightFilter.DaliPowerOnLevel, "engineryLightingDaliPowerOnLevelLabel"],
            [LightFilter.DaliSystemFailureLevel, "engineryLightingDaliSystemFailureLevelLabel"],
            [LightFilter.DaliGroups, "engineryLightingDaliGroupsLabel"],
            [LightFilter.DaliFadeTime, "engineryLightingDaliFadeTimeLabel"],
            [LightFilter.DaliFadeRate, "engineryLightingDaliFadeRateLabel"],
            [LightFilter.ColorTMP, "engineryLightingColorTmpLabel"],
            [LightFilter.Emergency, "engineryLightingEmergencyLabel"]] },
        lightSens: { option: "lightSensFilter", entries: [
            [LightSensFilter.Address, "engineryLightSensAdressLabel"],
            [LightSensFilter.Name, "engineryLightSensNameLabel"],
            [LightSensFilter.Groups, "engineryLightSensGroupsLabel"],
            [LightSensFilter.State, "engineryLightSensStateLabel"],
            [LightSensFilter.HoldTime, "engineryLightSensHoldTimeLabel"]] },
        lightArea: { option: "lightAreaFilter", entries: [
            [LightAreaFilter.State, "engineryLightingAreaStateLabel"],
            [LightAreaFilter.Name, "engineryLightingAreaNameLabel"],
            [LightAreaFilter.TuningType, "engineryLightingAreaTuningTypeLabel"],
            [LightAreaFilter.PresenceActions, "engineryLightingAreaPresenceActionsLabel"],
            [LightAreaFilter.TargetLuminocity, "engineryLightingAreaTargetLuminosityLabel"],
            [LightAreaFilter.Hysteresis, "engineryLightingAreaHysteresisLabel"],
            [LightAreaFilter.TuningSpeed, "engineryLightingAreaTuningSpeedLabel"]] },
        climate: { option: "climateFilter", entries: [
            [ClimateFilter.Temperature, "engineryClimateTmpLabel"],
            [ClimateFilter.Address, "engineryLightingAdressLabel"]] },
        shading: { option: "shadingFilter", entries: [
            [ShadingFilter.State, "engineryStadingStateLabel"],
            [ShadingFilter.Address, "engineryLightingAdressLabel"]] },
        coworking: { option: "", entries: [[0, "engineryCoworkingStateLabel"]] },
        air: { option: "", entries: [[0, "engineryStadingStateLabel"]] },
        none: { option: "", entries: [[0, "engineryStadingStateLabel"]] }
    })
    readonly property var modeEntry: modes[mode] !== undefined ? modes[mode] : null
    readonly property string option: modeEntry ? modeEntry.option : ""
    readonly property var entries: modeEntry ? modeEntry.entries : []
    readonly property int currentValue: option !== "" ? ClientSettings[option] : 0
    readonly property int currentIndex: {
        for (var i = 0; i < entries.length; ++i) {
            if (entries[i][0] === currentValue)
                return i
        }
        return entries.length > 0 ? 0 : -1
    }
    readonly property bool labelsShown: ClientSettings.showLabels
    property bool savedShowLabels: false

    function choose(index) {
        if (index < 0 || index >= entries.length)
            return
        if (option !== "")
            ClientSettings[option] = entries[index][0]
        if (!ClientSettings.showLabels) {
            ClientSettings.showLabels = true
            expanded = false
        }
    }

    function toggleLabels() {
        if (duvovodazFilter !== "") {
            ClientSettings[duvovodazFilter] = !ClientSettings[duvovodazFilter]
            ClientSettings.showLabels = ClientSettings[duvovodazFilter]
        } else {
            ClientSettings.showLabels = !ClientSettings.showLabels
        }
    }

    visible: entries.length > 0
    text: currentIndex >= 0 ? Langpack[entries[currentIndex][1]] : ""
    // The caption stays inside the ring: it wraps in a box whose corners touch the ring's inside
    // (0.82 and 0.57 of its diameter: 0.82² + 0.57² ≈ 1), wide enough for a short word and high
    // enough for three small lines, and shrinks below its size where a word or its lines would
    // still not fit (at the size alone most captions are one word wider than the ring).
    readonly property real innerRadius: width / 2 - border.border.width
    textItem.width: innerRadius * 2 * 0.82
    textItem.height: innerRadius * 2 * 0.57
    textItem.wrapMode: Text.WordWrap
    textItem.horizontalAlignment: Text.AlignHCenter
    textItem.verticalAlignment: Text.AlignVCenter
    textItem.fontSizeMode: Text.Fit
    textItem.minimumPixelSize: ui.fst * 0.8
    textItem.font.pixelSize: oneLine.width > textItem.width ? ui.fsm * 0.8 : ui.fsm
    textItem.color: labelsShown ? Skin.buttonBlackBorderHighLight : Skin.window.main
    border.visible: true
    border.border.color: labelsShown ? Skin.buttonBlackBorderHighLight : Skin.window.main

    onClicked: toggleLabels()
    onLpressed: expanded = true
    onVisibleChanged: if (!visible) expanded = false

    Component.onCompleted: savedShowLabels = ClientSettings.showLabels
    Component.onDestruction: {
        if (duvovodazFilter !== "")
            ClientSettings.showLabels = savedShowLabels
    }

    // The caption at the full size, to tell whether it wraps.
    TextMetrics {
        id: oneLine
        font.pixelSize: ui.fsm
        text: button.text
    }

    // Over the whole window while the list is out: a touch beside the list folds it.
    Item {
        id: overlay
        objectName: "filterOverlay"
        parent: button.expanded && button.Window.window ? button.Window.window.contentItem : button
        anchors.fill: parent
        visible: button.expanded
        z: 1000

        MouseArea {
            anchors.fill: parent
            onClicked: button.expanded = false
        }

        Column {
            id: list
            objectName: "filterEntries"
            readonly property point origin: button.expanded ? button.mapToItem(overlay, 0, 0) : Qt.point(0, 0)
            x: origin.x
            y: origin.y - height - ui.i
            spacing: ui.i

            Repeater {
                model: button.expanded ? button.entries : []

                Rectangle {
                    objectName: "filterEntry"
                    readonly property alias text: entryText.text
                    width: ui.c * 5
                    height: ui.c
                    radius: ui.c / 4
                    color: Skin.navButtonBackground

                    Text {
                        id: entryText
                        anchors.fill: parent
                        anchors.leftMargin: ui.i
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: Langpack[modelData[1]]
                        font.pixelSize: ui.fsm
                        color: index === button.currentIndex ? Skin.buttonBlackBorderHighLight : Skin.settingsMain
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: button.choose(index)
                    }
                }
            }
        }
    }
}
