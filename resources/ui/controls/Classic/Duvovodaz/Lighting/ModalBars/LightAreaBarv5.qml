import QtQuick 2.15
import Orvel 1.0
import "../../../Common/Bars/ModalBars/Centered"
import "../../../Common/Controls"
import "../../../Common/Controls/StoredChannelViews" as Views
import "../../../Common/Controls/RoundButtons"
import "../Controls"

// The bar of a lighting area, opened by a hold on the area with the version-5 interface: the
// area's switch, its sensors, luminosity, hold time, occupancy and vacancy actions and profile,
// the level and DALI limits of all its lights together, and the lighting pages to show them
// on. The scene stays usable behind it (the area's members are shown full screen there).
// Created by the area's scene control with `control`, `object` (the area) and `areaName`; the
// control writes the members' mean level into dimSlider and keeps the bar until it closes.
SelfDestructiveModalBar {
    id: bar
    objectName: "lightAreaBar"

    property string areaName: ""
    // The lighting page shown before the bar, shown again after it.
    property int lightPage: 3
    readonly property QtObject lightArea: object
    property bool showLights: true
    property alias dimSlider: levelDimmer
    property alias targetLuminocity: targetSlider
    property alias currentLuminocity: luminosityText
    property alias holdTime: holdSlider
    property alias pauseTimer: pauseRenewal
    property alias profileSelector: profileItem

    readonly property QtObject lighting: typeof rootUI !== "undefined" && rootUI && rootUI.subgStates
                                         ? rootUI.subgStates[DuvovodazType.Lighting] : null
    readonly property bool luminairesPage: !!lighting && lighting.layer > 2
    readonly property bool sensorsPage: !!lighting && lighting.layer < 2
    readonly property bool isOn: lever.value === LeverCtrlBase.On

    // While the profile selector is held, the profile it points at stands in for the area's own
    // tuning type and actions.
    readonly property var preview: profileItem.pressed ? profileRecord(profileItem.index) : null
    readonly property int tuning: preview ? enumOf(tuningTypes, preview.TuningType)
                                          : channelNumber(lightArea ? lightArea.tuningType : null)
    readonly property int occupancyAction: preview ? enumOf(occupancyActions, preview.OccupancyAction)
                                                   : channelNumber(lightArea ? lightArea.occupancyAction : null)
    readonly property int vacancyAction: preview ? enumOf(vacancyActions, preview.VacancyAction)
                                                 : channelNumber(lightArea ? lightArea.vacancyAction : null)
    readonly property int occupancyScene: channelNumber(lightArea ? lightArea.occupancyScene : null)
    readonly property int vacancyScene: channelNumber(lightArea ? lightArea.vacancyScene : null)
    readonly property bool lightSensorActive: tuning === tuningTypes.Combo || tuning === tuningTypes.Luminosity
    readonly property bool presenceSensorActive: tuning === tuningTypes.Combo || tuning === tuningTypes.Presence
    readonly property int luminosity: channelNumber(lightArea ? lightArea.luminosity : null)
    readonly property int targetLuminosity: channelNumber(lightArea ? lightArea.tarLuminosity : null)
    readonly property bool occupied: !!(lightArea && lightArea.presence && lightArea.presence.value === true)

    // The enumerators as the area's channels and its profiles' records name them.
    readonly property var tuningTypes: ({ Combo: 0, Presence: 1, Luminosity: 2, Idle: 3 })
    readonly property var occupancyActions: ({ LastLevel: 0, MaxLevel: 1, Level: 2, Scene: 3 })
    readonly property var vacancyActions: ({ MinLevel: 0, Level: 1, Scene: 2, Off: 3 })
    readonly property int customScene: 255
    readonly property string confirmBar: "Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar"
    readonly property string listBar: "Classic/Common/Bars/ModalBars/Centered/Selecting/SelectListBar"
    readonly property var occupancyIcons: ["AutoTurnOn", "On", "Light", "Scene1"]
    readonly property var vacancyIcons: ["Light", "LightSelector", "Scene1", "Off"]
    readonly property color activeCaption: "white"
    readonly property color inactiveCaption: Skin.application.gray

    property bool restored: false
    // From the start of the closing on: nothing more is renewed.
    property bool closing: false
    // The question or list the bar has open: it goes with the bar, unanswered.
    property QtObject question: null

    function channelNumber(channel) {
        var n = channel ? Number(channel.value) : NaN
        return isFinite(n) ? n : -1
    }

    // A profile's enumerator, written by name (or, from older records, by number).
    function enumOf(table, name) {
        if (typeof name === "number")
            return name
        var n = table[String(name)]
        return n === undefined ? -1 : n
    }

    function profileRecord(index) {
        var all = lightArea && lightArea.profiles ? lightArea.profiles.value : null
        var record = all ? all["Profile" + (index + 1)] : undefined
        return record && typeof record === "object" ? record : null
    }

    function icon(name) {
        return "image://orvel/Classic/Images/Duvovodaz/Lighting/" + name + ".svg?application.system1=" + Skin.settingsMain
    }

    function ask(message, answered) {
        var asking = rootUI.createBar(confirmBar, { "message": message })
        if (!asking)
            return
        question = asking
        asking.done.connect(function(res) {
            if (res)
                answered()
        })
        asking.open()
    }

    function writeOn(on) {
        if (lightArea && Boolean(lightArea.on.value) !== on)
            lightArea.on.value = on
    }

    // The two sensors' states as one tuning type.
    function writeTuning(lightSensor, presenceSensor) {
        if (!lightArea)
            return
        lightArea.tuningType.value = lightSensor && presenceSensor ? tuningTypes.Combo
                                   : presenceSensor ? tuningTypes.Presence
                                   : lightSensor ? tuningTypes.Luminosity : tuningTypes.Idle
    }

    function sliderEdited(view, channel) {
        if (!lightArea || profileItem.pressed || view.value === undefined || view.value === null)
            return
        if (Number(view.value) === Number(view.current))
            return
        channel.value = Number(view.value)
    }

    function occupancyEntry() {
        var a = channelNumber(lightArea ? lightArea.occupancyAction : null)
        return a === occupancyActions.Scene && occupancyScene !== customScene ? 4 + occupancyScene : a
    }

    function vacancyEntry() {
        var a = channelNumber(lightArea ? lightArea.vacancyAction : null)
        if (a !== vacancyActions.Scene)
            return a
        return vacancyScene === customScene ? 2 : 4 + vacancyScene
    }

    function chooseOccupancy(entry) {
        if (!lightArea || entry < 0)
            return
        if (entry < 3) {
            lightArea.occupancyAction.value = entry
        } else {
            lightArea.occupancyAction.value = occupancyActions.Scene
            lightArea.occupancyScene.value = entry === 3 ? customScene : entry - 4
        }
    }

    function chooseVacancy(entry) {
        if (!lightArea || entry < 0)
            return
        if (entry === 0 || entry === 1 || entry === 3) {
            lightArea.vacancyAction.value = entry
        } else {
            lightArea.vacancyAction.value = vacancyActions.Scene
            lightArea.vacancyScene.value = entry === 2 ? customScene : entry - 4
        }
    }

    function openList(label, entries, current, chosen) {
        var list = rootUI.createBar(listBar, { "label": label, "model": entries, "currentIndex": current })
        if (!list)
            return
        question = list
        list.done.connect(function(res) {
            if (!res)
                return
            chosen(list.currentIndex)
            Audio.playConfirm()
        })
        list.open()
    }

    function sceneEntries(prefix) {
        var made = []
        for (var n = 0; n < 16; ++n)
            made.push(Langpack[prefix + "DaliScene" + n])
        return made
    }

    function previewProfile(index) {
        var record = profileRecord(index)
        if (!record)
            return
        if (record.TargetLuminosity !== undefined)
            targetSlider.current = Number(record.TargetLuminosity)
        if (record.HoldTime !== undefined)
            holdSlider.current = Number(record.HoldTime)
    }

    function profileReleased(index) {
        targetSlider.value = targetSlider.current
        holdSlider.value = holdSlider.current
        if (lightArea)
            lightArea.currentProfile.value = index
    }

    function saveDali(message, save) {
        var v = levelDimmer.value
        // No level known yet: nothing to save.
        if (v < 0)
            return
        ask(message.arg(v), function() {
            if (bar.control)
                save(v)
        })
    }

    function showStatic(shown) {
        if (typeof dadod !== "undefined" && dadod && typeof dadod.showStatic === "function")
            dadod.showStatic(shown)
    }

    // What the bar took when it came is given back once, however it goes.
    function restore() {
        if (restored)
            return
        restored = true
        if (question)
            question.close()
        if (lighting)
            lighting.layer = lightPage
        sessionSettings.setEnableDemoMode(true)
        showStatic(true)
        if (typeof dadod !== "undefined" && dadod)
            dadod.resetVigettingColor()
    }

    bgMA.enabled: false
    blurRadius: 10
    caption.textFormat: Text.PlainText
    caption.text: Langpack.barLightAreaCaption + " " + areaName

    Component.onCompleted: {
        if (lighting) {
            lightPage = lighting.layer
            lighting.layer = 3
        }
        showStatic(false)
        if (typeof dadod !== "undefined" && dadod)
            dadod.vigettingColor = "#202020"
        sessionSettings.setEnableDemoMode(false)
        if (lightArea) {
            lever.follow()
            profileItem.follow()
            targetSlider.setChannel(lightArea.tarLuminosity)
            holdSlider.setChannel(lightArea.holdTime)
        }
    }
    onBeforeClose: closing = true
    onClosed: restore()
    Component.onDestruction: restore()

    // A bar whose area or control went, with the project they came from, has nothing to act on.
    onObjectChanged: if (!object) bar.close()
    onControlChanged: if (!control) bar.close()

    // The building would take the area out of its pause: renewed while the bar is up.
    Timer {
        id: pauseRenewal
        objectName: "pauseTimer"
        interval: 10000
        repeat: true
        running: bar.visible && !bar.closing && !!bar.lightArea
        onTriggered: {
            if (bar.lightArea)
                bar.lightArea.setPause(true)
        }
    }

    Connections {
        target: bar.lightArea ? bar.lightArea.on : null
        function onUpdated() { lever.follow() }
    }

    // The area's profile as it reports it, unless the finger is choosing one.
    Connections {
        target: bar.lightArea ? bar.lightArea.currentProfile : null
        function onUpdated() {
            if (!profileItem.pressed)
                profileItem.follow()
        }
    }

    Row {
        objectName: "columns"
        anchors.centerIn: parent
        spacing: ui.c

        Column {
            objectName: "switchColumn"
            anchors.verticalCenter: parent.verticalCenter
            spacing: ui.c / 2

            LeverCtrl {
                id: lever
                objectName: "lever"
                anchors.horizontalCenter: parent.horizontalCenter
                icon: bar.icon("On")
                function follow() {
                    value = bar.lightArea && bar.lightArea.on.value === true ? LeverCtrlBase.On : LeverCtrlBase.Off
                }
                onSetOn: bar.writeOn(true)
                onSetOff: bar.writeOn(false)
            }

            RoundButton {
                id: lightSensorButton
                objectName: "lightSensorButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: bar.isOn
                active: bar.lightSensorActive
                img.source: bar.icon(active ? "LightSensorOn" : "LightSensorOff")
                onClicked: bar.writeTuning(!bar.lightSensorActive, bar.presenceSensorActive)
            }

            RoundButton {
                id: presenceSensorButton
                objectName: "presenceSensorButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: bar.isOn
                active: bar.presenceSensorActive
                img.source: bar.icon(active ? "PresenceSensorOn" : "PresenceSensorOff")
                onClicked: bar.writeTuning(bar.lightSensorActive, !bar.presenceSensorActive)
            }

            // Five profiles, shown 1 to 5: a sideways drag steps through them.
            Rectangle {
                id: profileItem
                objectName: "profileSelector"
                property int index: 0
                readonly property alias pressed: profileArea.pressed
                function follow() {
                    index = Math.max(0, Math.min(4, bar.channelNumber(bar.lightArea ? bar.lightArea.currentProfile : null)))
                }
                anchors.horizontalCenter: parent.horizontalCenter
                visible: bar.isOn
                width: ui.c * 3 + ui.i * 2
                height: ui.c * 2 + ui.i
                radius: height / 2
                color: "transparent"
                border.width: ui.c / 20
                border.color: pressed ? Skin.ch : Skin.buttonGrayBorderNormal

                Text {
                    objectName: "profileText"
                    anchors.centerIn: parent
                    text: String(profileItem.index + 1)
                    textFormat: Text.PlainText
                    font.pixelSize: ui.fsb
                    color: Skin.settingsMain
                }

                MouseArea {
                    id: profileArea
                    objectName: "profileArea"
                    anchors.fill: parent
                    property real lastX: 0
                    onPressed: {
                        lastX = mouse.x
                        bar.previewProfile(profileItem.index)
                    }
                    onPositionChanged: {
                        var moved = mouse.x - lastX
                        if (Math.abs(moved) <= ui.c / 2 + ui.i)
                            return
                        lastX = mouse.x
                        var next = Math.max(0, Math.min(4, profileItem.index + (moved > 0 ? 1 : -1)))
                        if (next === profileItem.index)
                            return
                        profileItem.index = next
                        bar.previewProfile(next)
                    }
                    onReleased: bar.profileReleased(profileItem.index)
                }
            }

            Text {
                objectName: "profileCaption"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: profileItem.visible
                text: Langpack.barEntityPropertiesTabProfilesTitle
                textFormat: Text.PlainText
                font.pixelSize: ui.fsm
                color: bar.inactiveCaption
            }
        }

        Column {
            objectName: "settingsColumn"
            anchors.verticalCenter: parent.verticalCenter
            spacing: ui.c / 2
            width: ui.c * 8 + ui.i * 7

            Item {
                id: luminosityGroup
                objectName: "luminosityGroup"
                visible: lightSensorButton.visible && bar.lightSensorActive
                width: parent.width
                height: ui.c * 2 + ui.i

                Text {
                    id: luminosityText
                    objectName: "luminosityText"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: Langpack.barLightAreaLuminosity + ": " + (bar.luminosity >= 0 ? bar.luminosity : "...")
                    textFormat: Text.PlainText
                    font.pixelSize: ui.fsn
                    color: Skin.settingsMain
                }

                RoundButton {
                    id: copyButton
                    objectName: "copyButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: bar.luminosity >= 0 && bar.luminosity !== bar.targetLuminosity
                    img.source: "image://orvel/Classic/Images/LightSideScenes/CopyLumSettings.svg?application.system1="
                                + Skin.settingsMain
                    onClicked: {
                        var v = bar.luminosity
                        bar.ask(Langpack.engineryLightingAreaSaveTarLum.arg(v), function() {
                            if (bar.lightArea)
                                bar.lightArea.tarLuminosity.value = v
                        })
                    }
                }
            }

            Views.Slider {
                id: targetSlider
                objectName: "targetSlider"
                visible: luminosityGroup.visible
                width: parent.width
                min: 0
                max: 5000
                step: 1
                curveType: none
                label.text: Langpack.barLightAreaTargetLuminosity
                onValueChanged: bar.sliderEdited(targetSlider, bar.lightArea ? bar.lightArea.tarLuminosity : null)
            }

            Views.Slider {
                id: holdSlider
                objectName: "holdSlider"
                visible: presenceSensorButton.visible && bar.presenceSensorActive
                width: parent.width
                min: 0
                max: 2540
                step: 10
                curveType: none
                label.text: Langpack.barLightAreaHoldTime
                onValueChanged: bar.sliderEdited(holdSlider, bar.lightArea ? bar.lightArea.holdTime : null)
            }

            Item {
                objectName: "occupancyRow"
                width: parent.width
                height: ui.c * 2 + ui.i

                Text {
                    objectName: "occupancyCaption"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: Langpack.barLightAreaOccupation
                    textFormat: Text.PlainText
                    font.pixelSize: ui.fsn
                    color: bar.occupied ? bar.activeCaption : bar.inactiveCaption
                }

                RoundButton {
                    objectName: "occupancyApplyButton"
                    readonly property bool scene: bar.occupancyAction === bar.occupancyActions.Scene
                                                  && bar.occupancyScene === bar.customScene
                    anchors.right: occupancyButton.left
                    anchors.rightMargin: ui.i
                    anchors.verticalCenter: parent.verticalCenter
                    visible: scene || bar.occupancyAction === bar.occupancyActions.Level
                    img.source: bar.icon("SceneSave")
                    onClicked: {
                        if (scene) {
                            bar.ask(Langpack.barLightConfirmSceneLabel, function() {
                                if (bar.lightArea)
                                    bar.lightArea.occupancySceneLoadSave(false)
                            })
                        } else {
                            var v = levelDimmer.value
                            bar.ask(Langpack.barLightConfirmLevel, function() {
                                if (bar.lightArea && v >= 0)
                                    bar.lightArea.occupancyLevel.value = v
                            })
                        }
                    }
                }

                RoundButton {
                    id: occupancyButton
                    objectName: "occupancyButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property string iconName: bar.occupancyIcons[bar.occupancyAction] || ""
                    img.source: iconName !== "" ? bar.icon(iconName) : ""
                    onClicked: {
                        if (bar.lightArea)
                            bar.lightArea.presence.value = true
                    }
                    onLpressed: {
                        var p = "zirEngineryLightingAreaOccupancyAction"
                        bar.openList(Langpack.barInspectorLabelEngineryLightingAreaOccupancyAction,
                                     [Langpack[p + "LastLevel"], Langpack[p + "MaxLevel"], Langpack[p + "Level"],
                                      Langpack[p + "CustomScene"]].concat(bar.sceneEntries(p)),
                                     bar.occupancyEntry(), bar.chooseOccupancy)
                    }
                }
            }

            Item {
                objectName: "vacancyRow"
                width: parent.width
                height: ui.c * 2 + ui.i

                Text {
                    objectName: "vacancyCaption"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: Langpack.barLightAreaVacation
                    textFormat: Text.PlainText
                    font.pixelSize: ui.fsn
                    color: bar.occupied ? bar.inactiveCaption : bar.activeCaption
                }

                RoundButton {
                    objectName: "vacancyApplyButton"
                    readonly property bool scene: bar.vacancyAction === bar.vacancyActions.Scene
                                                  && bar.vacancyScene === bar.customScene
                    anchors.right: vacancyButton.left
                    anchors.rightMargin: ui.i
                    anchors.verticalCenter: parent.verticalCenter
                    visible: scene || bar.vacancyAction === bar.vacancyActions.Level
                    img.source: bar.icon("SceneSave")
                    onClicked: {
                        if (scene) {
                            bar.ask(Langpack.barLightConfirmSceneLabel, function() {
                                if (bar.lightArea)
                                    bar.lightArea.vacancySceneLoadSave(false)
                            })
                        } else {
                            var v = levelDimmer.value
                            bar.ask(Langpack.barLightConfirmLevel, function() {
                                if (bar.lightArea && v >= 0)
                                    bar.lightArea.vacancyLevel.value = v
                            })
                        }
                    }
                }

                RoundButton {
                    id: vacancyButton
                    objectName: "vacancyButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    readonly property string iconName: bar.vacancyIcons[bar.vacancyAction] || ""
                    img.source: iconName !== "" ? bar.icon(iconName) : ""
                    onClicked: {
                        if (bar.lightArea)
                            bar.lightArea.presence.value = false
                    }
                    onLpressed: {
                        var p = "zirEngineryLightingAreaVacancyAction"
                        bar.openList(Langpack.barInspectorLabelEngineryLightingAreaVacancyAction,
                                     [Langpack[p + "MinLevel"], Langpack[p + "Level"], Langpack[p + "CustomScene"],
                                      Langpack[p + "Off"]].concat(bar.sceneEntries(p)),
                                     bar.vacancyEntry(), bar.chooseVacancy)
                    }
                }
            }
        }

        // Keeps its place while hidden, so the columns do not move between the pages.
        Item {
            objectName: "dimmerSlot"
            anchors.verticalCenter: parent.verticalCenter
            width: levelDimmer.width + ui.c * 3
            height: levelDimmer.height

            LightAreaDimmer {
                id: levelDimmer
                objectName: "levelDimmer"
                anchors.right: parent.right
                visible: bar.luminairesPage
                onNewValue: {
                    if (bar.control)
                        bar.control.setDimValues(Math.round(val))
                }
            }
        }

        Column {
            objectName: "pagesColumn"
            anchors.verticalCenter: parent.verticalCenter
            spacing: ui.c / 2

            RoundButton {
                objectName: "luminairesButton"
                active: bar.luminairesPage
                img.source: bar.icon("Light")
                onClicked: {
                    if (bar.lighting)
                        bar.lighting.layer = 3
                }
            }

            RoundButton {
                objectName: "sensorsButton"
                active: bar.sensorsPage
                img.source: bar.icon("LightSensorOn")
                onClicked: {
                    if (bar.lighting)
                        bar.lighting.layer = 1
                }
            }
        }
    }

    Row {
        objectName: "bottomRow"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        spacing: ui.c

        EventFilterButton {
            id: filterButton
            objectName: "areaFilterButton"
            mode: bar.luminairesPage ? "light" : "lightSens"
        }

        RoundButton {
            objectName: "daliMinButton"
            text: Langpack.barEntityPropertyProviderDaliLightingMinLevelLabel
            textItem.width: width - 2 * ui.i
            textItem.wrapMode: Text.WordWrap
            textItem.horizontalAlignment: Text.AlignHCenter
            onClicked: bar.saveDali(Langpack.barLightConfirmDaliMin, function(v) { bar.control.saveDaliMin(v) })
        }

        RoundButton {
            objectName: "daliMaxButton"
            text: Langpack.barEntityPropertyProviderDaliLightingMaxLevelLabel
            textItem.width: width - 2 * ui.i
            textItem.wrapMode: Text.WordWrap
            textItem.horizontalAlignment: Text.AlignHCenter
            onClicked: bar.saveDali(Langpack.barLightConfirmDaliMax, function(v) { bar.control.saveDaliMax(v) })
        }

        RoundButton {
            objectName: "inspectorButton"
            img.source: "image://orvel/Classic/Images/Properties.svg?application.system1=" + Skin.settingsMain
            onClicked: {
                if (bar.lightArea)
                    engine.openInspectorBar(bar.lightArea.devId)
            }
        }
    }
}
