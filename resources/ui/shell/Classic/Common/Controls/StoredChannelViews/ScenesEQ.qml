import QtQuick 2.15
import Orvel 1.0
import "Curve.js" as Curve

// The levels of the 16 scenes, `current` being the device's list of {idx, val}; 255 masks a
// scene. Each level is chosen on the number bar; the edits stay in the editor.
StoredChannelView {
    id: view

    property int curveType: 2
    readonly property int sceneCount: 16
    readonly property int maskLevel: 255

    function someSceneChanged() {
        for (var n = 0; n < scenes.count; ++n) {
            var scene = scenes.get(n)
            if (scene.cur !== scene.val)
                return true
        }
        return false
    }

    function clear() {
        for (var n = 0; n < scenes.count; ++n)
            scenes.set(n, {"init": false, "cur": 0, "val": 0})
        changed = someSceneChanged()
    }

    function load() {
        // A channel bound before the cells are made: the completion loads it.
        if (scenes.count < sceneCount)
            return
        clear()
        var list = current
        if (!list || list.length === undefined)
            return
        for (var i = 0; i < list.length; ++i) {
            var element = list[i]
            if (!element || element.idx < 0 || element.idx >= sceneCount)
                continue
            var level = Number(element.val)
            scenes.set(element.idx, {"init": true, "cur": level, "val": level})
        }
    }

    function info(idx) {
        var scene = scenes.get(idx)
        return {"cur": scene.cur, "val": scene.val, "init": scene.init}
    }

    function shown(level) {
        return level === maskLevel ? "MASK" : String(Curve.powerValue(level, curveType))
    }

    function select(idx) {
        var bar = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/Selecting/SelectNumberBar", {
            "current": scenes.get(idx).val,
            "values": Curve.levels(0, 254, 1, curveType),
            "viewPrecision": 3,
            "mask": maskLevel,
            "label": "Scene " + idx
        })
        if (!bar)
            return
        bar.done.connect(function(res) {
            scenes.setProperty(idx, "val", Number(res))
            view.changed = view.someSceneChanged()
        })
        bar.open()
    }

    onCurrentChanged: load()
    Component.onCompleted: {
        for (var n = 0; n < sceneCount; ++n)
            scenes.append({"init": false, "cur": 0, "val": 0})
        load()
    }

    enabled: valid
    opacity: valid ? 1.0 : 0.3
    implicitWidth: row.width
    implicitHeight: ui.c * 6

    ListModel {
        id: scenes
    }

    Row {
        id: row
        height: parent.height
        spacing: ui.i

        Repeater {
            model: scenes
            delegate: MouseArea {
                id: cell
                objectName: "scene" + index
                readonly property bool sceneChanged: model.cur !== model.val
                readonly property bool masked: model.val >= view.maskLevel
                readonly property color frameColor: !model.init ? "yellow"
                                                    : sceneChanged ? Skin.window.accent : Skin.settingsMain
                width: ui.c
                height: row.height
                opacity: model.val === view.maskLevel ? 0.3 : 1.0
                onClicked: view.select(index)

                Text {
                    id: number
                    objectName: "number"
                    width: parent.width
                    height: ui.c / 2
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: index
                    font.pixelSize: ui.fss * 1.5
                    color: Skin.settingsMain
                }

                Rectangle {
                    id: level
                    objectName: "level"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: number.height + ui.c / 2
                    width: ui.c / 2
                    height: box.y - ui.c / 2 - y
                    color: "transparent"
                    border.width: 2
                    border.color: cell.frameColor

                    Rectangle {
                        objectName: "levelFill"
                        visible: !cell.masked
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: cell.masked ? 0 : parent.height * model.val / 254
                        color: cell.sceneChanged ? Skin.window.accent : Skin.settingsMain
                    }
                }

                Rectangle {
                    id: box
                    objectName: "box"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: width
                    color: "#01000000"
                    border.width: 2
                    border.color: cell.frameColor

                    Text {
                        objectName: "valueText"
                        anchors.centerIn: parent
                        text: view.shown(model.val)
                        font.pixelSize: ui.fst
                        color: Skin.settingsMain
                    }
                }
            }
        }
    }
}
