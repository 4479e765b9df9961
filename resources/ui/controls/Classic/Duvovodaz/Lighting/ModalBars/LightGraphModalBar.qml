import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Charts"
import "../../../Common/Bars/ModalBars/Centered"

// The energy chart of a location's lighting: the consumed power (lower curve) against the power
// the lights would have drawn without control (upper curve), with the energy used and the share
// saved over the shown window. Created by the lighting side bar with `lightingObject` (the
// subsystem); the chart holds the subsystem's power source until the bar closes.
SelfDestructiveModalBar {
    id: bar
    objectName: "lightGraphBar"

    property QtObject lightingObject: null
    // The subsystem's power source, made for this bar as it is completed; null without a subsystem.
    property QtObject chartAssistant: null
    property alias chart: chartView
    // Rich texts: the energy used and the share saved over the shown window.
    property string consumed: ""
    property string economy: ""
    property int energyBaseLine: 0
    property bool baselineChooserOpen: false
    // A mail answer is awaited; one handler serves it, however often the button is pressed.
    property bool mailPending: false

    readonly property color lowColour: "#6D63E6"
    readonly property color highColour: "#FFFFFF"
    readonly property color activeColour: "#6D63E6"
    readonly property color buttonBorder: "#A0A6AF"
    readonly property color savingColour: "#3DDC84"
    // The upper and the average line of the power source; the chart view's enumeration names them.
    readonly property int upperChannel: Channel.UPPER
    readonly property int averageChannel: Channel.AVERAGE
    readonly property bool demoSource: typeof isDemoSrc !== "undefined" && !!isDemoSrc
    readonly property bool mailAvailable: !demoSource && Qt.platform.os !== "ios"

    function locationText() {
        if (typeof currentProject === "undefined" || !currentProject || !rootUI)
            return ""
        var name = String(currentProject.locationName(rootUI.currentLocId) || "")
        return name.endsWith("*") ? name.slice(0, -1) : name
    }

    function calcEconomy(low, hi) {
        if (hi === 0) {
            consumed = ""
            economy = ""
            return
        }
        var saving = 1 - low / hi
        var amount
        var unit
        if (low < 1000) {
            amount = low
            unit = Langpack.barGraphLightingLabelEconomyW
        } else if (low < 10000000) {
            amount = low / 1000
            unit = Langpack.barGraphLightingLabelEconomyKw
        } else {
            amount = low / 1000000
            unit = Langpack.barGraphLightingLabelEconomyMw
        }
        consumed = "<b>%1</b> ".arg(amount.toFixed(1)) + unit
        economy = "<b>%1</b>%".arg((saving * 100).toFixed(1))
    }

    function openCalendar() {
        var picker = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/Requesting/GraphIntervalModalBar",
                                      { curInterval: chart.interval })
        if (!picker)
            return
        picker.done.connect(function(result) {
            if (!result)
                return
            if (result.customInterval)
                chartView.setInterval(result.startDt, result.endDt)
            else
                chartView.interval = result.curInterval
        })
        picker.open()
    }

    function takeMailData(strData, mailFirstData, mailLastData) {
        if (chartAssistant)
            chartAssistant.mailDataReady.disconnect(takeMailData)
        mailPending = false
        if (!strData || String(strData).length === 0) {
            var note = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar",
                                        { message: Langpack.mailEmptyData })
            if (note)
                note.open()
            return
        }
        rootUI.sendMail(strData, mailFirstData, mailLastData)
    }

    function requestMail() {
        if (!chartAssistant)
            return
        if (!mailPending) {
            mailPending = true
            chartAssistant.mailDataReady.connect(takeMailData)
        }
        chartAssistant.requestMailData(chart.fvd, chart.lvd)
    }

    function openBaselineChooser() {
        baselineChooserOpen = true
    }

    // Escape (the window's back key) and the back button close the chooser first, then the bar.
    function doClose() {
        if (baselineChooserOpen) {
            baselineChooserOpen = false
            return
        }
        close()
    }

    function chooseBaseline(n) {
        energyBaseLine = n
        if (chartAssistant && chartAssistant.chartDS())
            chartAssistant.chartDS().setBaselineType(chart, n)
        baselineChooserOpen = false
    }

    caption.text: Langpack.barLightGraphCaption + " " + locationText()
    // A location's name is the project's text, shown as it is.
    caption.textFormat: Text.PlainText

    Component.onCompleted: {
        if (!lightingObject)
            return
        chartAssistant = lightingObject.assistant(bar)
        chartView.assistants = chartAssistant ? [chartAssistant] : []
        chartView.show(0, upperChannel, highColour)
        chartView.show(0, averageChannel, lowColour)
        if (chartAssistant)
            chartAssistant.economy.connect(bar.calcEconomy)
    }

    onClosed: {
        if (mailPending && chartAssistant)
            chartAssistant.mailDataReady.disconnect(takeMailData)
        mailPending = false
        if (chartAssistant)
            chartAssistant.economy.disconnect(bar.calcEconomy)
        chartView.release()
    }

    // A button of the bar's rows: a frame, filled while active, with a text or an image.
    component BarButton: Rectangle {
        id: button
        property bool active: false
        property string label: ""
        property string image: ""
        signal clicked()
        width: image !== "" ? ui.c * 1.5 : labelText.implicitWidth + ui.c
        height: ui.c
        radius: ui.c / 8
        color: active ? bar.activeColour : "transparent"
        border.width: active ? 0 : 1
        border.color: bar.buttonBorder
        opacity: enabled ? 1 : 0.3
        Text {
            id: labelText
            anchors.centerIn: parent
            visible: button.image === ""
            text: button.label
            textFormat: Text.PlainText
            color: Skin.settingsMain
            font.pixelSize: ui.fss
        }
        Image {
            anchors.centerIn: parent
            visible: button.image !== ""
            height: parent.height * 0.7
            width: height
            sourceSize: Qt.size(width, height)
            source: button.image !== "" ? "image://orvel/Classic/Images/" + button.image + "?application.system1=" + Skin.settingsMain : ""
        }
        MouseArea {
            anchors.fill: parent
            onClicked: button.clicked()
        }
    }

    Row {
        id: intervals
        objectName: "intervalButtons"
        anchors.top: parent.top
        anchors.left: parent.left
        spacing: ui.i / 2
        Repeater {
            model: [
                { key: "barLightGraphInterval4Hours", value: VeskCharts.Hour },
                { key: "barLightGraphIntervalDay", value: VeskCharts.Day },
                { key: "barLightGraphIntervalWeek", value: VeskCharts.Week },
                { key: "barLightGraphIntervalMonth", value: VeskCharts.Month },
                { key: "barLightGraphIntervalYear", value: VeskCharts.Year }
            ]
            BarButton {
                objectName: "interval_" + modelData.value
                active: chartView.interval === modelData.value
                label: Langpack[modelData.key]
                onClicked: chartView.interval = modelData.value
            }
        }
        BarButton {
            objectName: "calendarButton"
            active: chartView.interval === VeskCharts.Custom
            image: "calendar.svg"
            onClicked: bar.openCalendar()
        }
    }

    Row {
        id: tools
        anchors.top: parent.top
        anchors.right: parent.right
        spacing: ui.i / 2
        BarButton {
            objectName: "mailButton"
            visible: bar.mailAvailable
            enabled: bar.chartAssistant !== null
            label: Langpack.mailSubject
            onClicked: bar.requestMail()
        }
        BarButton {
            objectName: "baselineButton"
            enabled: bar.chartAssistant !== null
            active: bar.baselineChooserOpen
            image: "chart_step.svg"
            onClicked: bar.openBaselineChooser()
        }
    }

    // The legend, the energy used and the share saved, in a column beside the chart.
    Column {
        id: info
        objectName: "energyInfo"
        anchors.top: intervals.bottom
        anchors.topMargin: ui.c
        anchors.right: parent.right
        width: ui.c * 5
        spacing: ui.i

        Column {
            id: legend
            objectName: "legend"
            spacing: ui.i / 2
            Repeater {
                model: [
                    { colour: bar.lowColour, key: "barLightGraphLowGraphLegend" },
                    { colour: Skin.settingsMain, key: "barLightGraphHiGraphLegend" }
                ]
                Row {
                    spacing: ui.i
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: ui.c * 0.6
                        height: 3
                        color: modelData.colour
                    }
                    Text {
                        text: Langpack[modelData.key]
                        textFormat: Text.PlainText
                        color: Skin.settingsMain
                        font.pixelSize: ui.fss
                    }
                }
            }
        }

        Text {
            text: Langpack.barGraphLightingLabelConsumption
            textFormat: Text.PlainText
            color: Skin.application.gray
            font.pixelSize: ui.fss
        }
        Text {
            objectName: "consumedText"
            text: bar.consumed
            textFormat: Text.StyledText
            color: Skin.settingsMain
            font.pixelSize: ui.fsm
        }
        Text {
            text: Langpack.barGraphLightingLabelEconomy
            textFormat: Text.PlainText
            color: Skin.application.gray
            font.pixelSize: ui.fss
        }
        Text {
            objectName: "economyText"
            text: bar.economy
            textFormat: Text.StyledText
            color: bar.savingColour
            font.pixelSize: ui.fsm
        }
    }

    Text {
        id: yCaption
        objectName: "yAxisCaption"
        anchors.left: parent.left
        anchors.top: intervals.bottom
        anchors.topMargin: ui.i
        text: Langpack.barLightGraphYAxisCaption
        textFormat: Text.PlainText
        color: Skin.settingsMain
        font.pixelSize: ui.fss
    }

    AxisTop {
        id: axisTop
        objectName: "topAxis"
        anchors.left: chartView.left
        anchors.right: chartView.right
        anchors.top: yCaption.bottom
    }

    AxisLeft {
        id: axisLeft
        objectName: "leftAxis"
        anchors.left: parent.left
        anchors.top: chartView.top
        anchors.bottom: chartView.bottom
        width: ui.c * 1.2
    }

    VeskChart {
        id: chartView
        objectName: "chart"
        anchors.left: axisLeft.right
        anchors.right: info.left
        anchors.rightMargin: ui.c / 2
        anchors.top: axisTop.bottom
        anchors.bottom: axisBottom.top
        graphType: 1
        bottomFixed: true
        useGestures: true
        lineColor: Skin.application.gray
        topAxis: axisTop
        leftAxis: axisLeft
        bottomAxis: axisBottom
    }

    VeskChartSelector {
        id: selector
        objectName: "chartSelector"
        anchors.fill: chartView
        chart: chartView
    }

    AxisBottom {
        id: axisBottom
        objectName: "bottomAxis"
        anchors.left: chartView.left
        anchors.right: chartView.right
        anchors.bottom: navigation.top
        // Room for the selector's time handle under the chart.
        anchors.bottomMargin: ui.c * 3 / 4
    }

    Row {
        id: navigation
        objectName: "navigationButtons"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: chartView.horizontalCenter
        spacing: ui.i
        BarButton {
            objectName: "slideLeftButton"
            image: "ico_left.svg"
            onClicked: chartView.slideGraph(false)
        }
        BarButton {
            objectName: "slideRightButton"
            image: "ico_right.svg"
            onClicked: chartView.slideGraph(true)
        }
        BarButton {
            objectName: "alignEndButton"
            image: "arrow_end.svg"
            active: chartView.alignEnd
            onClicked: chartView.alignEnd = true
        }
    }

    // The two ways of drawing the upper curve, each with its explanation.
    Item {
        id: baselineChooser
        objectName: "baselineChooser"
        anchors.fill: parent
        visible: bar.baselineChooserOpen
        z: 10

        MouseArea {
            anchors.fill: parent
            onClicked: bar.baselineChooserOpen = false
            onWheel: wheel.accepted = true
        }

        Rectangle {
            anchors.centerIn: parent
            width: choices.width + ui.c
            height: choices.height + ui.c
            radius: ui.c / 4
            color: "#202020"
            border.width: 1
            border.color: bar.buttonBorder
            // A click between the choices keeps the chooser open.
            MouseArea { anchors.fill: parent }

            Column {
                id: choices
                anchors.centerIn: parent
                spacing: ui.i
                Repeater {
                    model: 2
                    Rectangle {
                        objectName: "baseline_" + index
                        width: ui.c * 8
                        height: ui.c * 1.5
                        radius: ui.c / 8
                        color: bar.energyBaseLine === index ? bar.activeColour : "transparent"
                        border.width: bar.energyBaseLine === index ? 0 : 1
                        border.color: bar.buttonBorder
                        Text {
                            anchors.fill: parent
                            anchors.margins: ui.i
                            verticalAlignment: Text.AlignVCenter
                            text: Langpack["barLightGraphBaseLine" + index + "Caption"]
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: Skin.settingsMain
                            font.pixelSize: ui.fss
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: bar.chooseBaseline(index)
                        }
                    }
                }
            }
        }
    }
}
