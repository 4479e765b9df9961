import QtQuick 2.15
import QtQuick.Shapes 1.15
import QtGraphicalEffects 1.0
import Orvel 1.0

// What one graph reads at the cursor: a dot of the graph's colour on the value, and beside it a
// glowing bubble with the value over the graph's caption. The item is the dot; the bubble hangs
// outside it, on the side the orientation names, its cone pointing at the dot.
Item {
    id: info
    objectName: "selectionInfo"

    enum Orientation {
        LeftAtPoint,
        RightAtPoint
    }

    property int orientation: ChartSelectionInfo.RightAtPoint
    property string value: ""
    property string caption: ""
    property color graphColor: Skin.settingsMain

    readonly property bool leftOfPoint: orientation === ChartSelectionInfo.LeftAtPoint
    readonly property real coneWidth: ui.c * 0.1
    readonly property real padding: ui.i
    // The bubble with its cone, for a host that lets the bubble be dragged.
    readonly property alias bubble: balloon

    width: ui.c / 3.375
    height: width

    Rectangle {
        objectName: "dot"
        anchors.fill: parent
        radius: width / 2
        color: info.graphColor
    }

    Item {
        id: balloon
        objectName: "bubble"
        x: info.leftOfPoint ? -width : info.width
        anchors.verticalCenter: parent.verticalCenter
        width: body.width + info.coneWidth
        height: body.height

        // Drawn only through the glow, which paints it over its halo.
        Item {
            id: shapeSource
            anchors.fill: parent
            visible: false

            Rectangle {
                id: body
                x: info.leftOfPoint ? 0 : info.coneWidth
                width: texts.width + info.padding * 2
                height: texts.height + info.padding
                radius: ui.c / 5.4
                color: "#404040"
            }

            Shape {
                objectName: "cone"
                x: info.leftOfPoint ? body.width : 0
                width: info.coneWidth
                height: body.height
                ShapePath {
                    id: cone
                    strokeWidth: -1
                    fillColor: "#404040"
                    // The base lies along the body's edge, the tip at the dot.
                    readonly property real baseX: info.leftOfPoint ? 0 : info.coneWidth
                    readonly property real tipX: info.leftOfPoint ? info.coneWidth : 0
                    readonly property real middle: body.height / 2
                    startX: cone.baseX
                    startY: cone.middle - info.coneWidth
                    PathLine { x: cone.tipX; y: cone.middle }
                    PathLine { x: cone.baseX; y: cone.middle + info.coneWidth }
                    PathLine { x: cone.baseX; y: cone.middle - info.coneWidth }
                }
            }
        }

        Glow {
            objectName: "glow"
            anchors.fill: shapeSource
            source: shapeSource
            radius: 8
            samples: 25
            color: info.graphColor
        }

        Column {
            id: texts
            x: body.x + info.padding
            y: info.padding / 2

            Text {
                id: valueText
                objectName: "valueText"
                text: info.value
                textFormat: Text.PlainText
                color: Skin.settingsMain
                font.pixelSize: ui.fss
            }

            Text {
                objectName: "captionText"
                width: Math.max(ui.c * 2, valueText.implicitWidth)
                text: info.caption
                textFormat: Text.PlainText
                color: Skin.settingsMain
                font.pixelSize: ui.fst
                elide: Text.ElideRight
            }
        }
    }
}
