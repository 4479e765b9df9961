import QtQuick 2.15

// A collapsible tree of nested {"caption", "type", "id", "children"} objects.
Flickable {
    id: tree

    property Item selected: null
    property Item root: null

    signal action(string type, int id)

    function clear() {
        selected = null
        for (var i = content.children.length - 1; i >= 0; --i)
            content.children[i].destroy()
        root = null
    }

    function addNode(parentNode, jsData) {
        var component = Qt.createComponent("JsonTreeNode.qml")
        var props = {
            "tree": tree,
            "caption": jsData.caption !== undefined ? jsData.caption : "",
            "type": jsData.type !== undefined ? jsData.type : "",
            "devId": jsData.id !== undefined ? jsData.id : -1
        }
        var node = parentNode ? parentNode.addChild(component, props) : component.createObject(content, props)
        var children = jsData.children || []
        for (var i = 0; i < children.length; ++i)
            addNode(node, children[i])
        return node
    }

    function build(jTree) {
        clear()
        if (jTree)
            root = addNode(null, jTree)
        selectNode(root)
    }

    function selectNode(node) {
        if (node === selected)
            return
        if (selected)
            selected.setSelected(false)
        selected = node
        if (node) {
            node.setSelected(true)
            action(node.type, node.devId)
        } else {
            action("", -1)
        }
    }

    clip: true
    contentHeight: content.childrenRect.height

    Item {
        id: content
        width: tree.width
        height: childrenRect.height
    }
}
