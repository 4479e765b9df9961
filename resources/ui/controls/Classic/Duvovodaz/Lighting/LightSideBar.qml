import QtQuick 2.15
import QtQml.Models 2.15
import Orvel 1.0
import ".."
import "../../Common/Controls"
import "../../Common/Controls/RoundButtons"

// The lighting subsystem's side bar. Expanded it holds the levers of the whole location's
// lighting; full page it is a pager of five pages, whose number is the lighting state's layer
// (the scene draws sensors on pages 0 and 1 and lights on 3 and 4): the configuration login,
// the sensors, the lighting areas, the lights with their scenes, and the DALI managers. Every
// command goes to the subsystem's channels, which check the user's rights themselves.
SideExpandBar {
    id: bar
    objectName: "LightSideBar"

    readonly property QtObject subj: subgShell
    readonly property color mainColor: Skin.lighting.main
    readonly property real lever: ui.c * 2 + ui.i
    readonly property real leverHeight: ui.c * 3.2 + ui.i * 3
    readonly property real pagerHeight: ui.c * 13 + ui.i * 12
    readonly property bool hasDali: typeof currentProject !== "undefined" && currentProject !== null
                                    && currentProject.entities !== null && currentProject.entities.hasDali
    readonly property int page: pager.currentIndex
    readonly property bool anyLeverPressed: presenceLever.pressed || lightSensorLever.pressed || pageAreaLever.pressed
    readonly property var pageMessages: ["barLightingEventPageChangedSensorsAdjustment",
        "barLightingEventPageChangedSensorsControl", "",
        "barLightingEventPageChangedLightingControl", "barLightingEventPageChangedLightingAdjustment"]
    readonly property string lightingIcons: "image://orvel/Classic/Images/Duvovodaz/Lighting/"
    readonly property string confirmBar: "Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar"
    readonly property string graphBar: "Classic/Duvovodaz/Lighting/ModalBars/LightGraphModalBar"
    readonly property string emergencyBar: "Classic/Duvovodaz/Lighting/ModalBars/EmergencyUnitsTableModalBar"
    // The pager takes the layer once it exists; until then a page change is no change of page.
    property bool pagerReady: false

    // A lever's position for the two channels of a pair: on first, then off, else unknown.
    function pairValue(onChannel, offChannel) {
        if (onChannel && onChannel.value === true)
            return LeverCtrlBase.On
        if (offChannel && offChannel.value === true)
            return LeverCtrlBase.Off
        return LeverCtrlBase.Undef
    }
    function areasValue() {
        if (!subj)
            return LeverCtrlBase.Undef
        return subj.isLightAreasOn === OnOffState.On ? LeverCtrlBase.On
             : subj.isLightAreasOn === OnOffState.Off ? LeverCtrlBase.Off : LeverCtrlBase.Undef
    }

    // A trigger channel of the subsystem: only true is a command.
    function trigger(name) {
        if (subj)
            subj[name].value = true
    }
    function turnAreas(on) {
        if (subj)
            subj.turnLightAreasOn(on)
    }

    function showPageMessage(index) {
        var key = index >= 0 && index < pageMessages.length ? pageMessages[index] : ""
        if (key === "" || typeof messageBar === "undefined" || !messageBar)
            return
        messageBar.showMessage(Langpack[key], Skin.lighting.flyLight)
    }

    function toPage(index) {
        if (index >= 0 && index < pages.count)
            pager.currentIndex = index
    }

    function openBar(path, properties) {
        var made = rootUI.createBar(path, properties)
        if (made)
            made.open()
    }

    // A long press on a scene asks first; only a confirmation stores the present lighting as it.
    function askSaveScene(scene) {
        var asking = rootUI.createBar(confirmBar, {"userData": scene, "message": Langpack.barConfirmSaveScene})
        if (!asking)
            return
        asking.done.connect(function(successful) {
            if (successful !== true || !bar.subj)
                return
            bar.subj["scene" + asking.userData + "On"].value = false
            Audio.playConfirm()
        })
        asking.open()
    }

    expandedHeight: expandedColumn.height
    monopolyWidth: (pager.currentItem ? pager.currentItem.contentWidth : lever) + ui.i * 2
    monopolyHeight: pagerHeight + (ui.c + ui.i) * 2

    Component.onCompleted: {
        if (stateObj)
            pager.positionViewAtIndex(Math.max(0, Math.min(stateObj.layer, pages.count - 1)), ListView.Beginning)
        if (stateObj)
            toPage(stateObj.layer)
        pagerReady = true
    }

    Connections {
        target: bar.stateObj
        function onLayerChanged() {
            bar.toPage(bar.stateObj.layer)
        }
    }

    Column {
        id: expandedColumn
        objectName: "expandedColumn"
        // The shell's expanded width is a lever's: the stripe runs along the levers' right edge.
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: ui.i
        visible: bar.barState === DuvovodazState.EXPANDED
        enabled: bar.subj !== null

        LeverCtrl {
            id: areaLever
            objectName: "areaLever"
            height: bar.leverHeight
            visible: ClientSettings.interfaceV5
            enabled: bar.subj !== null && bar.subj.hasLightingAreas
            icon: bar.lightingIcons + "AutoTurnOn.svg?application.common=" + Skin.settingsMain
            value: bar.areasValue()
            onSetOn: { bar.turnAreas(true); value = Qt.binding(bar.areasValue) }
            onSetOff: { bar.turnAreas(false); value = Qt.binding(bar.areasValue) }
        }

        LeverCtrl {
            id: mainLever
            objectName: "mainLever"
            readonly property var follow: function() { return bar.pairValue(bar.subj ? bar.subj.on : null, bar.subj ? bar.subj.off : null) }
            height: bar.leverHeight
            enabled: bar.subj !== null && bar.subj.hasLights
            icon: bar.lightingIcons + "Light.svg?application.system1=#FFFFFF"
            value: follow()
            // Over its neighbours while held, so the handle is never drawn under the next bar.
            onPressedChanged: bar.focus(pressed)
            onSetOn: { bar.trigger("on"); value = Qt.binding(follow) }
            onSetOff: { bar.trigger("off"); value = Qt.binding(follow) }
        }
    }

    OrvelImage {
        objectName: "arrowUp"
        width: ui.c
        height: ui.c
        anchors.horizontalCenter: pager.horizontalCenter
        anchors.bottom: pager.top
        anchors.bottomMargin: ui.i
        visible: pager.visible && bar.page > 0
        source: "image://orvel/Classic/Images/SwipeHelper/arrow_up.svg?application.common=" + bar.sideStopColor

        MouseArea {
            anchors.fill: parent
            onClicked: bar.toPage(bar.page - 1)
        }
    }

    OrvelImage {
        objectName: "arrowDown"
        width: ui.c
        height: ui.c
        anchors.horizontalCenter: pager.horizontalCenter
        anchors.top: pager.bottom
        anchors.topMargin: ui.i
        visible: pager.visible && bar.page < pages.count - 1
        source: "image://orvel/Classic/Images/SwipeHelper/arrow_down.svg?application.common=" + bar.sideStopColor

        MouseArea {
            anchors.fill: parent
            onClicked: bar.toPage(bar.page + 1)
        }
    }

    ListView {
        id: pager
        objectName: "pager"
        anchors.right: parent.right
        anchors.rightMargin: ui.i
        anchors.verticalCenter: parent.verticalCenter
        width: currentItem ? currentItem.contentWidth : bar.lever
        height: bar.pagerHeight
        visible: bar.barState === DuvovodazState.MONOPOLY && bar.tall
        orientation: ListView.Vertical
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 250
        boundsBehavior: Flickable.StopAtBounds
        interactive: !bar.anyLeverPressed
        clip: true
        model: pages

        onCurrentIndexChanged: {
            if (!bar.pagerReady)
                return
            if (bar.stateObj && bar.stateObj.layer !== currentIndex)
                bar.stateObj.layer = currentIndex
            bar.showPageMessage(currentIndex)
            if (currentItem && currentItem.pinpad)
                currentItem.pinpad.takeFocus()
        }
    }

    ObjectModel {
        id: pages

        // 0: the configuration login of the sensors.
        Item {
            objectName: "sensorsAdjustmentPage"
            readonly property real contentWidth: ui.c * 6 + ui.i * 5
            readonly property alias pinpad: sensorsPinpad
            width: pager.width
            height: pager.height

            LsbPinpad {
                id: sensorsPinpad
                anchors.centerIn: parent
                btnsColor: bar.mainColor
            }
        }

        // 1: the presence and light sensors of the whole location.
        Item {
            objectName: "sensorsControlPage"
            readonly property real contentWidth: bar.lever * 1.5
            width: pager.width
            height: pager.height

            Column {
                anchors.right: parent.right
                anchors.rightMargin: ui.c * 0.5
                anchors.verticalCenter: parent.verticalCenter
                spacing: ui.i
                enabled: bar.subj !== null

                LeverCtrl {
                    id: presenceLever
                    objectName: "presenceLever"
                    readonly property var follow: function() { return bar.pairValue(bar.subj ? bar.subj.pssOn : null, bar.subj ? bar.subj.pssOff : null) }
                    height: bar.leverHeight
                    enabled: bar.subj !== null && bar.subj.hasPresenceSensors
                    icon: bar.lightingIcons + "PresenceSensorOn.svg?application.system1=" + Skin.settingsMain
                    value: follow()
                    onSetOn: { bar.trigger("pssOn"); value = Qt.binding(follow) }
                    onSetOff: { bar.trigger("pssOff"); value = Qt.binding(follow) }
                }

                Item {
                    width: bar.lever
                    height: bar.lever
                }

                LeverCtrl {
                    id: lightSensorLever
                    objectName: "lightSensorLever"
                    readonly property var follow: function() { return bar.pairValue(bar.subj ? bar.subj.lssOn : null, bar.subj ? bar.subj.lssOff : null) }
                    height: bar.leverHeight
                    enabled: bar.subj !== null && bar.subj.hasLightSensors
                    icon: bar.lightingIcons + "LightSensorOn.svg?application.system1=" + Skin.settingsMain
                    value: follow()
                    onSetOn: { bar.trigger("lssOn"); value = Qt.binding(follow) }
                    onSetOff: { bar.trigger("lssOff"); value = Qt.binding(follow) }
                }
            }
        }

        // 2: the lighting areas together, whatever the interface version.
        Item {
            objectName: "lightingAreasPage"
            readonly property real contentWidth: bar.lever
            width: pager.width
            height: pager.height

            LeverCtrl {
                id: pageAreaLever
                objectName: "pageAreaLever"
                anchors.centerIn: parent
                height: bar.leverHeight
                enabled: bar.subj !== null && bar.subj.hasLightingAreas
                icon: bar.lightingIcons + "AutoTurnOn.svg?application.common=" + Skin.settingsMain
                value: bar.areasValue()
                onSetOn: { bar.turnAreas(true); value = Qt.binding(bar.areasValue) }
                onSetOff: { bar.turnAreas(false); value = Qt.binding(bar.areasValue) }
            }
        }

        // 3: the lights together: on, the two scenes, off, the power graph, the emergency units.
        Item {
            objectName: "lightingControlPage"
            readonly property real contentWidth: bar.lever
            width: pager.width
            height: pager.height

            Column {
                anchors.centerIn: parent
                spacing: ui.i
                enabled: bar.subj !== null && bar.subj.hasLights

                SubjButton {
                    objectName: "onButton"
                    subjColor: bar.mainColor
                    icon: bar.lightingIcons + "On.svg"
                    active: bar.subj !== null && bar.subj.on.value === true
                    onClicked: bar.trigger("on")
                }
                SubjButton {
                    objectName: "scene1Button"
                    subjColor: bar.mainColor
                    icon: bar.lightingIcons + "Scene1.svg"
                    active: bar.subj !== null && bar.subj.scene1On.value === true
                    showLP: true
                    onClicked: bar.trigger("scene1On")
                    onLpressed: bar.askSaveScene(1)
                }
                SubjButton {
                    objectName: "scene2Button"
                    subjColor: bar.mainColor
                    icon: bar.lightingIcons + "Scene2.svg"
                    active: bar.subj !== null && bar.subj.scene2On.value === true
                    showLP: true
                    onClicked: bar.trigger("scene2On")
                    onLpressed: bar.askSaveScene(2)
                }
                SubjButton {
                    objectName: "offButton"
                    subjColor: bar.mainColor
                    icon: bar.lightingIcons + "Off.svg"
                    active: bar.subj !== null && bar.subj.off.value === true
                    onClicked: bar.trigger("off")
                }
                SubjButton {
                    objectName: "graphButton"
                    subjColor: bar.mainColor
                    icon: "image://orvel/Classic/Images/graphic.svg"
                    onClicked: bar.openBar(bar.graphBar, {"lightingObject": bar.subj})
                }
                SubjButton {
                    objectName: "emergencyButton"
                    subjColor: bar.mainColor
                    icon: bar.lightingIcons + "EmergencyUnits.svg"
                    visible: bar.subj !== null && bar.subj.emergencyUnits.length > 0
                    onClicked: bar.openBar(bar.emergencyBar, {"lightObj": bar.subj})
                }
            }
        }

        // 4: the DALI managers, usable only in a project with DALI devices.
        Item {
            objectName: "lightingAdjustmentPage"
            readonly property real contentWidth: managersPage.contentWidth
            readonly property alias pinpad: managersPage.pinpad
            width: pager.width
            height: pager.height

            LsbManagersPage {
                id: managersPage
                anchors.right: parent.right
                height: parent.height
                enabled: bar.hasDali
                opacity: bar.hasDali ? 1 : 0.5
            }
        }
    }
}
