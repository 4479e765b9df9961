import QtQuick 2.15
import QtQuick.Shapes 1.15
import Orvel 1.0

// The cursor over a chart of several graphs: a dashed line at the cursor, a bubble per graph
// with what it reads there and a pill with the cursor's time above the chart. The host lays it
// over the chart and its bottom axis. Dragging a bubble moves the cursor.
Item {
    id: selector
    objectName: "multiSelector"

    property QtObject chart: null
    // The host's time strip under the chart; it moves the same cursor.
    property Item xAxisSelector: null

    readonly property real selectedX: chart && chart.selection ? chart.selection.x : 0
    readonly property real cursorX: selectedX * width
    readonly property real above: ui.c * 3 / 4

    function dateText() {
        if (!chart || !chart.selection)
            return "undefined"
        var dt = chart.selection.dt
        switch (chart.interval) {
        case VeskCharts.Hour:
        case VeskCharts.Day:
            return formatTime(dt, "hh:mm")
        case VeskCharts.Week:
        case VeskCharts.Month:
        case VeskCharts.Year:
        case VeskCharts.Custom:
            return formatTime(dt, "dd MMMM yyyy hh:mm")
        }
        return "undefined"
    }

    function formatTime(dt, format) {
        return dt && !isNaN(dt.getTime()) ? dt.toLocaleString(Qt.locale(), format) : ""
    }

    // A BOOL source reads as on or off, any other as its number with the source's precision
    // and units.
    function valueText(reader, val) {
        if (reader && reader.dataType === ChartDSrcReader.BOOL)
            return val > 0 ? "Вкл" : "Выкл"
        var prec = reader ? Math.max(0, reader.dataPrec) : 0
        var units = reader && reader.dataUnits ? reader.dataUnits : ""
        return Number(val).toLocaleString(Qt.locale(), 'f', prec) + units
    }

    function moveCursorTo(centre) {
        if (chart && selector.width > 0)
            chart.selectX(centre / selector.width)
    }

    Shape {
        objectName: "cursorLine"
        x: Math.round(selector.cursorX)
        y: -selector.above
        width: 1
        height: selector.height + selector.above
        ShapePath {
            strokeColor: "#CDCDCD"
            strokeWidth: 1
            strokeStyle: ShapePath.DashLine
            capStyle: ShapePath.FlatCap
            dashPattern: [2, 6]
            fillColor: "transparent"
            startX: 0.5
            startY: 0
            PathLine { x: 0.5; y: selector.height + selector.above }
        }
    }

    Repeater {
        objectName: "graphInfos"
        model: selector.chart && selector.chart.graphs ? selector.chart.graphs : []

        ChartSelectionInfo {
            id: info
            readonly property QtObject graph: modelData
            readonly property var selection: graph ? graph.selection : null
            readonly property QtObject reader: graph ? graph.dataSource() : null
            readonly property real selX: selection ? selection.x : 0

            objectName: "graphInfo_" + index
            x: selX * selector.width - width / 2
            y: (selection ? selection.y : 0) - height / 2
            visible: !!(selection && selection.valid)
            graphColor: graph ? graph.borderColor : "transparent"
            orientation: selX > 0.5 ? ChartSelectionInfo.LeftAtPoint : ChartSelectionInfo.RightAtPoint
            value: selection ? selector.valueText(reader, selection.val) : ""
            caption: !graph ? "" : graph.name !== "" ? graph.name : graph.type

            MouseArea {
                objectName: "bubbleDrag"
                parent: info.bubble
                anchors.fill: parent

                // Pointer minus cursor position at the press, in the selector's coordinates.
                property real grip: 0
                property real lastX: NaN

                onPressed: {
                    var p = mapToItem(selector, mouse.x, mouse.y)
                    grip = p.x - (info.x + info.width / 2)
                    lastX = p.x
                }
                onPositionChanged: {
                    var p = mapToItem(selector, mouse.x, mouse.y)
                    if (p.x === lastX)
                        return
                    lastX = p.x
                    selector.moveCursorTo(p.x - grip)
                }
            }
        }
    }

    Rectangle {
        objectName: "datePill"
        x: selector.cursorX - width / 2
        // In the band above the chart that the cursor line reaches into.
        y: -(selector.above + height) / 2
        width: dateLabel.implicitWidth + height
        height: ui.c / 2
        radius: height / 2
        color: Skin.application.gray

        Text {
            id: dateLabel
            objectName: "dateText"
            anchors.centerIn: parent
            text: selector.dateText()
            textFormat: Text.PlainText
            color: Skin.settingsMain
            font.pixelSize: ui.fss
        }
    }
}
