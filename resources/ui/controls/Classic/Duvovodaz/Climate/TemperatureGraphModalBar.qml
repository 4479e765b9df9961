import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Charts"
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// The temperature graph of one sensor, opened by a chart plan widget, which hands the bar's
// chart its sensor's source once the bar has opened. The chart lets its sources go on close.
SelfDestructiveModalBar {
    id: bar
    objectName: "temperatureGraphBar"

    property alias chart: chartView

    readonly property color activeColour: "#6D63E6"
    readonly property color buttonBorder: "#A0A6AF"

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

    caption.text: Langpack.barTemperatureGraphCaption

    onClosed: chartView.release()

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

    // Polygonal (0) or step (1) lines.
    Row {
        id: graphTypes
        objectName: "graphTypeButtons"
        anchors.top: parent.top
        anchors.right: parent.right
        spacing: ui.i / 2
        BarButton {
            objectName: "graphType_0"
            active: chartView.graphType === 0
            image: "graphic.svg"
            onClicked: chartView.graphType = 0
        }
        BarButton {
            objectName: "graphType_1"
            active: chartView.graphType === 1
            image: "chart_step.svg"
            onClicked: chartView.graphType = 1
        }
    }

    Text {
        id: yCaption
        objectName: "yAxisCaption"
        anchors.left: parent.left
        anchors.top: intervals.bottom
        anchors.topMargin: ui.i
        text: "°C"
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
        anchors.right: parent.right
        anchors.top: axisTop.bottom
        anchors.bottom: axisBottom.top
        graphType: 1
        useGestures: true
        lineColor: Skin.application.gray
        topAxis: axisTop
        leftAxis: axisLeft
        bottomAxis: axisBottom
    }

    VeskChartSelector {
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
}
