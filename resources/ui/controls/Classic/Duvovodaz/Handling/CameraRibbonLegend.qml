import QtQuick 2.15
import Orvel 1.0
import ".."

// The ribbon of the handling group's cameras along the bottom of the scene while the group's
// bar is full page: the cameras the user may see that stand on the scene, from left to right as
// their labels do, each with a beam up to its label. A tile opens the viewer over the ribbon's
// cameras; the tiles rest while that viewer or the group's wall is open.
EngineryLegend {
    id: legend
    objectName: "cameraRibbonLegend"

    readonly property var scene: typeof dadod !== "undefined" ? dadod : null
    readonly property var rootItem: typeof mainInterface !== "undefined" ? mainInterface
                                  : typeof rootUI !== "undefined" ? rootUI : null
    readonly property QtObject handling: engGroup ? engGroup.subgShell : null
    readonly property string viewerBar: "Classic/Duvovodaz/Handling/CameraViewerModalBar"
    // [{cam, modelId}] in ribbon order.
    property var entries: []
    readonly property var cameras: entries.map(function(e) { return e.cam })
    // The viewer a tile opened, until it closes.
    property Item viewer: null
    readonly property bool tilesActive: viewer === null && !(engGroup && engGroup.wall)
    readonly property int cells: Math.floor(ui.yCells / 4)
    // Bumped whenever the beams must be drawn again.
    property int beamsRevision: 0

    // Where the scene's own view lies, in the legend's parent.
    readonly property rect sceneRect: {
        if (!scene || !parent)
            return Qt.rect(0, 0, 0, 0)
        var v = scene.virtualView
        var at = scene.mapToItem(parent, v.x, v.y)
        return Qt.rect(at.x, at.y, v.width, v.height)
    }

    x: sceneRect.x
    width: sceneRect.width
    height: cells > 0 ? cells * ui.c + (cells - 1) * ui.i : 0
    y: sceneRect.y + sceneRect.height - height
    opacity: scene ? scene.ctrlsOpacity : 1

    // The beam's corners from S, the label in the tile's coordinates, to the top centre of a
    // tile w wide; empty when the label is not above the tile.
    function beamPoints(sx, sy, w) {
        var ex = w / 2
        var ey = 0
        if (sy > ey - 20)
            return []
        var dx = ex - sx
        var dy = ey - sy - 20
        if (Math.abs(dx) > Math.abs(dy)) {
            var p3 = Qt.point(ex, -20)
            var p2 = sx > p3.x ? Qt.point(p3.x + p3.y - sy, sy) : Qt.point(p3.x - p3.y + sy, sy)
            return [Qt.point(sx, sy), p2, p3, Qt.point(ex, ey)]
        }
        return [Qt.point(sx, sy), Qt.point(ex, sy + Math.abs(ex - sx)), Qt.point(ex, ey)]
    }

    function labelOf(entry) {
        var p = scene.labelToScreen(entry.modelId, entry.cam.devId)
        return Qt.point(p.x, p.y)
    }

    function rebuild() {
        var list = []
        var all = handling && handling.cameras ? handling.cameras : []
        for (var n = 0; n < all.length; ++n) {
            var cam = all[n]
            if (!cam || cam.relAccessRights === AccessRights.None || !scene)
                continue
            var control = scene.findControl(cam.devId)
            var model = control ? control.model() : null
            if (!model)
                continue
            list.push({cam: cam, modelId: model.id()})
        }
        if (scene) {
            for (var k = 0; k < list.length; ++k)
                list[k].x = labelOf(list[k]).x
            list.sort(function(a, b) { return a.x - b.x })
        }
        entries = list
        beamsRevision++
    }

    function openViewer(index) {
        if (!rootItem)
            return
        var made = rootItem.createBar(viewerBar, {cameras: cameras, current: index})
        if (!made)
            return
        viewer = made
        made.closed.connect(function() {
            if (legend.viewer === made)
                legend.viewer = null
        })
        made.open()
    }

    Component.onCompleted: rebuild()
    onHandlingChanged: rebuild()

    Connections {
        target: legend.scene
        ignoreUnknownSignals: true
        function onArrChanged() { legend.beamsRevision++ }
        function onModelsChanged() { legend.rebuild() }
        function onViewPortChanged() { legend.beamsRevision++ }
    }

    ListView {
        id: ribbon
        objectName: "ribbon"
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: ui.i
        model: legend.entries.length
        onContentXChanged: legend.beamsRevision++
        onWidthChanged: legend.beamsRevision++

        delegate: CameraRibbonView {
            id: tile
            objectName: "cameraRibbonView_" + index
            readonly property var entry: legend.entries[index]
            height: ribbon.height
            cam: entry ? entry.cam : null
            isActive: legend.tilesActive
            beam: {
                legend.beamsRevision
                // Also when the tile itself moves in the list.
                tile.x
                if (!entry || !legend.scene)
                    return []
                // The scene answers (0, 0, 0) for a camera without a label: no beam then.
                var label = legend.scene.labelToScreen(entry.modelId, entry.cam.devId)
                if (label.x === 0 && label.y === 0 && label.z === 0)
                    return []
                var s = Qt.point(label.x, label.y)
                var at = tile.mapFromItem(null, s.x, s.y)
                return legend.beamPoints(at.x, at.y, tile.width)
            }

            MouseArea {
                objectName: "tileArea"
                anchors.fill: parent
                onClicked: legend.openViewer(index)
            }
        }
    }
}
