import QtQuick 2.15
import QtQuick.Controls 2.15
import Orvel 1.0

// A scrollable tree of check-box nodes. Every node is made from `itemDelegate`, so an owner
// changes how nodes look by handing in a delegate derived from Node.
Flickable {
    id: tree

    readonly property alias nodes: column.children
    property Component itemDelegate: Component { Node {} }

    function addNode(caption, value) {
        return itemDelegate.createObject(column, {
                                             caption: caption === undefined ? "Tree node" : caption,
                                             value: value === undefined ? 0 : value
                                         })
    }

    // Taken out of the column first, so `nodes` is empty at once and not only once the
    // deferred deletions have run.
    function clear() {
        for (var i = column.children.length - 1; i >= 0; --i) {
            var node = column.children[i]
            node.parent = null
            node.destroy()
        }
    }

    function nodeIterate(node, action) {
        action(node)
        var children = node.nodes
        for (var i = 0; i < children.length; ++i)
            nodeIterate(children[i], action)
    }

    function iterate(action) {
        if (typeof action !== "function")
            return
        var top = column.children
        for (var i = 0; i < top.length; ++i)
            nodeIterate(top[i], action)
    }

    contentWidth: column.width
    contentHeight: column.height
    clip: true
    flickableDirection: Flickable.AutoFlickIfNeeded

    ScrollBar.vertical: ScrollBar {
        objectName: "scrollBar"
        policy: ScrollBar.AlwaysOn
    }

    Column {
        id: column
        objectName: "nodes"
        spacing: ui.i
    }
}
