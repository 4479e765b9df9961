import QtQuick 2.15
import Orvel 1.0

// What a subsystem panel stands for: its type, its look and its exclusive page, and the current
// location's subsystem of that type (null when the location has none).
QtObject {
    property int type: DuvovodazType.Unknown
    property url icon
    property color color: "white"
    property url monopolyUrl

    readonly property var location: typeof rootUI !== "undefined" && rootUI && rootUI.project
                                    && rootUI.currentLocId >= 0 ? rootUI.project.location(rootUI.currentLocId) : null
    readonly property var subgShell: location ? location.duvovodazByType(type) : null
}
