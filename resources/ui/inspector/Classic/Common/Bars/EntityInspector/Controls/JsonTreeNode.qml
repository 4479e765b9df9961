import QtQuick 2.15

// One node of a JsonTree: a header row that selects it and, with children, an arrow that opens
// and closes them.
Item {
    id: node

    property Item tree: null
    property string caption: ""
    property string type: ""
    property int devId: -1
    readonly property bool hasChildren: childColumn.children.length > 0

    function addChild(component, props) {
        return component.createObject(childColumn, props)
    }

    function setSelected(on) {
        headerRect.color = on ? "#20202020" : "#00000000"
        label.color = on ? Skin.window.main : "black"
    }

    clip: true
    width: parent ? parent.width : 0
    state: "collapsed"
    states: [
        State { name: "collapsed"; PropertyChanges { target: node; height: headerRect.height } },
        State { name: "expanded"; PropertyChanges { target: node; height: headerRect.height + childColumn.height + ui.i + 1 } }
    ]
    Behavior on height { NumberAnimation { duration: 100 } }

    Rectangle {
        id: headerRect
        width: parent.width
        height: ui.c
        color: "#00000000"
        border.width: 1
        border.color: "black"

        Image {
            id: arrow
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: height
            height: parent.height
            visible: node.hasChildren
            source: (node.state === "expanded" ? "image://orvel/Classic/Images/ico_left.svg?application.system1="
                                               : "image://orvel/Classic/Images/ico_right.svg?application.system1=") + Skin.window.main
            MouseArea {
                anchors.fill: parent
                onClicked: node.state = node.state === "expanded" ? "collapsed" : "expanded"
            }
        }
        Text {
            id: label
            anchors.left: arrow.right
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "black"
            text: node.caption
        }
        MouseArea {
            anchors.left: arrow.right
            anchors.right: parent.right
            height: parent.height
            onClicked: if (node.tree) node.tree.selectNode(node)
        }
    }

    Column {
        id: childColumn
        x: ui.c / 2
        y: headerRect.height + ui.i
        width: node.width - ui.c / 2
        spacing: 5
    }
}
