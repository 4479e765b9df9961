import QtQuick 2.15
import Orvel 1.0
import ".."
import "../../Common/Controls"

// The Air subsystem's side bar. Full page it lists the subsystem's air-handling units by name with
// their on state: a click picks a unit (then the scene shows only it and its pipes), the arrows
// step through them and the button below shows all again; a hold opens the unit's bar in the
// first location that shows it. A button opens the table of all units.
SideExpandBar {
    id: bar
    objectName: "AirSideBar"

    readonly property QtObject air: subgShell
    readonly property string tableBar: "Classic/Duvovodaz/Air/VentilationUnitsTableModalBar"
    readonly property var units: sortedUnits(air ? air.ventilationUnits() : [])
    readonly property int selected: sessionSettings ? sessionSettings.selectedVentUnit : -1
    readonly property real rowHeight: ui.c * 2 + ui.i
    // The table while it waits behind the unit's bar it opened.
    property QtObject parkedTable: null
    property QtObject parkedControl: null

    function sortedUnits(list) {
        var out = []
        for (var n = 0; n < list.length; ++n)
            if (list[n])
                out.push(list[n])
        out.sort(function(a, b) { return String(a.name).localeCompare(String(b.name)) })
        return out
    }
    function indexOf(devId) {
        for (var n = 0; n < units.length; ++n)
            if (units[n].devId === devId)
                return n
        return -1
    }
    function select(devId) {
        sessionSettings.selectedVentUnit = devId
    }
    function step(by) {
        if (units.length === 0)
            return
        var n = indexOf(selected)
        n = n < 0 ? (by > 0 ? 0 : units.length - 1) : (n + by + units.length) % units.length
        select(units[n].devId)
    }
    function unitControl(devId) {
        return typeof dadod !== "undefined" && dadod ? dadod.findControl(devId) : null
    }
    function openUnit(devId) {
        var control = unitControl(devId)
        if (control && typeof control.openBarInLocation === "function")
            control.openBarInLocation()
        return control
    }
    function openTable() {
        var made = rootUI.createBar(tableBar, {"air": air})
        if (!made)
            return
        made.selectVentUnit.connect(function(devId) {
            var control = openUnit(devId)
            if (!control || !control.fullScreenMode)
                return
            // The table waits until the unit's bar has gone.
            parkedTable = made
            parkedControl = control
            made.visible = false
        })
        made.open()
    }

    // A unit that left the list is no longer picked.
    onUnitsChanged: if (selected !== -1 && indexOf(selected) < 0) select(-1)

    Connections {
        target: bar.parkedControl
        function onFullScreenModeChanged() {
            if (bar.parkedControl && !bar.parkedControl.fullScreenMode) {
                if (bar.parkedTable)
                    bar.parkedTable.visible = true
                bar.parkedTable = null
                bar.parkedControl = null
            }
        }
    }

    expandedWidth: ui.c * 2 + ui.i
    monopolyWidth: ui.c * 8 + ui.i * 7

    OrvelImage {
        objectName: "icon"
        visible: bar.barState !== DuvovodazState.MONOPOLY
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: ui.c * 2
        height: width
        source: "image://orvel/Classic/Images/Duvovodaz/Air/DuvovodazIcon.svg?air.main=" + Skin.air.main
    }

    Column {
        id: monopolyColumn
        objectName: "monopolyColumn"
        visible: bar.barState === DuvovodazState.MONOPOLY && bar.tall
        anchors.fill: parent
        anchors.margins: ui.i
        spacing: ui.i

        Row {
            spacing: ui.i
            Text {
                objectName: "previous"
                text: "\u2039"
                font.pixelSize: ui.fsb
                color: Skin.settingsMain
                MouseArea { anchors.fill: parent; onClicked: bar.step(-1) }
            }
            Text {
                objectName: "showAll"
                text: Langpack.airSideBarShowAllUnits
                textFormat: Text.PlainText
                font.pixelSize: ui.fsn
                color: bar.selected === -1 ? Skin.goodState : Skin.settingsMain
                MouseArea { anchors.fill: parent; onClicked: bar.select(-1) }
            }
            Text {
                objectName: "next"
                text: "\u203A"
                font.pixelSize: ui.fsb
                color: Skin.settingsMain
                MouseArea { anchors.fill: parent; onClicked: bar.step(1) }
            }
        }

        Repeater {
            id: list
            objectName: "unitList"
            model: bar.units
            Item {
                objectName: "unit" + modelData.devId
                readonly property bool running: modelData.on.state === StoreType.IsValid && modelData.on.value === true
                width: monopolyColumn.width
                height: bar.rowHeight
                Rectangle {
                    anchors.fill: parent
                    color: bar.selected === modelData.devId ? Skin.air.ventilationUnitSurfaceFill : "transparent"
                    opacity: 0.5
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    x: ui.i
                    Text {
                        objectName: "name"
                        text: modelData.name
                        textFormat: Text.PlainText
                        font.pixelSize: ui.fsn
                        color: Skin.settingsMain
                    }
                    Text {
                        objectName: "state"
                        text: parent.parent.running ? Langpack.airSideBarVentUnitIsOn : Langpack.airSideBarVentUnitIsOff
                        textFormat: Text.PlainText
                        font.pixelSize: ui.fss
                        color: parent.parent.running ? Skin.goodState : Skin.application.gray
                    }
                }
                MouseArea {
                    objectName: "unitArea"
                    anchors.fill: parent
                    onClicked: bar.select(modelData.devId)
                    onPressAndHold: bar.openUnit(modelData.devId)
                }
            }
        }

        Text {
            objectName: "tableButton"
            text: Langpack.barVentilationTableBarName
            textFormat: Text.PlainText
            font.pixelSize: ui.fsn
            color: Skin.settingsMain
            MouseArea { anchors.fill: parent; onClicked: bar.openTable() }
        }
    }
}
