import QtQuick 2.15
import QtQuick.Shapes 1.15
import QtGraphicalEffects 1.15 as Effects
import Orvel 1.0
import "../../../Common/Bars/ModalBars/Centered"

// The scenes bar of a dynamic light: a glow in the colour of the scenario playing, the light's
// scenarios as disks along the lower half of a ring round it, a marker at the scenario the
// light's index names, and an on/off button. Created by the light's scene control with `object`
// (the light); `control` is not used.
SelfDestructiveModalBar {
    id: bar
    objectName: "dimmerScenesModalBar"

    readonly property QtObject scenesDimmer: object
    readonly property var scenes: scenesDimmer ? scenesDimmer.scenes : []
    readonly property int count: scenes ? scenes.length : 0
    readonly property bool indexValid: !!(scenesDimmer && scenesDimmer.index
                                          && scenesDimmer.index.state === StoreType.IsValid)
    readonly property var indexValue: scenesDimmer && scenesDimmer.index ? scenesDimmer.index.value : undefined
    readonly property bool isOn: !!(scenesDimmer && scenesDimmer.on && scenesDimmer.on.value === true)
    // The first scenario with the index the light reports; none while that index is not known.
    readonly property var current: {
        if (!indexValid)
            return null
        for (var k = 0; k < count; ++k) {
            if (Number(scenes[k].index) === Number(indexValue))
                return scenes[k]
        }
        return null
    }
    readonly property color currentColor: current ? current.color : "black"
    readonly property color textColor: isOn ? "black" : "white"

    readonly property real glowRadius: ui.c * 4 + ui.i * 3
    readonly property real ringRadius: glowRadius * 2
    readonly property real centreX: width / 2
    readonly property real centreY: ui.c * 5 + ui.i * 4
    readonly property real lineWidth: ui.i * 0.8

    // Where on the ring's lower half a ratio 0..1 lies, left to right, in degrees. A single
    // scenario has no span to spread over: it sits at the bottom.
    function angleOf(ratio) {
        return -180 * (1 + ratio)
    }
    function ratioOf(position) {
        return count > 1 ? position / (count - 1) : 0.5
    }
    function ringX(degrees, radius) {
        return centreX + radius * Math.cos(degrees * Math.PI / 180)
    }
    function ringY(degrees, radius) {
        return centreY + radius * Math.sin(degrees * Math.PI / 180)
    }
    function colourText(c) {
        return Math.round(c.r * 255) + "|" + Math.round(c.g * 255) + "|" + Math.round(c.b * 255)
    }

    // Taken from the index's value, not from the list position of its scenario: indices that
    // are not 0..n - 1 in order put the marker elsewhere than the chosen disk.
    property real markerAngle: angleOf(ratioOf(Number(indexValue) || 0))
    Behavior on markerAngle {
        NumberAnimation { id: markerMove; duration: 500 }
    }

    // The light gone with its project: nothing left to show or send.
    onScenesDimmerChanged: {
        if (!scenesDimmer)
            close()
    }

    Item {
        id: stage
        objectName: "stage"
        // In the bar's own coordinates, whatever the caption above the content.
        parent: bar
        anchors.fill: parent
        opacity: bar.content.opacity

        Shape {
            anchors.fill: parent
            ShapePath {
                objectName: "ring"
                strokeColor: Qt.rgba(0.5, 0.5, 0.5, 1)
                strokeWidth: bar.lineWidth
                fillColor: "transparent"
                PathAngleArc {
                    centerX: bar.centreX
                    centerY: bar.centreY
                    radiusX: bar.ringRadius
                    radiusY: bar.ringRadius
                    startAngle: 0
                    sweepAngle: 360
                }
            }
            ShapePath {
                objectName: "selectionLine"
                strokeColor: "white"
                strokeWidth: bar.lineWidth
                fillColor: "transparent"
                startX: bar.ringX(bar.markerAngle, bar.glowRadius)
                startY: bar.ringY(bar.markerAngle, bar.glowRadius)
                PathLine {
                    x: bar.ringX(bar.markerAngle, bar.ringRadius - marker.width / 2)
                    y: bar.ringY(bar.markerAngle, bar.ringRadius - marker.width / 2)
                }
            }
        }

        Item {
            id: glow
            objectName: "glow"
            x: bar.centreX - bar.glowRadius
            y: bar.centreY - bar.glowRadius
            width: bar.glowRadius * 2
            height: width
            readonly property color color: bar.currentColor

            // The gradient spans the disk's diameter from its centre: solid to 0.4 of that, clear
            // just past the rim.
            Effects.RadialGradient {
                anchors.fill: parent
                horizontalRadius: glow.width
                verticalRadius: glow.height
                gradient: Gradient {
                    GradientStop { position: 0.0; color: glow.color }
                    GradientStop { position: 0.4; color: glow.color }
                    GradientStop { position: 0.505; color: Qt.rgba(glow.color.r, glow.color.g, glow.color.b, 0) }
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.color: "white"
                border.width: bar.lineWidth
            }
        }

        Text {
            id: indexText
            objectName: "indexText"
            anchors.horizontalCenter: colourLabel.horizontalCenter
            anchors.bottom: nameText.top
            anchors.bottomMargin: ui.i
            textFormat: Text.PlainText
            font.pixelSize: ui.fsm
            color: bar.textColor
            text: bar.indexValue === undefined || bar.indexValue === null ? "" : String(bar.indexValue)
        }
        Text {
            id: nameText
            objectName: "nameText"
            anchors.horizontalCenter: colourLabel.horizontalCenter
            anchors.bottom: colourLabel.top
            anchors.bottomMargin: ui.i
            // A project's name, shown as it is written.
            textFormat: Text.PlainText
            font.pixelSize: ui.fss
            color: bar.textColor
            text: bar.current ? String(bar.current.name) : ""
        }
        Text {
            id: colourLabel
            objectName: "colourText"
            x: bar.centreX - width / 2
            y: bar.centreY - height / 2
            textFormat: Text.PlainText
            font.pixelSize: ui.fsm
            color: bar.textColor
            text: bar.current ? bar.colourText(bar.current.color) : ""
        }

        Repeater {
            id: disks
            objectName: "scenarioDisks"
            model: bar.count
            delegate: Rectangle {
                objectName: "scenario" + modelData
                readonly property var scenario: bar.scenes[modelData]
                readonly property real angle: bar.angleOf(bar.ratioOf(modelData))
                width: ui.c * 2
                height: width
                radius: width / 2
                x: bar.ringX(angle, bar.ringRadius) - width / 2
                y: bar.ringY(angle, bar.ringRadius) - height / 2
                color: scenario ? scenario.color : "black"
                border.color: Skin.window.main
                border.width: bar.lineWidth

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (bar.scenesDimmer && parent.scenario)
                            bar.scenesDimmer.index.value = parent.scenario.index
                    }
                }
            }
        }

        Rectangle {
            id: marker
            objectName: "marker"
            width: ui.c * 3 + ui.i * 2
            height: width
            radius: width / 2
            x: bar.ringX(bar.markerAngle, bar.ringRadius) - width / 2
            y: bar.ringY(bar.markerAngle, bar.ringRadius) - height / 2
            color: "transparent"
            border.color: Skin.window.main
            border.width: bar.lineWidth
            readonly property bool moving: markerMove.running
        }

        Rectangle {
            id: onOff
            objectName: "onOffButton"
            width: ui.c * 2 + ui.i
            height: width
            x: bar.centreX - bar.glowRadius - width / 2
            y: bar.centreY - height / 2
            radius: width / 5
            color: "black"
            border.color: "white"
            border.width: bar.lineWidth

            Image {
                anchors.fill: parent
                anchors.margins: parent.width / 6
                sourceSize: Qt.size(width, height)
                source: "image://orvel/Classic/Images/on-off.svg"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (bar.scenesDimmer)
                        bar.scenesDimmer.switchOn(true)
                }
            }
        }
    }
}
