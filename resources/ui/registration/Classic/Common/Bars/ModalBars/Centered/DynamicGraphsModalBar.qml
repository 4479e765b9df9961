import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Charts"

// Several charts of one device or room over one time window: a switch per chart source on the
// left, the chart with its period and interval buttons on the right.
SelfDestructiveModalBar {
    id: bar
    objectName: "dynamicGraphsBar"

    property string captionPrefix: ""
    property string captionSuffix: ""
    property var chartDSOwners: []
    // The chart document; a test hands in its own.
    property url chartSource: "qrc:/Classic/Common/Charts/VeskChart.qml"
    readonly property Item chart: chartLoader.item
    readonly property var palette: ["#6E65E5", "#E56593", "#65E5AF", "#7DA2FF", "#D02BDE", "#39C6CF", "#3C39EE",
                                    "#C00E63", "#FF766D", "#85BD0F", "#00B0D7", "#E4A74B", "#2574EA", "#25D657"]
    // The chart's average curve; the chart view's own enumeration names it.
    readonly property int averageChannel: Channel.AVERAGE
    readonly property color buttonColour: "#A0A6AF"

    function graphColour(idx) {
        return palette[idx % palette.length]
    }

    function showGraphByIndex(idx) {
        if (chart)
            chart.show(idx, averageChannel, graphColour(idx))
    }

    function setGraphShown(idx, on) {
        if (!chart)
            return
        if (on)
            chart.show(idx, averageChannel, graphColour(idx))
        else
            chart.hide(idx, averageChannel)
    }

    function dayText(date) {
        return date.toLocaleDateString(Qt.locale(), "dd MMMM yyyy")
    }

    function periodText() {
        if (!chart || !chart.fvd || isNaN(chart.fvd.getTime()))
            return ""
        if (chart.interval === VeskCharts.Hour || chart.interval === VeskCharts.Day)
            return dayText(chart.fvd)
        var last = chart.lvd
        var dayBefore = new Date(last.getFullYear(), last.getMonth(), last.getDate() - 1)
        return dayText(chart.fvd) + " - " + dayText(dayBefore)
    }

    function openCalendar() {
        var picker = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/Requesting/GraphIntervalModalBar",
                                      { curInterval: chart ? chart.interval : VeskCharts.Custom })
        if (!picker)
            return
        picker.done.connect(function(result) {
            if (!bar.chart || !result)
                return
            if (result.customInterval)
                bar.chart.setInterval(result.startDt, result.endDt)
            else
                bar.chart.interval = result.curInterval
        })
        picker.open()
    }

    caption.text: captionPrefix + " " + captionSuffix
    caption.textFormat: Text.PlainText
    blurRadius: 0
    background.visible: true
    background.color: "#4D4D4D"
    closeButton.visible: false

    MouseArea {
        id: closeNew
        objectName: "closeNewButton"
        parent: bar
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: ui.c / 2
        width: ui.c * 2 + ui.i
        height: width
        opacity: bar.content.opacity
        onClicked: bar.doClose()
        Image {
            anchors.fill: parent
            sourceSize: Qt.size(width, height)
            source: "image://orvel/Classic/Images/close_new.svg?application.system1=" + Skin.settingsMain
        }
    }

    Rectangle {
        id: leftPanel
        objectName: "graphsPanel"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: ui.c * 7.5 + ui.i * 6
        color: "#202020"
        radius: ui.c / 2.3

        Row {
            id: panelCaption
            x: ui.i
            y: ui.i
            height: ui.c
            spacing: ui.i
            Image {
                width: ui.c
                height: ui.c
                sourceSize: Qt.size(width, height)
                source: "image://orvel/Classic/Images/graphic.svg?application.system1=" + Skin.climate.main
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Langpack.barVentilationUnitCharts
                color: Skin.settingsMain
                font.pixelSize: ui.fsb / 2.25
            }
        }

        ListView {
            id: switches
            objectName: "graphSwitches"
            anchors.top: panelCaption.bottom
            anchors.topMargin: ui.i
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: ui.i
            clip: true
            spacing: ui.i
            model: bar.chart && bar.chart.assistants ? bar.chart.assistants : []
            delegate: Item {
                id: graphRow
                readonly property var assistant: modelData
                readonly property bool on: !!(assistant && assistant.show)
                // A source's captions have no change signal: they are read once, as the row is
                // made for it (a new source list makes new rows).
                property string name: ""
                property string kind: ""
                property string param: ""
                Component.onCompleted: {
                    name = assistant && assistant.name ? String(assistant.name) : ""
                    kind = assistant && assistant.type ? String(assistant.type) : ""
                    param = assistant && assistant.param ? String(assistant.param) : ""
                }
                objectName: "graphSwitch_" + index
                width: switches.width
                height: Math.max(ui.c, lines.height)

                Rectangle {
                    id: track
                    objectName: "track"
                    anchors.verticalCenter: parent.verticalCenter
                    width: ui.c * 1.2
                    height: ui.c * 0.6
                    radius: height / 2
                    color: graphRow.on ? bar.graphColour(index) : Skin.application.gray
                    Rectangle {
                        width: parent.height - 4
                        height: width
                        radius: width / 2
                        y: 2
                        x: graphRow.on ? parent.width - width - 2 : 2
                        color: "white"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: bar.setGraphShown(index, !graphRow.on)
                    }
                }

                Column {
                    id: lines
                    anchors.left: track.right
                    anchors.leftMargin: ui.i
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        objectName: "graphName"
                        width: parent.width
                        text: graphRow.name !== "" ? graphRow.name : graphRow.kind
                        visible: text !== ""
                        textFormat: Text.PlainText
                        font.bold: true
                        font.pixelSize: ui.fss
                        color: Skin.settingsMain
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "graphType"
                        width: parent.width
                        text: graphRow.name !== "" ? graphRow.kind : ""
                        visible: text !== ""
                        textFormat: Text.PlainText
                        font.pixelSize: ui.fss
                        color: Skin.settingsMain
                        elide: Text.ElideRight
                    }
                    Text {
                        objectName: "graphParam"
                        width: parent.width
                        text: graphRow.param
                        visible: text !== ""
                        textFormat: Text.PlainText
                        font.pixelSize: ui.fss
                        color: Skin.settingsMain
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    Rectangle {
        id: rightPanel
        objectName: "chartPanel"
        anchors.left: leftPanel.right
        anchors.leftMargin: ui.i
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: "#202020"
        radius: ui.c / 2.3

        Text {
            id: period
            objectName: "periodText"
            x: ui.i
            y: ui.i
            height: ui.c
            verticalAlignment: Text.AlignVCenter
            text: bar.chart ? bar.periodText() : ""
            color: Skin.settingsMain
            font.pixelSize: ui.fsm
            // Follows the window when it moves.
            Connections {
                target: bar.chart
                ignoreUnknownSignals: true
                function onFvdChanged() { period.text = bar.periodText() }
                function onIntervalChanged() { period.text = bar.periodText() }
            }
        }

        Row {
            id: intervals
            objectName: "intervalButtons"
            anchors.right: parent.right
            anchors.rightMargin: ui.i
            y: ui.i
            spacing: ui.i / 2
            Repeater {
                model: [
                    { key: "barLightGraphInterval4Hours", value: VeskCharts.Hour },
                    { key: "barLightGraphIntervalDay", value: VeskCharts.Day },
                    { key: "barLightGraphIntervalWeek", value: VeskCharts.Week },
                    { key: "barLightGraphIntervalMonth", value: VeskCharts.Month },
                    { key: "barLightGraphIntervalYear", value: VeskCharts.Year }
                ]
                Rectangle {
                    readonly property bool active: bar.chart !== null && bar.chart.interval === modelData.value
                    objectName: "interval_" + modelData.value
                    width: label.implicitWidth + ui.c
                    height: ui.c
                    radius: ui.c / 8
                    color: active ? "#6E65E5" : "transparent"
                    border.width: active ? 0 : 1
                    border.color: "#A0A6AF"
                    Text {
                        id: label
                        anchors.centerIn: parent
                        text: Langpack[modelData.key]
                        color: Skin.settingsMain
                        font.pixelSize: ui.fss
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (bar.chart) bar.chart.interval = modelData.value
                    }
                }
            }
            Rectangle {
                readonly property bool active: bar.chart !== null && bar.chart.interval === VeskCharts.Custom
                objectName: "calendarButton"
                width: ui.c
                height: ui.c
                radius: ui.c / 8
                color: active ? "#6E65E5" : "transparent"
                border.width: active ? 0 : 1
                border.color: "#A0A6AF"
                Image {
                    anchors.fill: parent
                    anchors.margins: ui.i / 2
                    sourceSize: Qt.size(width, height)
                    source: "image://orvel/Classic/Images/calendar.svg?application.system1=" + Skin.settingsMain
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: bar.openCalendar()
                }
            }
        }

        // The captions of the value axes stand above them, over the room the cursor's date
        // takes above the chart; each only while its axis has ticks.
        Text {
            objectName: "temperatureCaption"
            anchors.horizontalCenter: leftAxis.horizontalCenter
            anchors.bottom: leftAxis.top
            // Clear of the half of the top tick's label that stands above the axis.
            anchors.bottomMargin: ui.c / 4
            visible: leftAxis.points.length > 0
            text: "॰C"
            color: Skin.settingsMain
            font.pixelSize: ui.fss
        }

        Text {
            objectName: "percentCaption"
            anchors.horizontalCenter: rightAxis.horizontalCenter
            anchors.bottom: rightAxis.top
            anchors.bottomMargin: ui.c / 4
            visible: rightAxis.points.length > 0
            text: "%"
            color: Skin.settingsMain
            font.pixelSize: ui.fss
        }

        TemperatureAxis {
            id: leftAxis
            objectName: "temperatureAxis"
            anchors.left: parent.left
            anchors.top: intervals.bottom
            anchors.topMargin: ui.i + ui.c * 3 / 4
            anchors.bottom: bottomAxis.top
            width: ui.c * 0.8
        }

        PercentAxis {
            id: rightAxis
            objectName: "percentAxis"
            anchors.right: parent.right
            anchors.top: leftAxis.top
            anchors.bottom: leftAxis.bottom
            width: ui.c * 0.8
        }

        Loader {
            id: chartLoader
            objectName: "chartLoader"
            anchors.left: leftAxis.right
            anchors.right: rightAxis.left
            anchors.top: leftAxis.top
            anchors.bottom: leftAxis.bottom
            source: bar.chartSource
            onLoaded: {
                item.graphType = 1
                item.bottomFixed = false
                item.yFullSize = true
                item.useGestures = true
                item.lineColor = Skin.application.gray
                item.bottomAxis = bottomAxis
                item.leftAxis = leftAxis
                item.rightAxis = rightAxis
                // The list stays the chart's: a later assignment reaches the chart too.
                item.assistants = Qt.binding(function() { return bar.chartDSOwners })
            }
        }

        AxisBottom {
            id: bottomAxis
            objectName: "bottomAxis"
            anchors.left: chartLoader.left
            anchors.right: chartLoader.right
            anchors.bottom: xAxisSelector.top
        }

        XAxisSelector {
            id: xAxisSelector
            objectName: "xAxisSelector"
            anchors.left: chartLoader.left
            anchors.right: chartLoader.right
            anchors.bottom: slideButtons.top
            anchors.bottomMargin: ui.i
            chart: bar.chart
        }

        VeskChartMultiSelector {
            id: multiSelector
            objectName: "multiSelector"
            anchors.left: chartLoader.left
            anchors.right: chartLoader.right
            anchors.top: chartLoader.top
            anchors.bottom: bottomAxis.bottom
            chart: bar.chart
            xAxisSelector: xAxisSelector
        }

        Row {
            id: slideButtons
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ui.i
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: ui.i
            Repeater {
                model: [
                    { name: "slideLeft", image: "ico_left.svg" },
                    { name: "slideRight", image: "ico_right.svg" },
                    { name: "alignEnd", image: "arrow_end.svg" }
                ]
                Rectangle {
                    objectName: modelData.name + "Button"
                    width: ui.c * 1.5 + ui.i
                    height: ui.c * 0.82
                    radius: ui.c / 8
                    color: bar.buttonColour
                    enabled: bar.chart !== null && (modelData.name !== "alignEnd" || !bar.chart.alignEnd)
                    opacity: enabled ? 1 : 0.3
                    Image {
                        anchors.centerIn: parent
                        height: parent.height * 0.7
                        width: height
                        sourceSize: Qt.size(width, height)
                        source: "image://orvel/Classic/Images/" + modelData.image + "?application.system1=#202020"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (modelData.name === "slideLeft")
                                bar.chart.slideGraph(false)
                            else if (modelData.name === "slideRight")
                                bar.chart.slideGraph(true)
                            else
                                bar.chart.alignEnd = true
                        }
                    }
                }
            }
        }
    }
}
