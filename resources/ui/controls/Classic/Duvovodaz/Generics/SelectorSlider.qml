import QtQuick 2.15

// The list of a generic selector's modes shown under the finger while the selector is held. The
// scene control creates it with "selector" and "params" (the modes in the order shown), calls
// open() with the press point on the scene and moved() with each later point, and reads "mode"
// when the finger lets go: the mode last picked, kept while the finger is off the list.
Item {
    id: list
    objectName: "selectorSlider"

    property QtObject selector: null
    property string mode: ""
    property var params: []
    property int picked: -1
    readonly property real rowWidth: widest()

    function titleOf(entry) {
        return entry.title !== "" ? entry.title : entry.name
    }
    function widest() {
        var w = 0
        for (var n = 0; n < rows.count; ++n) {
            var row = rows.itemAt(n)
            if (row)
                w = Math.max(w, row.implicitWidth)
        }
        return w
    }
    // The row to put under the finger: the middle one for no mode, the current mode's row, and
    // the middle one too for a mode the list does not hold.
    function startRow() {
        var current = selector && selector.mode ? String(selector.mode.value) : ""
        var middle = Math.floor(params.length / 2)
        if (current === "")
            return middle
        for (var n = 0; n < params.length; ++n)
            if (params[n].name === current)
                return n
        return middle
    }
    function open(pos) {
        var row = rows.itemAt(startRow())
        var mid = row ? row.y + row.height / 2 : column.height / 2
        x = pos.x - width / 2
        y = pos.y - (column.y + mid)
        moved(pos)
    }
    function moved(pos) {
        var at = column.mapFromItem(typeof dadod !== "undefined" && dadod ? dadod : null, pos.x, pos.y)
        for (var n = 0; n < rows.count; ++n) {
            var row = rows.itemAt(n)
            if (row && at.x >= row.x && at.x < row.x + row.width && at.y >= row.y && at.y < row.y + row.height) {
                picked = n
                mode = params[n].name
                return
            }
        }
        picked = -1
    }

    width: column.width + ui.i * 2
    height: column.height + ui.i * 2

    Component.onCompleted: {
        if (typeof dadod !== "undefined" && dadod)
            parent = dadod
    }

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        color: "#80000000"
    }

    Column {
        id: column
        x: ui.i
        y: ui.i
        spacing: ui.i

        Repeater {
            id: rows
            model: list.params
            Item {
                objectName: "row" + index
                implicitWidth: label.implicitWidth
                width: list.rowWidth
                height: label.implicitHeight

                Rectangle {
                    objectName: "pick"
                    anchors.fill: parent
                    visible: list.picked === index
                    color: "#80404040"
                }
                Text {
                    id: label
                    objectName: "label"
                    text: list.titleOf(modelData)
                    textFormat: Text.PlainText
                    font.pixelSize: ui.fsn
                    color: modelData.color
                }
            }
        }
    }
}
