import QtQuick 2.15
import Orvel 1.0

// One tile of the camera ribbon: the camera's video, 16:9, between two bars of the handling
// colour, playing while active. Its beam, given by the ribbon in the tile's coordinates, runs
// from the camera's label on the scene to the tile's top.
Item {
    id: view

    property QtObject cam: null
    property bool isActive: false
    // The beam's corners; empty for none.
    property var beam: []
    readonly property alias video: video

    width: (height - 2 * ui.i) * 16 / 9

    onIsActiveChanged: isActive ? video.play() : video.stop()
    Component.onCompleted: if (isActive) video.play()
    onBeamChanged: beamCanvas.requestPaint()

    Rectangle {
        id: topBar
        objectName: "topBar"
        width: parent.width
        height: ui.i
        color: Skin.handling.main
    }

    OrvelVideo {
        id: video
        objectName: "ribbonVideo"
        y: ui.i
        width: parent.width
        height: parent.height - 2 * ui.i
        camera: view.cam
    }

    Rectangle {
        objectName: "bottomBar"
        y: parent.height - height
        width: parent.width
        height: ui.i
        color: Skin.handling.main
    }

    // Spans the beam's corners, which lie above the tile.
    Canvas {
        id: beamCanvas
        objectName: "beam"
        readonly property real minX: view.beam.length ? Math.min.apply(null, view.beam.map(function(p) { return p.x })) - 2 : 0
        readonly property real maxX: view.beam.length ? Math.max.apply(null, view.beam.map(function(p) { return p.x })) + 2 : 0
        readonly property real minY: view.beam.length ? Math.min.apply(null, view.beam.map(function(p) { return p.y })) - 2 : 0
        readonly property real maxY: view.beam.length ? Math.max.apply(null, view.beam.map(function(p) { return p.y })) + 2 : 0
        x: minX
        y: minY
        width: Math.max(1, maxX - minX)
        height: Math.max(1, maxY - minY)
        visible: view.beam.length > 1
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            if (view.beam.length < 2)
                return
            ctx.strokeStyle = Skin.handling.cameraBeam
            ctx.lineWidth = 2
            ctx.beginPath()
            ctx.moveTo(view.beam[0].x - x, view.beam[0].y - y)
            for (var n = 1; n < view.beam.length; ++n)
                ctx.lineTo(view.beam[n].x - x, view.beam[n].y - y)
            ctx.stroke()
        }
    }
}
