import QtQuick 2.15
import "../TreeV2"
import "../TreeV2/LocationWalk.js" as LocationWalk

// A filter over locations: the current location and those below it as a tree of check boxes.
// A tick is passed down the subtree, and the ticked ids are the filter's default values.
AbstractFilterView {
    id: view

    property var project: typeof rootUI !== "undefined" && rootUI ? rootUI.project : null
    property int locationId: typeof rootUI !== "undefined" && rootUI ? rootUI.currentLocId : -1
    property alias tree: locationTree

    // Set while the ticks are written into defaultValues, so that write is not read back.
    property bool writingTicks: false

    availableValues: []

    function refill() {
        availableValues = LocationWalk.fillLocations(locationTree, project, locationId)
        showDefaults()
    }

    function showDefaults() {
        locationTree.iterate(function(node) {
            node.checkState = defaultValues.indexOf(node.value) >= 0 ? Qt.Checked : Qt.Unchecked
        })
    }

    function ticked(node) {
        var state = node.checkState
        locationTree.nodeIterate(node, function(below) { below.checkState = state })
        var ids = []
        locationTree.iterate(function(each) {
            if (each.checkState === Qt.Checked)
                ids.push(each.value)
        })
        writingTicks = true
        defaultValues = ids
        writingTicks = false
    }

    onProjectChanged: refill()
    onLocationIdChanged: refill()
    onDefaultValuesChanged: {
        if (!writingTicks)
            showDefaults()
    }
    Component.onCompleted: refill()

    Tree {
        id: locationTree
        objectName: "tree"
        anchors.fill: parent
        visible: view.enabled

        itemDelegate: Component {
            Node {
                id: locationNode
                Connections {
                    target: locationNode.checkBox
                    function onClicked() { view.ticked(locationNode) }
                }
            }
        }
    }
}
