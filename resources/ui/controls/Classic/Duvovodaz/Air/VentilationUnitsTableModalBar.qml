import QtQuick 2.15
import Orvel 1.0
import "../../Common/Bars/ModalBars/Centered"

// Every air-handling unit of the subsystem in one table, by name: its on state (a click switches
// it), its alarm, its target temperature (a slider over 10..30 °C), its mode, and a
// button that hands the unit to whoever opened the table (`selectVentUnit`). Created by the Air
// side bar with `air` (the subsystem). Writes go to the units' channels, whose gates check rights.
SelfDestructiveModalBar {
    id: bar
    objectName: "ventilationUnitsTable"

    property QtObject air: null
    readonly property var units: sortedUnits(air ? air.ventilationUnits() : [])
    readonly property var parts: [6, 3, 3, 4, 3, 3]
    readonly property real rowHeight: ui.c * 2 + ui.i
    // Towards red and back once a second, for the units in failure.
    property real alarmPhase: 0
    signal selectVentUnit(int devId)

    function sortedUnits(list) {
        var out = []
        for (var n = 0; n < list.length; ++n)
            if (list[n])
                out.push(list[n])
        out.sort(function(a, b) { return String(a.name).localeCompare(String(b.name)) })
        return out
    }
    function valid(channel) {
        return channel !== null && channel !== undefined && channel.state === StoreType.IsValid
    }
    function columnWidth(n) {
        return header.width * parts[n] / 22
    }
    function columnX(n) {
        var x = 0
        for (var k = 0; k < n; ++k)
            x += columnWidth(k)
        return x
    }
    function modeText(channel) {
        if (!valid(channel))
            return "--"
        var m = Number(channel.value)
        return m === 1 ? Langpack.barVentilationOperationModeWinter
             : m === 2 ? Langpack.barVentilationOperationModeSummer : Langpack.barVentilationOperationModeAuto
    }

    onAirChanged: if (!air) bar.close()
    caption.text: Langpack.barVentilationTableBarName
    caption.textFormat: Text.PlainText

    SequentialAnimation on alarmPhase {
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 500 }
        NumberAnimation { from: 1; to: 0; duration: 500 }
    }

    Item {
        id: header
        objectName: "header"
        width: parent.width - ui.c * 2
        x: ui.c
        height: bar.rowHeight
        Repeater {
            model: [Langpack.barVentilationTableName, Langpack.barVentilationTableState, Langpack.barVentilationTableAlarm,
                    Langpack.barVentilationTableTargetTemperature, Langpack.barVentilationTableMode,
                    Langpack.barVentilationTableInteract]
            Text {
                x: bar.columnX(index)
                width: bar.columnWidth(index)
                anchors.verticalCenter: parent.verticalCenter
                text: modelData
                textFormat: Text.PlainText
                font.pixelSize: ui.fsn
                color: Skin.settingsMain
                elide: Text.ElideRight
            }
        }
    }

    Column {
        objectName: "rows"
        anchors.top: header.bottom
        x: header.x
        width: header.width
        Repeater {
            objectName: "unitRows"
            model: bar.units
            Item {
                id: row
                objectName: "row" + modelData.devId
                readonly property bool running: bar.valid(modelData.on) && modelData.on.value === true
                readonly property bool failed: bar.valid(modelData.failure) && modelData.failure.value === true
                width: header.width
                height: bar.rowHeight
                Text {
                    objectName: "name"
                    x: bar.columnX(0)
                    width: bar.columnWidth(0)
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.name
                    textFormat: Text.PlainText
                    font.pixelSize: ui.fsn
                    color: Skin.settingsMain
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "on"
                    x: bar.columnX(1)
                    width: bar.columnWidth(1)
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.running ? Langpack.barVentilationTableYes : Langpack.barVentilationTableNo
                    font.pixelSize: ui.fsn
                    color: row.running ? Skin.goodState : Skin.settingsMain
                    MouseArea {
                        objectName: "onArea"
                        anchors.fill: parent
                        onClicked: if (bar.valid(modelData.on)) modelData.on.value = !row.running
                    }
                }
                Text {
                    objectName: "alarm"
                    x: bar.columnX(2)
                    width: bar.columnWidth(2)
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.failed ? Langpack.barVentilationTableYes : Langpack.barVentilationTableNo
                    font.pixelSize: ui.fsn
                    color: row.failed ? Qt.rgba(1, 1 - bar.alarmPhase, 1 - bar.alarmPhase, 1) : Skin.settingsMain
                }
                Text {
                    objectName: "noTarget"
                    visible: !targetCell.channelValid
                    x: bar.columnX(3)
                    anchors.verticalCenter: parent.verticalCenter
                    text: "--"
                    font.pixelSize: ui.fsn
                    color: Skin.settingsMain
                }
                TargetTemperatureSlider {
                    id: targetCell
                    visible: channelValid
                    x: bar.columnX(3)
                    width: bar.columnWidth(3) - ui.i
                    anchors.verticalCenter: parent.verticalCenter
                    channel: modelData.targetTemperature
                }
                Text {
                    objectName: "mode"
                    x: bar.columnX(4)
                    width: bar.columnWidth(4)
                    anchors.verticalCenter: parent.verticalCenter
                    text: bar.modeText(modelData.operationMode)
                    font.pixelSize: ui.fsn
                    color: Skin.settingsMain
                }
                Text {
                    objectName: "interact"
                    x: bar.columnX(5)
                    width: bar.columnWidth(5)
                    anchors.verticalCenter: parent.verticalCenter
                    text: "\u203A"
                    font.pixelSize: ui.fsb
                    color: Skin.settingsMain
                    MouseArea {
                        objectName: "interactArea"
                        anchors.fill: parent
                        onClicked: bar.selectVentUnit(modelData.devId)
                    }
                }
            }
        }
    }
}
