import QtQuick 2.15
import QtQuick.Shapes 1.15
import Orvel 1.0

// The cursor over a chart of one source: dashed cross-hairs, a dot on the value, a box with the
// value and the time beside it, a value pill left of the chart and a time handle below it. The
// dot, the box and the handle can each be dragged to move the cursor.
Item {
    id: selector
    objectName: "chartSelector"

    property QtObject chart: null
    property alias thumb: thumbDot

    readonly property var selection: chart ? chart.selection : null
    readonly property real selectedX: selection ? selection.x : 0
    readonly property real selectedY: selection ? selection.y : 0
    readonly property bool valid: !!(selection && selection.valid)
    readonly property real value: selection ? selection.val : 0
    readonly property real cursorX: selectedX * width
    readonly property real cursorY: selectedY

    function moveCursorTo(centre) {
        if (chart && selector.width > 0)
            chart.selectX(centre / selector.width)
    }

    function valueCaption() {
        return Langpack.barLightGraphSelectorCurVal.arg(selector.value.toFixed(1))
    }

    function timeText() {
        var dt = selection ? selection.dt : null
        return dt && !isNaN(dt.getTime()) ? dt.toLocaleString(Qt.locale(), "hh:mm:ss \ndd MMMM yyyy") : ""
    }

    // A drag area that moves the cursor with the pointer, keeping the offset of the press.
    component CursorDrag: MouseArea {
        property real grip: 0
        property real lastX: NaN

        onPressed: {
            var p = mapToItem(selector, mouse.x, mouse.y)
            grip = p.x - selector.cursorX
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

    Shape {
        objectName: "horizontalLine"
        visible: selector.valid
        y: Math.round(selector.cursorY)
        width: selector.width
        height: 1
        ShapePath {
            strokeColor: "#CDCDCD"
            strokeWidth: 1
            strokeStyle: ShapePath.DashLine
            capStyle: ShapePath.FlatCap
            dashPattern: [2, 6]
            fillColor: "transparent"
            startX: 0
            startY: 0.5
            PathLine { x: selector.width; y: 0.5 }
        }
    }

    Shape {
        objectName: "verticalLine"
        x: Math.round(selector.cursorX)
        width: 1
        height: selector.height
        ShapePath {
            strokeColor: "#CDCDCD"
            strokeWidth: 1
            strokeStyle: ShapePath.DashLine
            capStyle: ShapePath.FlatCap
            dashPattern: [2, 6]
            fillColor: "transparent"
            startX: 0.5
            startY: 0
            PathLine { x: 0.5; y: selector.height }
        }
    }

    Item {
        id: infoBox
        objectName: "infoBox"

        readonly property bool toLeft: selector.cursorX + width > selector.width
        readonly property bool below: selector.cursorY - height < 0
        readonly property real r: ui.c / 2

        x: toLeft ? selector.cursorX - width : selector.cursorX
        y: below ? selector.cursorY : selector.cursorY - height
        width: boxTexts.width + ui.i * 2
        height: boxTexts.height + ui.i * 2

        Shape {
            anchors.fill: parent
            ShapePath {
                id: outline
                objectName: "boxOutline"
                strokeWidth: -1
                fillColor: "#80000000"
                // The corner at the cursor is square, the others rounded.
                readonly property real w: infoBox.width
                readonly property real h: infoBox.height
                readonly property real rtl: !infoBox.toLeft && infoBox.below ? 0 : infoBox.r
                readonly property real rtr: infoBox.toLeft && infoBox.below ? 0 : infoBox.r
                readonly property real rbr: infoBox.toLeft && !infoBox.below ? 0 : infoBox.r
                readonly property real rbl: !infoBox.toLeft && !infoBox.below ? 0 : infoBox.r

                startX: outline.rtl
                startY: 0
                PathLine { x: outline.w - outline.rtr; y: 0 }
                PathArc { x: outline.w; y: outline.rtr; radiusX: outline.rtr; radiusY: outline.rtr }
                PathLine { x: outline.w; y: outline.h - outline.rbr }
                PathArc { x: outline.w - outline.rbr; y: outline.h; radiusX: outline.rbr; radiusY: outline.rbr }
                PathLine { x: outline.rbl; y: outline.h }
                PathArc { x: 0; y: outline.h - outline.rbl; radiusX: outline.rbl; radiusY: outline.rbl }
                PathLine { x: 0; y: outline.rtl }
                PathArc { x: outline.rtl; y: 0; radiusX: outline.rtl; radiusY: outline.rtl }
            }
        }

        Column {
            id: boxTexts
            x: ui.i
            y: ui.i

            Text {
                objectName: "boxValue"
                visible: selector.valid
                text: selector.valueCaption()
                textFormat: Text.PlainText
                color: Skin.settingsMain
                font.pixelSize: ui.fsn
                font.bold: true
            }

            Text {
                objectName: "boxTime"
                text: selector.timeText()
                textFormat: Text.PlainText
                color: Skin.settingsMain
                font.pixelSize: ui.fss
            }
        }

        CursorDrag {
            objectName: "boxDrag"
            anchors.fill: parent
        }
    }

    Rectangle {
        id: thumbDot
        objectName: "thumb"
        visible: selector.valid
        x: selector.cursorX - width / 2
        y: selector.cursorY - height / 2
        width: ui.c / 5
        height: width
        radius: width / 2
        color: Skin.settingsMain
        border.width: 1
        border.color: Skin.application.gray

        CursorDrag {
            objectName: "thumbDrag"
            anchors.centerIn: parent
            width: ui.c * 2 + ui.i
            height: width
        }
    }

    Rectangle {
        objectName: "valuePill"
        visible: selector.valid
        x: -width
        y: selector.cursorY - height / 2
        width: Math.max(ui.c, pillText.implicitWidth + ui.c / 2)
        height: ui.c * 3 / 4
        radius: ui.c / 2
        color: "#202020"
        border.width: 1
        border.color: Skin.settingsMain

        Text {
            id: pillText
            objectName: "pillText"
            anchors.centerIn: parent
            text: selector.value.toFixed(0)
            textFormat: Text.PlainText
            color: Skin.settingsMain
            font.pixelSize: ui.fss
        }
    }

    Rectangle {
        objectName: "timeHandle"
        x: selector.cursorX - width / 2
        y: selector.height
        width: ui.c
        height: ui.c * 3 / 4
        radius: ui.c / 2
        color: "#202020"
        border.width: 1
        border.color: Skin.settingsMain

        Image {
            objectName: "periodIcon"
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height) * 0.7
            height: width
            sourceSize: Qt.size(width, height)
            source: "image://orvel/Classic/Images/period.svg?application.system1=" + Skin.settingsMain
        }

        CursorDrag {
            objectName: "timeHandleDrag"
            anchors.fill: parent
        }
    }
}
