import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// Every camera of a handling group at once, in as many columns as give the videos the most room;
// a tile opens the viewer on its camera and rests until the viewer closes. Opened with
// {"object": the handling group}.
SelfDestructiveModalBar {
    id: wall
    objectName: "CameraWall"

    readonly property QtObject handling: object
    readonly property var cameras: handling && handling.cameras ? handling.cameras : []
    readonly property string viewerBar: "Classic/Duvovodaz/Handling/CameraViewerModalBar"
    readonly property color tileColour: "#ff86ac"
    readonly property var rootItem: typeof mainInterface !== "undefined" ? mainInterface
                                  : typeof rootUI !== "undefined" ? rootUI : null
    // Set on completion from the content's size.
    property int columns: 1
    property real videoHeight: 0
    readonly property real videoWidth: videoHeight * 4 / 3
    readonly property real captionHeight: captionMetrics.height

    caption.text: Langpack.barCameraWallTitle

    // For n tiles in W x H with spacing s, gap i and caption height t: the column count whose
    // tiles cover the most, the first on ties, and the video height there.
    function computeLayout(n, W, H, s, i, t) {
        var best = {columns: 1, videoHeight: 0}
        var bestArea = -1
        for (var c = 1; c <= n; ++c) {
            var r = Math.ceil(n / c)
            var h = (H - (r + 1) * s) / r
            var dh = h - 2 * i - t - 3 * i
            var dw = dh * 4 / 3 + 2 * i
            if (c * dw + s * (c - 1) > W) {
                dw = (W - s * (c - 1)) / c
                dh = dw * 3 / 4 - 2 * i
                h = dh + 2 * i + t + 3 * i
            }
            var area = n * dw * h
            if (area > bestArea) {
                bestArea = area
                best = {columns: c, videoHeight: dh}
            }
        }
        return best
    }

    function layout() {
        var l = computeLayout(cameras.length, content.width, content.height, ui.i, ui.i, captionHeight)
        columns = l.columns
        videoHeight = Math.max(0, l.videoHeight)
    }

    function openViewer(index, tile) {
        if (!rootItem)
            return
        tile.video.stop()
        var made = rootItem.createBar(viewerBar, {cameras: cameras, current: index})
        if (!made) {
            tile.video.play()
            return
        }
        made.closed.connect(function() {
            if (tile)
                tile.video.play()
        })
        made.open()
    }

    // The cameras go with the project.
    Connections {
        target: wall.rootItem
        ignoreUnknownSignals: true
        function onProjectChanged() { wall.close() }
    }

    Component.onCompleted: layout()
    onWidthChanged: layout()
    onHeightChanged: layout()

    TextMetrics {
        id: captionMetrics
        font.pixelSize: ui.fss
        text: "Camera"
    }

    Grid {
        id: grid
        objectName: "wallGrid"
        anchors.centerIn: parent
        columns: wall.columns
        spacing: ui.i

        Repeater {
            model: wall.cameras.length
            Item {
                id: tile
                objectName: "wallTile_" + index
                readonly property QtObject cam: wall.cameras[index]
                property alias video: video
                width: wall.videoWidth + 2 * ui.i
                height: wall.videoHeight + 2 * ui.i + wall.captionHeight + 3 * ui.i

                Text {
                    id: name
                    objectName: "name"
                    width: parent.width
                    height: wall.captionHeight
                    text: tile.cam && tile.cam.name ? tile.cam.name : "Camera"
                    // The project's text, shown as it is.
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: wall.tileColour
                    font.pixelSize: ui.fss
                }
                Rectangle {
                    id: upper
                    y: name.height + ui.i
                    width: parent.width
                    height: ui.i
                    color: wall.tileColour
                }
                Rectangle {
                    id: screen
                    y: upper.y + upper.height
                    width: parent.width
                    height: wall.videoHeight + 2 * ui.i
                    color: "black"
                    OrvelVideo {
                        id: video
                        objectName: "wallVideo_" + index
                        anchors.centerIn: parent
                        width: wall.videoWidth
                        height: wall.videoHeight
                        camera: tile.cam
                        Component.onCompleted: play()
                    }
                }
                Rectangle {
                    y: screen.y + screen.height
                    width: parent.width
                    height: ui.i
                    color: wall.tileColour
                }
                MouseArea {
                    objectName: "tileArea"
                    anchors.fill: parent
                    onClicked: wall.openViewer(index, tile)
                }
            }
        }
    }
}
