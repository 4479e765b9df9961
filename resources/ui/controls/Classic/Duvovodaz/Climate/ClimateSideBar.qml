import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0
import ".."
import "../../Common/Controls"

// The climate subsystem's side bar. Expanded it shows the subsystem's icon; full page a column
// of the room's climate: the average temperature (a click opens its charts), the
// thermoregulators' switch with their target and settings (a long press picks a value), the
// fans' and the heated floors' levers. Each part only when the subsystem has such devices. Every
// command goes to the subsystem's group channels, which check the user's rights themselves.
SideExpandBar {
    id: bar
    objectName: "ClimateSideBar"

    readonly property QtObject climate: subgShell
    readonly property color mainColor: Skin.climate.main
    readonly property color offColor: Skin.window.controlsDisabled
    readonly property string icons: "Classic/Images/Duvovodaz/Climate/"
    // The temperature graph bar, which the family registered for the bar.
    readonly property string graphBar: graphBarName(duvovodaz)
    readonly property bool trsActive: climate !== null && isTrue(climate.trsOn)
    // While a picker is open the bar keeps the focus and takes no swipe.
    property Item picker: null
    property QtObject pickedRow: null

    readonly property var presetIcons: iconMap("Preset", ["Unknown", "Manual", "Auto", "Protection", "Day", "Night",
                                                          "Standby", "Comfort", "Timer"])
    readonly property var modeIcons: iconMap("Mode", ["Unknown", "Manual", "Auto", "Cooling", "Heating", "Drying",
                                                      "Ventilation", "HeatPlus", "Stop"])
    readonly property var fanSpeedIcons: iconMap("FanSpeedMode", ["Unknown", "Manual", "Auto", "Low", "Medium", "Hi",
                                                                  "Top"])
    readonly property var louverIcons: iconMap("LouverMode", ["Unknown", "Manual", "Auto", "Horizontal", "Angle30",
                                                              "Angle45", "Angle60", "Vertical"])

    // Flag values from the names' order: Unknown 0, then one bit each.
    function iconMap(prefix, names) {
        var map = {}
        for (var n = 0; n < names.length; ++n)
            map[n === 0 ? 0 : 1 << (n - 1)] = icons + prefix + names[n] + ".svg"
        return map
    }

    function isTrue(channel) {
        return channel !== null && channel !== undefined && channel.state === StoreType.IsValid
               && !channel.isInconsistent && channel.value === true
    }

    // One decimal, signed when above zero, in hundredths of kelvin; "-" while not valid.
    function temperatureText(channel) {
        if (!channel || channel.state !== StoreType.IsValid || channel.isInconsistent === true)
            return "-"
        var c = Qt.kRawToC(channel.value)
        if (!isFinite(c))
            return "-"
        // The sign follows the reading itself, also where one decimal shows it as 0.0.
        return (c > 0 ? "+" : "") + c.toFixed(1) + "\u00BAC"
    }

    function leverValue(channel) {
        if (!channel || channel.state !== StoreType.IsValid || channel.isInconsistent)
            return LeverCtrlBase.Undef
        return channel.value === true ? LeverCtrlBase.On : LeverCtrlBase.Off
    }

    function setChannel(name, value) {
        if (climate)
            climate[name].value = value
    }

    function switchThermoregulators() {
        if (climate)
            climate.trsOn.value = !climate.trsOn.value
    }

    // The average first, then every sensor; the bar owns what it is handed and lets it go with
    // its chart when it closes.
    function showGraph() {
        if (!climate || graphBar === "")
            return null
        var made = rootUI.createBar(graphBar, {})
        if (!made)
            return null
        var unit = Langpack.engineryThermoSensorTemperatureCaption + ", \u0970C"
        var owners = []
        var average = climate.assistant(made)
        if (average) {
            average.setInfo(climate.projectName, Langpack.duvovodazAverageTemperatureCaption, unit)
            owners.push(average)
        }
        var sensors = climate.sensors
        for (var n = 0; n < sensors.length; ++n) {
            if (!sensors[n])
                continue
            var chart = sensors[n].assistant(made)
            if (!chart)
                continue
            chart.setInfo(sensors[n].projectName, Langpack.engineryThermoSensorCaption, unit)
            owners.push(chart)
        }
        made.chartDSOwners = owners
        made.showGraphByIndex(0)
        made.open()
        return made
    }

    function pickerParent() {
        return bar.Window.window ? bar.Window.window.contentItem : bar
    }

    function openTargetPicker(point) {
        if (!climate || !trsActive || !climate.hasTarget || picker)
            return
        var component = Qt.createComponent("TemperatureSlider.qml")
        var host = pickerParent()
        var hasRange = climate.maxTmp > 0
        var target = climate.targetTemp
        picker = component.createObject(host, {
            minVal: hasRange ? Qt.kToC(climate.minTmp) : 10,
            maxVal: hasRange ? Qt.kToC(climate.maxTmp) : 20,
            step: hasRange && climate.step > 0 ? climate.step : 1,
            channel: target
        })
        if (!picker)
            return
        picker.z = 1000
        focus(true)
        var at = targetCell.mapToItem(host, point.x, point.y)
        picker.open(at, target.state === StoreType.IsValid ? Qt.kRawToC(target.value) : NaN)
    }

    function openPresetPicker(row, point) {
        if (!climate || !trsActive || picker || row.presets.length === 0)
            return
        var component = Qt.createComponent("../../Common/Controls/FlagsSlider.qml")
        var host = pickerParent()
        picker = component.createObject(host, {parent: host})
        if (!picker)
            return
        picker.z = 1000
        pickedRow = row
        focus(true)
        var at = row.mapToItem(host, row.width + ui.i, point.y)
        picker.open(row, at)
    }

    function movePicker(item, point) {
        if (picker)
            picker.move(item.mapToItem(picker.parent, point.x, point.y))
    }

    function closePicker() {
        if (!picker)
            return
        var going = picker
        picker = null
        pickedRow = null
        going.close()
        going.destroy()
        focus(false)
    }

    // A picker still open when the bar goes goes with it, writing nothing.
    Component.onDestruction: {
        if (picker)
            picker.destroy()
    }

    expandedWidth: ui.c * 3 + ui.i * 2
    monopolyWidth: ui.c * 4 + ui.i * 3
    monopolyHeight: ui.c * 15 + ui.i * 14
    expandedHeight: ui.c * 2 + ui.i

    OrvelImage {
        objectName: "subsystemIcon"
        anchors.centerIn: parent
        width: ui.c * 2
        height: ui.c * 2
        visible: bar.barState === DuvovodazState.EXPANDED
        source: "image://orvel/" + bar.icons + "DuvovodazIcon.svg?climate.main=" + bar.mainColor
    }

    Column {
        id: column
        objectName: "monopolyColumn"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        spacing: ui.i
        visible: bar.barState === DuvovodazState.MONOPOLY && bar.tall && bar.climate !== null

        Rectangle {
            id: temperatureButton
            objectName: "temperatureButton"
            visible: bar.climate !== null && bar.climate.hasTemperatureSensors
            width: ui.c * 3 + ui.i * 2
            height: ui.c * 2 + ui.i
            radius: ui.c / 4
            color: "transparent"
            border.width: ui.i / 4
            border.color: Skin.divider

            Text {
                objectName: "temperatureText"
                anchors.centerIn: parent
                text: bar.temperatureText(bar.climate ? bar.climate.temperature : null)
                font.bold: true
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
            }
            MouseArea {
                anchors.fill: parent
                onClicked: bar.showGraph()
            }
        }

        Rectangle {
            id: thermoButton
            objectName: "thermoButton"
            readonly property bool active: bar.trsActive
            visible: bar.climate !== null && bar.climate.hasThermoregulators
            width: ui.c * 3 + ui.i * 2
            height: thermoColumn.height + ui.i * 2
            radius: ui.c / 4
            color: "transparent"
            border.width: active ? ui.i / 2 : ui.i / 4
            border.color: active ? bar.mainColor : Skin.divider

            MouseArea {
                objectName: "thermoClick"
                anchors.fill: parent
                preventStealing: bar.picker !== null
                onClicked: bar.switchThermoregulators()
                onPressAndHold: {
                    var inTarget = targetCell.visible && targetCell.contains(mapToItem(targetCell, mouse.x, mouse.y))
                    if (inTarget) {
                        bar.openTargetPicker(mapToItem(targetCell, mouse.x, mouse.y))
                        return
                    }
                    var rows = [presetRow, modeRow, fanRow, louverRow]
                    for (var n = 0; n < rows.length; ++n) {
                        var local = mapToItem(rows[n], mouse.x, mouse.y)
                        if (rows[n].visible && rows[n].contains(local)) {
                            bar.openPresetPicker(rows[n], local)
                            return
                        }
                    }
                }
                onPositionChanged: if (bar.picker) bar.movePicker(this, Qt.point(mouse.x, mouse.y))
                onReleased: bar.closePicker()
                onCanceled: bar.closePicker()
            }

            Column {
                id: thermoColumn
                anchors.centerIn: parent
                spacing: ui.i

                Item {
                    id: targetCell
                    objectName: "targetCell"
                    readonly property QtObject channel: bar.climate ? bar.climate.targetTemp : null
                    visible: bar.climate !== null && bar.climate.hasTarget
                    width: ui.c * 2 + ui.i
                    height: ui.c
                    Text {
                        objectName: "targetText"
                        anchors.centerIn: parent
                        visible: targetCell.channel !== null && targetCell.channel.state === StoreType.IsValid
                                 && !targetCell.channel.isInconsistent
                        text: bar.temperatureText(targetCell.channel)
                        font.bold: true
                        font.pixelSize: ui.fss
                        color: thermoButton.active ? bar.mainColor : bar.offColor
                    }
                }

                PresetRow {
                    id: presetRow
                    objectName: "presetRow"
                    sectionIcon: bar.icons + "SectionPresets.svg"
                    iconsMap: bar.presetIcons
                    channel: bar.climate ? bar.climate.preset : null
                    isOn: thermoButton.active
                    flags: bar.climate ? bar.climate.presets : 0
                }
                PresetRow {
                    id: modeRow
                    objectName: "modeRow"
                    sectionIcon: bar.icons + "SectionMode.svg"
                    iconsMap: bar.modeIcons
                    channel: bar.climate ? bar.climate.mode : null
                    isOn: thermoButton.active
                    flags: bar.climate ? bar.climate.modes : 0
                }
                PresetRow {
                    id: fanRow
                    objectName: "fanSpeedRow"
                    sectionIcon: bar.icons + "SectionFan.svg"
                    iconsMap: bar.fanSpeedIcons
                    channel: bar.climate ? bar.climate.fsMode : null
                    isOn: thermoButton.active
                    flags: bar.climate ? bar.climate.fanSpeeds : 0
                }
                PresetRow {
                    id: louverRow
                    objectName: "louverRow"
                    sectionIcon: bar.icons + "SectionLouver.svg"
                    iconsMap: bar.louverIcons
                    channel: bar.climate ? bar.climate.lvMode : null
                    isOn: thermoButton.active
                    flags: bar.climate ? bar.climate.louverModes : 0
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: ui.i

            LeverCtrl {
                id: fanLever
                objectName: "fanLever"
                readonly property var follow: function() { return bar.leverValue(bar.climate ? bar.climate.fansOn : null) }
                visible: bar.climate !== null && bar.climate.hasFans
                icon: "image://orvel/" + bar.icons + "Fan.svg?climate.main="
                      + (value === LeverCtrlBase.On ? bar.mainColor : Skin.settingsMain)
                value: follow()
                onPressedChanged: bar.focus(pressed)
                onSetOn: { bar.setChannel("fansOn", true); value = Qt.binding(follow) }
                onSetOff: { bar.setChannel("fansOn", false); value = Qt.binding(follow) }
            }

            LeverCtrl {
                id: floorLever
                objectName: "floorLever"
                readonly property var follow: function() { return bar.leverValue(bar.climate ? bar.climate.hfsOn : null) }
                visible: bar.climate !== null && bar.climate.hasHeatedFloors
                icon: "image://orvel/" + bar.icons + "WarmFloor.svg?climate.main="
                      + (value === LeverCtrlBase.On ? bar.mainColor : Skin.settingsMain)
                value: follow()
                onPressedChanged: bar.focus(pressed)
                onSetOn: { bar.setChannel("hfsOn", true); value = Qt.binding(follow) }
                onSetOff: { bar.setChannel("hfsOn", false); value = Qt.binding(follow) }
            }
        }
    }
}
