.pragma library

// Fills `tree` (a Tree) with the location `rootId` of `project` and every location below it,
// the node's value being the location id. The children lists come from a location's model
// transitions, so an id may repeat or lead back up: each location is shown once, at its first
// place, and an id that names none of the user's locations is left out. Returns the ids shown,
// depth first.
function fillLocations(tree, project, rootId) {
    return fillLocationList(tree, project, [rootId])
}

// The same for several top locations in the order given, each followed by what lies below it;
// a location reached from an earlier one is not shown again.
function fillLocationList(tree, project, rootIds) {
    tree.clear()
    var shown = []
    if (!project)
        return shown
    var seen = {}
    function add(parentNode, id) {
        if (seen[id])
            return
        var location = project.location(id)
        if (!location)
            return
        seen[id] = true
        var node = parentNode ? parentNode.addNode(location.name, id) : tree.addNode(location.name, id)
        if (!node)
            return
        shown.push(id)
        var children = location.childrenLocations
        for (var i = 0; i < children.length; ++i)
            add(node, children[i])
    }
    for (var r = 0; r < rootIds.length; ++r)
        add(null, rootIds[r])
    return shown
}
