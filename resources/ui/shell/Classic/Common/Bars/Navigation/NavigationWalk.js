.pragma library

// Walks over the user's locations for the navigation bars. Upwards a walk ends at the user's top
// location, or at a parent id that names none of the user's locations; an id seen twice ends it
// too, so a broken parent chain cannot loop.

// The ids from the user's top location (or wherever the chain breaks off) down to `locId`.
function path(project, locId) {
    var ids = []
    if (!project)
        return ids
    var top = project.userLocId
    var seen = {}
    for (var location = project.location(locId); location && !seen[location.id]; location = project.location(location.parentId)) {
        seen[location.id] = true
        ids.unshift(location.id)
        if (location.id === top)
            break
    }
    return ids
}

// The nearest ancestor of `locId` the user may see, up to the user's top location; -1 without one.
// `hidden` is the access right that hides a location.
function backTarget(project, locId, hidden) {
    if (!project)
        return -1
    var top = project.userLocId
    var location = project.location(locId)
    var seen = {}
    while (location && location.id !== top && !seen[location.id]) {
        seen[location.id] = true
        location = project.location(location.parentId)
        if (location && location.accessRights !== hidden)
            return location.id
    }
    return -1
}

// The other children of the parent of `locId`, each once, in the locale's order of their names;
// none for the user's top location.
function siblings(project, locId) {
    var result = []
    if (!project)
        return result
    var location = project.location(locId)
    if (!location || location.id === project.userLocId)
        return result
    var parent = project.location(location.parentId)
    if (!parent)
        return result
    var seen = {}
    seen[locId] = true
    var children = parent.childrenLocations
    var named = []
    for (var i = 0; i < children.length; ++i) {
        var id = children[i]
        var sibling = seen[id] ? null : project.location(id)
        if (!sibling)
            continue
        seen[id] = true
        named.push({ id: id, name: sibling.name })
    }
    named.sort(function(a, b) { return a.name.localeCompare(b.name) })
    for (var n = 0; n < named.length; ++n)
        result.push(named[n].id)
    return result
}
