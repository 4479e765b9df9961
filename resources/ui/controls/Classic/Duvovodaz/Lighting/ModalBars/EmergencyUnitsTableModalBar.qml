import QtQuick 2.15
import Orvel 1.0
import "../../../Common/Bars/ModalBars/Centered"
import "../../../Common/Controls/RoundButtons"

// The emergency units of the lighting subsystem in one table: charge, mode, the last function and
// duration tests, and buttons that start or stop a test (the units' channels send the commands
// and check the rights). A click on a unit's location shows it on the scene. Created by the
// lighting side bar with `lightObj` (the subsystem); the rows follow its list of units.
SelfDestructiveModalBar {
    id: bar
    objectName: "emergencyUnitsTable"

    property QtObject lightObj: null
    readonly property var units: lightObj ? lightObj.emergencyUnits : []
    // Shares of the width in 32 parts, column by column.
    readonly property var parts: [4, 3, 3, 3, 4, 3, 2, 4, 4, 2]
    readonly property var widths: columnWidths(header.width)
    // Texts too long for their column wrap to a second line or shrink down to this size before
    // they are elided.
    readonly property real leastFont: ui.fst
    readonly property color headerColor: Skin.lighting.emergencyBarTableHeader
    readonly property color rowColor: Skin.lighting.emergencyBarTableRow
    readonly property var modeNames: ["Rest", "Normal", "Inhibit", "HardwiredInhibit", "Emergency",
                                      "ExtendedEmergency", "FunctionTest", "DurationTest"]
    readonly property var resultNames: ["Failed", "FailedAndTimeOut", "Interrupted", "InterruptedAndTimeOut",
                                        "Pending", "PendingAndTimeOut", "InProgress", "InProgressAndTimeOut",
                                        "Passed", "PassedAndTimeOut"]
    readonly property int modeFunctionTest: 6
    readonly property int modeDurationTest: 7
    property alias list: rows

    // The subsystem went with its project: nothing is left to show.
    onLightObjChanged: if (!lightObj) bar.close()

    caption.text: Langpack.barEmergencyUnitsCaption
    caption.textFormat: Text.PlainText

    // Each column takes its share of the width and at least its own cells; where those cells add
    // up to more than the window gives (a 16:10 window gives about 1,220 of their 1,380 pixels),
    // every column gives up the same fraction, so that the table ends at the bar's edge.
    function columnWidths(total) {
        var out = []
        var sum = 0
        for (var n = 0; n < parts.length; ++n) {
            out.push(Math.max(total * parts[n] / 32, ui.size(parts[n])))
            sum += out[n]
        }
        if (sum > total) {
            for (var k = 0; k < out.length; ++k)
                out[k] *= total / sum
        }
        return out
    }
    function columnX(n) {
        var x = 0
        for (var k = 0; k < n && k < widths.length; ++k)
            x += widths[k]
        return x
    }

    // What a value column shows for its channel: the value's own look while it is valid, "--"
    // otherwise (`empty` for a channel that has nothing yet).
    function cell(channel, look, empty) {
        if (!channel || channel.state === StoreType.IsInvalid)
            return {text: "--", color: "#AA0000"}
        if (channel.state === StoreType.IsEmpty)
            return {text: empty === undefined ? "--" : empty, color: "#FFFFFF"}
        return look(channel.value)
    }
    function chargeLook(q) {
        q = Number(q)
        if (q === 65535)
            return {text: Langpack.barEmergencyTableChargeLevelUndefined,
                    color: Skin.lighting.emergencyUnitChargeLevelUndefined}
        var colour = q < 1000 ? Skin.lighting.emergencyUnitChargeLevelLow
                              : q < 2000 ? Skin.lighting.emergencyUnitChargeLevelNormal
                                         : Skin.lighting.emergencyUnitChargeLevelHi
        return {text: String(Math.round(q / 100)), color: colour}
    }
    function modeLook(m) {
        m = Number(m)
        var name = m >= 0 && m < modeNames.length && m === Math.floor(m) ? modeNames[m] : "Unknown"
        return {text: Langpack["barEmergencyTableMode" + name], color: Skin.lighting["emergencyUnitMode" + name]}
    }
    function resultLook(r) {
        r = Number(r)
        var name = r >= 0 && r < resultNames.length && r === Math.floor(r) ? resultNames[r] : "Unknown"
        return {text: Langpack["barEmergencyTableTestResult" + name],
                color: Skin.lighting["emergencyUnitTestResult" + name]}
    }
    function timeText(stamp) {
        if (!stamp || !(stamp instanceof Date) || isNaN(stamp.getTime()))
            return "--"
        return Qt.formatDateTime(stamp, "dd.MM.yyyy hh:mm")
    }
    function durationText(seconds) {
        seconds = Number(seconds)
        if (isNaN(seconds) || seconds < 0)
            return "--:--"
        seconds = Math.floor(seconds)
        var two = function(n) { return n < 10 ? "0" + n : String(n) }
        return two(Math.floor(seconds / 3600)) + ":" + two(Math.floor(seconds % 3600 / 60)) + ":" + two(seconds % 60)
    }
    function timeLook(info) { return {text: timeText(info.timestamp), color: "#ffffff"} }
    function testResultLook(info) { return resultLook(info.result) }
    function durationLook(info) { return {text: durationText(info.duration), color: resultLook(info.result).color} }
    // The unit's scene control, by which its location is known; null without one.
    function controlOf(unit) {
        if (!unit || typeof dadod === "undefined" || !dadod)
            return null
        return dadod.findControl(unit.devId)
    }
    function locationText(unit) {
        var control = controlOf(unit)
        if (!control || typeof currentProject === "undefined" || !currentProject)
            return Langpack.barEmergencyTableLocationUnknown
        return currentProject.locationName(currentProject.locationIdWithActiveControl(control.devId()))
    }
    function showUnit(unit) {
        var control = controlOf(unit)
        if (!control || typeof currentProject === "undefined" || !currentProject)
            return
        rootUI.currentLocId = currentProject.locationIdWithActiveControl(unit.devId)
        close()
    }
    // A test of that kind starts while the unit is not in it, and stops while it is.
    function toggleTest(unit, duration) {
        if (!unit)
            return
        var running = Number(unit.mode.value) === (duration ? modeDurationTest : modeFunctionTest)
        if (duration)
            unit.lastDurationTestInfo.value = !running
        else
            unit.lastFunctionTestInfo.value = !running
    }

    Item {
        id: header
        objectName: "header"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: ui.c * 2

        Repeater {
            model: [
                {keys: ["barEmergencyTableName"]},
                {keys: ["barEmergencyTableLocation"]},
                {keys: ["barEmergencyTableCharge"]},
                {keys: ["barEmergencyTableMode"]},
                {keys: ["barEmergencyTableLighting", "barEmergencyTableLastTest"]},
                {keys: ["barEmergencyTableTestResult"]},
                {keys: ["barEmergencyTableTestStart"], centred: true},
                {keys: ["barEmergencyTableBattery", "barEmergencyTableLastTest"]},
                {keys: ["barEmergencyTableTestResult", "barEmergencyTableTime"]},
                {keys: ["barEmergencyTableTestStart"], centred: true}
            ]
            delegate: Column {
                id: headerColumn
                readonly property bool centred: modelData.centred === true
                objectName: "headerColumn_" + index
                x: bar.columnX(index) + (index === 0 ? ui.i * 2 : ui.i)
                width: bar.widths[index] - (index === 0 ? ui.i * 3 : ui.i * 2)
                anchors.bottom: parent.bottom
                anchors.bottomMargin: ui.i

                Repeater {
                    model: modelData.keys
                    delegate: Text {
                        width: parent.width
                        text: Langpack[modelData]
                        textFormat: Text.PlainText
                        color: bar.headerColor
                        font.pixelSize: ui.fsn
                        // Narrow columns shrink their heading rather than cut it.
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: bar.leastFont
                        elide: Text.ElideRight
                        horizontalAlignment: headerColumn.centred ? Text.AlignHCenter : Text.AlignLeft
                    }
                }
            }
        }
        Rectangle {
            objectName: "splitter_5"
            x: bar.columnX(4) - 1
            width: 2
            height: parent.height
            color: bar.headerColor
        }
        Rectangle {
            objectName: "splitter_8"
            x: bar.columnX(7) - 1
            width: 2
            height: parent.height
            color: bar.headerColor
        }
        Rectangle {
            objectName: "headerLine"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 2
            color: bar.headerColor
        }
    }

    ListView {
        id: rows
        objectName: "unitRows"
        anchors.top: header.bottom
        anchors.topMargin: ui.i
        anchors.bottom: footer.top
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        spacing: ui.i
        model: bar.units
        delegate: Item {
            id: row
            readonly property QtObject unit: modelData
            readonly property var charge: bar.cell(unit.chargeLevel, bar.chargeLook)
            readonly property var mode: bar.cell(unit.mode, bar.modeLook)
            readonly property var functionTime: bar.cell(unit.lastFunctionTestInfo, bar.timeLook)
            readonly property var functionResult: bar.cell(unit.lastFunctionTestInfo, bar.testResultLook)
            readonly property var durationTime: bar.cell(unit.lastDurationTestInfo, bar.timeLook)
            readonly property var duration: bar.cell(unit.lastDurationTestInfo, bar.durationLook, "--:--")
            readonly property bool inFunctionTest: Number(unit.mode.value) === bar.modeFunctionTest
            readonly property bool inDurationTest: Number(unit.mode.value) === bar.modeDurationTest
            objectName: "unitRow_" + index
            width: rows.width
            height: ui.c

            Rectangle {
                objectName: "background"
                anchors.fill: parent
                radius: height / 2
                color: row.unit && row.unit.valid ? "transparent" : "#33FF0000"
            }

            Text {
                objectName: "name"
                x: bar.columnX(0) + ui.i * 2
                width: bar.widths[0] - ui.i * 3
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: row.unit ? row.unit.name : ""
                textFormat: Text.PlainText
                color: bar.rowColor
                font.pixelSize: ui.fsn
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: bar.leastFont
                elide: Text.ElideRight
            }
            Text {
                objectName: "location"
                x: bar.columnX(1) + ui.i
                width: bar.widths[1] - ui.i * 2
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: bar.locationText(row.unit)
                textFormat: Text.PlainText
                color: bar.rowColor
                font.pixelSize: ui.fsn
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: bar.leastFont
                elide: Text.ElideRight

                MouseArea {
                    objectName: "locationArea"
                    anchors.fill: parent
                    onClicked: bar.showUnit(row.unit)
                }
            }
            Text {
                objectName: "charge"
                x: bar.columnX(2) + ui.i
                width: bar.widths[2] - ui.i * 2
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
                text: row.charge.text
                color: row.charge.color
                textFormat: Text.PlainText
                font.pixelSize: ui.fsn
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: bar.leastFont
                elide: Text.ElideRight
            }
            Text {
                objectName: "mode"
                x: bar.columnX(3) + ui.i
                width: bar.widths[3] - ui.i * 2
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: row.mode.text
                color: row.mode.color
                textFormat: Text.PlainText
                font.pixelSize: ui.fsn
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: bar.leastFont
                elide: Text.ElideRight
            }
            Text {
                objectName: "functionTime"
                x: bar.columnX(4) + ui.i
                width: bar.widths[4] - ui.i * 2
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
                text: row.functionTime.text
                color: row.functionTime.color
                textFormat: Text.PlainText
                font.pixelSize: ui.fsn
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: bar.leastFont
                elide: Text.ElideRight
            }
            Text {
                objectName: "functionResult"
                x: bar.columnX(5) + ui.i
                width: bar.widths[5] - ui.i * 2
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                text: row.functionResult.text
                color: row.functionResult.color
                textFormat: Text.PlainText
                font.pixelSize: ui.fsn
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: bar.leastFont
                elide: Text.ElideRight
            }
            RoundButton {
                objectName: "functionButton"
                x: bar.columnX(6)
                width: bar.widths[6]
                height: ui.c
                radius: height / 2
                img.source: "image://orvel/Classic/Images/Play.svg?iconSystem3="
                            + (row.inFunctionTest ? Skin.lighting.emergencyUnitModeFunctionTest : bar.headerColor)
                onClicked: bar.toggleTest(row.unit, false)
            }
            Text {
                objectName: "durationTime"
                x: bar.columnX(7) + ui.i
                width: bar.widths[7] - ui.i * 2
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
                text: row.durationTime.text
                color: row.durationTime.color
                textFormat: Text.PlainText
                font.pixelSize: ui.fsn
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: bar.leastFont
                elide: Text.ElideRight
            }
            Text {
                objectName: "duration"
                x: bar.columnX(8) + ui.i
                width: bar.widths[8] - ui.i * 2
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignRight
                text: row.duration.text
                color: row.duration.color
                textFormat: Text.PlainText
                font.pixelSize: ui.fsn
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: bar.leastFont
                elide: Text.ElideRight
            }
            RoundButton {
                objectName: "durationButton"
                x: bar.columnX(9)
                width: bar.widths[9]
                height: ui.c
                radius: height / 2
                img.source: "image://orvel/Classic/Images/Play.svg?iconSystem3="
                            + (row.inDurationTest ? Skin.lighting.emergencyUnitModeDurationTest : bar.headerColor)
                onClicked: bar.toggleTest(row.unit, true)
            }
        }
    }

    Item {
        id: footer
        objectName: "footer"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: ui.size(2)

        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: 2
            color: bar.headerColor
        }
    }
}
