import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars"

// Served as the main window: the parts the engine host looks for by name, and a record of what the
// document saw of the root context while it was being created.
OrvelWindow {
    id: probe
    width: 1280
    height: 800

    // Name -> "null", "undefined", "object", "true", "false": the root context during creation;
    // "icon" -> the icon's status then.
    property var beforeCreated: ({})
    // The grid's cell once the document's bindings had run, and how often the grid changed since.
    property real cellAtCreation: -1
    property int gridChanges: 0
    Connections {
        target: ui
        function onChanged() { ++probe.gridChanges }
    }
    // When the binding on "netConnected" ran, in milliseconds since the epoch.
    property var netEvaluations: []
    readonly property bool netSeen: {
        netEvaluations.push(Date.now())
        return netConnected
    }

    function kindOf(read) {
        var value
        try {
            value = read()
        } catch (e) {
            return "undefined"
        }
        if (value === null)
            return "null"
        if (value === undefined)
            return "undefined"
        return typeof value === "object" ? "object" : String(value)
    }

    Component.onCompleted: {
        cellAtCreation = ui.c
        beforeCreated = {
            "dadod": kindOf(function() { return dadod }),
            "rootUI": kindOf(function() { return rootUI }),
            "dynBarsContainer": kindOf(function() { return dynBarsContainer }),
            "eventsFilterSelector": kindOf(function() { return eventsFilterSelector }),
            "navoConnected": kindOf(function() { return navoConnected }),
            "Audio": kindOf(function() { return Audio }),
            "Skin": kindOf(function() { return Skin }),
            "Langpack": kindOf(function() { return Langpack }),
            "ui": kindOf(function() { return ui }),
            "icon": ["null", "ready", "loading", "error"][icon.status]
        }
    }

    RootUIControl {
        id: mainInterface
        objectName: "mainInterface"
        anchors.fill: parent

        CenterModalBarsContainer {
            anchors.fill: parent
        }

        // The alert bars as far as the controllers use them here: a project change clears them.
        Item { objectName: "EventsBar"; function clear() {} }
        Item { objectName: "AlarmsBar"; function clear() {} }
        Item { objectName: "eventsFilterSelector" }

        Image {
            id: icon
            objectName: "icon"
            width: 32
            height: 32
            source: "image://orvel/Classic/Images/Navigation/Back.svg"
        }
    }

    // Only the first root UI control of the window is the one the host keeps.
    RootUIControl {
        objectName: "secondRoot"
        visible: false
    }
}
