import QtQuick 2.15
import QtQuick.Controls 2.15
import Orvel 1.0
import "../../Controls/TreeV2" as TreeV2
import "../../Controls/TreeV2/LocationWalk.js" as LocationWalk

// The drop-down of one breadcrumb element: the element's location, then `siblings`, each with
// what lies below it. Closed, only the location itself shows, folded.
TreeV2.Tree {
    id: tree
    objectName: "locationsTree"

    property var project: null
    property int locId: -1
    property var siblings: []
    property bool open: false
    // The ids shown, depth first, once filled.
    property var shown: []

    signal chosen(int locId)

    function refill() {
        shown = LocationWalk.fillLocationList(tree, project, [locId].concat(siblings))
    }

    function foldAll() {
        iterate(function(node) { node.collapsed = true })
    }

    onOpenChanged: if (!open) foldAll()
    // The scroll bar only where there is something to scroll.
    ScrollBar.vertical.visible: contentHeight > height
    // Filled once when made, then at every change of what it shows: while it is being made its
    // three inputs arrive one inside the other, and each filled the whole tree again.
    property bool made: false
    onProjectChanged: if (made) refill()
    onLocIdChanged: if (made) refill()
    onSiblingsChanged: if (made) refill()
    Component.onCompleted: {
        made = true
        refill()
    }

    itemDelegate: Component {
        TreeV2.Node {
            id: node
            objectName: "locationNode"

            // Read once the node exists: the walk gives the id at creation.
            property var location: null
            readonly property bool own: value === tree.locId

            checkBox.visible: false
            visible: tree.open || own
            clickable: location !== null && location.accessRights !== AccessRights.None
            expandButton.enabled: tree.open && nodes.length > 0
            expandButton.opacity: expandButton.enabled ? 1 : 0.3

            Component.onCompleted: location = tree.project ? tree.project.location(value) : null
            onClicked: tree.chosen(value)
        }
    }
}
