import QtQuick 2.15
import Orvel 1.0
import "../../Common/Bars/ModalBars/Centered"

// The bar of one air-handling unit, opened by its scene control with "objectName", "object" (the
// unit) and "control" (its scene control). A row per channel of the unit, shown only while the
// channel's value is valid; every write goes to the channel, whose gate checks the user's rights
// and the range. The scene's frame is hidden while the bar is up, and the demo's wandering stops.
SelfDestructiveModalBar {
    id: bar

    readonly property QtObject ventUnit: object
    readonly property string confirmBar: "Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar"
    readonly property string listBar: "Classic/Common/Bars/ModalBars/Centered/Selecting/SelectListBar"
    readonly property real rowHeight: ui.c * 2 + ui.i
    readonly property real labelWidth: ui.c * 8 + ui.i * 7
    readonly property real valueWidth: ui.c * 8 + ui.i * 7
    readonly property color textColor: Skin.settingsMain
    // The question or list the bar has open: it goes with the bar, unanswered.
    property QtObject question: null
    property bool restored: false

    function shown(channel) {
        return channel !== null && channel !== undefined && channel.state === StoreType.IsValid
    }
    function isTrue(channel) {
        return shown(channel) && channel.value === true
    }
    function write(channel, value) {
        if (channel)
            channel.value = value
    }
    function showStatic(on) {
        if (typeof dadod !== "undefined" && dadod && typeof dadod.showStatic === "function")
            dadod.showStatic(on)
    }
    function restore() {
        if (restored)
            return
        restored = true
        if (question)
            question.close()
        showStatic(true)
    }
    function closeQuestion() {
        if (question)
            question.close()
        question = null
    }

    function pick(label, entries, current, chosen) {
        closeQuestion()
        var list = rootUI.createBar(listBar, {"label": label, "model": entries, "currentIndex": current})
        if (!list)
            return
        question = list
        list.done.connect(function(res) {
            if (res)
                chosen(list.currentIndex)
        })
        list.open()
    }

    function askFailureReset() {
        if (!isTrue(ventUnit.failure))
            return
        closeQuestion()
        var asking = rootUI.createBar(confirmBar, {"message": Langpack.barVentilationFailureReset})
        if (!asking)
            return
        question = asking
        asking.done.connect(function(res) {
            if (res)
                write(ventUnit.failure, false)
        })
        asking.open()
    }

    blurRadius: 10
    background.color: "black"
    caption.textFormat: Text.PlainText
    caption.text: Langpack.barVentilationUnitBarCaption + (ventUnit ? ventUnit.name : "")

    openAnimation: ParallelAnimation {
        NumberAnimation { target: bar.content; property: "opacity"; from: 0; to: 1; duration: 250 }
        NumberAnimation { target: bar.background; property: "opacity"; from: 1; to: 0; duration: 500 }
    }

    Component.onCompleted: showStatic(false)
    Component.onDestruction: restore()
    onOpened: {
        showStatic(false)
        sessionSettings.setEnableDemoMode(false)
    }
    onClosed: {
        sessionSettings.setEnableDemoMode(true)
        restore()
    }
    // The unit went with its project: nothing is left to show.
    onVentUnitChanged: if (!ventUnit) bar.close()

    Column {
        id: rows
        objectName: "rows"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.verticalCenter
        spacing: ui.i

        // A label on the left, the value (text or control) on the right.
        component ChannelRow: Item {
            id: row
            property string label: ""
            property string valueText: ""
            property color valueColor: bar.textColor
            signal clicked(real fraction)
            width: bar.labelWidth + bar.valueWidth + ui.c
            height: bar.rowHeight
            Text {
                objectName: "label"
                width: bar.labelWidth
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                text: row.label
                textFormat: Text.PlainText
                font.pixelSize: ui.fsb
                color: bar.textColor
                elide: Text.ElideRight
            }
            Text {
                objectName: "value"
                x: bar.labelWidth + ui.c
                width: bar.valueWidth
                anchors.verticalCenter: parent.verticalCenter
                text: row.valueText
                textFormat: Text.PlainText
                font.pixelSize: ui.fsb
                color: row.valueColor
                elide: Text.ElideRight
            }
            MouseArea {
                objectName: "valueArea"
                x: bar.labelWidth + ui.c
                width: bar.valueWidth
                height: parent.height
                onClicked: row.clicked(mouse.x / width)
            }
        }

        ChannelRow {
            objectName: "onRow"
            visible: bar.shown(bar.ventUnit.on)
            label: Langpack.barVentilationUnitIsOn
            valueText: bar.isTrue(bar.ventUnit.on) ? Langpack.barVentilationTurnOffCaption
                                                   : Langpack.barVentilationTurnOnCaption
            valueColor: bar.isTrue(bar.ventUnit.on) ? Skin.goodState : bar.textColor
            onClicked: bar.write(bar.ventUnit.on, !bar.isTrue(bar.ventUnit.on))
        }
        ChannelRow {
            id: speedRow
            objectName: "fanSpeedRow"
            visible: bar.shown(bar.ventUnit.fanSpeed)
            label: Langpack.barVentilationFanSpeed
            // Low, Medium, High in the left, middle and right thirds.
            onClicked: bar.write(bar.ventUnit.fanSpeed, Math.min(2, Math.floor(fraction * 3)))
            Row {
                x: bar.labelWidth + ui.c
                anchors.verticalCenter: parent.verticalCenter
                Repeater {
                    model: 3
                    Rectangle {
                        objectName: "speed" + (index + 1)
                        width: bar.valueWidth / 3
                        height: bar.rowHeight - ui.i
                        color: bar.ventUnit && Number(bar.ventUnit.fanSpeed.value) === index ? Skin.goodState
                                                                                            : "transparent"
                        border.color: bar.textColor
                        border.width: 1
                        Text {
                            anchors.centerIn: parent
                            text: String(index + 1)
                            font.pixelSize: ui.fsb
                            color: bar.textColor
                        }
                    }
                }
            }
        }
        ChannelRow {
            objectName: "operationModeRow"
            visible: bar.shown(bar.ventUnit.operationMode)
            label: Langpack.barVentilationOperationModeCaption
            readonly property var names: [Langpack.barVentilationOperationModeAuto,
                                          Langpack.barVentilationOperationModeWinter,
                                          Langpack.barVentilationOperationModeSummer]
            valueText: names[Number(bar.ventUnit.operationMode.value)] || ""
            onClicked: bar.pick(label, names, Number(bar.ventUnit.operationMode.value), function(n) {
                bar.write(bar.ventUnit.operationMode, n)
            })
        }
        ChannelRow {
            id: targetRow
            objectName: "targetTemperatureRow"
            visible: bar.shown(bar.ventUnit.targetTemperature)
            label: Langpack.barVentilationUnitTargetTemperatureCaption
            // Over the row's value, so the drag is the slider's.
            TargetTemperatureSlider {
                x: bar.labelWidth + ui.c
                width: bar.valueWidth
                anchors.verticalCenter: parent.verticalCenter
                channel: bar.ventUnit ? bar.ventUnit.targetTemperature : null
            }
        }
        ChannelRow {
            objectName: "failureRow"
            visible: bar.shown(bar.ventUnit.failure)
            label: Langpack.barVentilationFailure
            valueText: bar.isTrue(bar.ventUnit.failure) ? Langpack.barVentilationTableYes : Langpack.barVentilationTableNo
            valueColor: bar.isTrue(bar.ventUnit.failure) ? Skin.alarm.intruderSensorSign : bar.textColor
            onClicked: bar.askFailureReset()
        }
        ChannelRow {
            objectName: "statusRow"
            visible: bar.shown(bar.ventUnit.status)
            label: Langpack.barVentilationStatusCaption
            readonly property int status: Number(bar.ventUnit.status.value)
            valueText: status === 3 ? Langpack.barVentilationStatusBlocked
                     : status === 1 ? Langpack.barVentilationStatusStopped
                     : status === 2 ? Langpack.barVentilationStatusWorking : Langpack.barVentilationStatusNone
        }
        ChannelRow {
            objectName: "thermalModeRow"
            visible: bar.shown(bar.ventUnit.thermalMode)
            label: Langpack.barVentilationThermalModeCaption
            readonly property int mode: Number(bar.ventUnit.thermalMode.value)
            valueText: mode === 1 ? Langpack.barVentilationThermalModeVentilation
                     : mode === 2 ? Langpack.barVentilationThermalModeHeating
                     : mode === 3 ? Langpack.barVentilationThermalModeCooling : Langpack.barVentilationThermalModeNone
        }
        ChannelRow {
            objectName: "scheduledRow"
            visible: bar.shown(bar.ventUnit.scheduled)
            label: Langpack.barVentilationScheduledCaption
            valueText: bar.isTrue(bar.ventUnit.scheduled) ? Langpack.barVentilationScheduledOn
                                                          : Langpack.barVentilationScheduledOff
            onClicked: bar.write(bar.ventUnit.scheduled, !bar.isTrue(bar.ventUnit.scheduled))
        }
        ChannelRow {
            objectName: "remoteRow"
            visible: bar.shown(bar.ventUnit.remote)
            label: Langpack.barVentilationLaunchControlCaption
            readonly property var names: [Langpack.barVentilationLaunchControlLocal, Langpack.barVentilationLaunchControlRemote]
            valueText: bar.isTrue(bar.ventUnit.remote) ? names[1] : names[0]
            // Local 0, remote 1.
            onClicked: bar.pick(label, names, bar.isTrue(bar.ventUnit.remote) ? 1 : 0, function(n) {
                bar.write(bar.ventUnit.remote, n)
            })
        }
        ChannelRow {
            objectName: "chartsRow"
            label: Langpack.barVentilationUnitCharts
            valueText: "\u203A"
            onClicked: if (bar.control) bar.control.showGraphBar()
        }
    }
}
