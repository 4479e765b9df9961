import QtQuick 2.15
import Orvel 1.0

// The side bars of the sixteen subsystems in two columns at the edges of the scene, each the
// file its family registered; the scene keeps lbw and rbw free for them. The legends of the
// handling and climate bars, as their families registered them, live only while their bar is
// exclusive.
Item {
    id: manager
    objectName: "EngGroupManager"

    readonly property real lbw: ui.c * 3 + ui.i * 2
    readonly property real rbw: ui.c * 3 + ui.i * 2

    readonly property var leftTypes: [DuvovodazType.Lighting, DuvovodazType.Access, DuvovodazType.Mechanics,
        DuvovodazType.Shading, DuvovodazType.Handling, DuvovodazType.Alarm, DuvovodazType.Electricity,
        DuvovodazType.Gas]
    readonly property var rightTypes: [DuvovodazType.Climate, DuvovodazType.Air, DuvovodazType.Water,
        DuvovodazType.Multiroom, DuvovodazType.Coworking, DuvovodazType.Generics, DuvovodazType.Cooling,
        DuvovodazType.Heating]

    // The bars by duvovodaz type, once created.
    property var bars: ({})

    visible: opacity > 0

    // Which file shows each type's bar: the C++ side keeps what the families registered.
    EngineryGroup {
        id: files
        visible: false
    }

    Item {
        id: legendLayer
        objectName: "legendLayer"
        anchors.fill: parent
    }

    Item {
        anchors.fill: parent
        clip: true

        Column {
            id: leftColumn
            objectName: "leftColumn"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: manager.lbw
            spacing: ui.i
        }

        Column {
            id: rightColumn
            objectName: "rightColumn"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: manager.rbw
            spacing: ui.i
        }
    }

    function createBar(type, column, side) {
        var component = Qt.createComponent(files.sideBarFile(type))
        if (component.status !== Component.Ready) {
            console.warn(component.errorString())
            return null
        }
        var bar = component.createObject(column, {duvovodaz: type, side: side})
        if (!bar)
            console.warn(component.errorString())
        return bar
    }

    // Creates the legend in the legend layer while the bar is exclusive, and drops it otherwise.
    function followLegend(bar, file) {
        var legend = null
        function update() {
            var exclusive = bar.barState === DuvovodazState.MONOPOLY
            if (exclusive && !legend) {
                var component = Qt.createComponent(file)
                if (component.status !== Component.Ready) {
                    console.warn(component.errorString())
                    return
                }
                legend = component.createObject(legendLayer, {engGroup: bar})
            } else if (!exclusive && legend) {
                legend.destroy()
                legend = null
            }
        }
        bar.barStateChanged.connect(update)
        update()
    }

    Component.onCompleted: {
        var made = {}
        for (var l = 0; l < leftTypes.length; ++l)
            made[leftTypes[l]] = createBar(leftTypes[l], leftColumn, EngineryGroup.Left)
        for (var r = 0; r < rightTypes.length; ++r)
            made[rightTypes[r]] = createBar(rightTypes[r], rightColumn, EngineryGroup.Right)
        bars = made
        // The handling and climate families register their legends with their bars.
        var withLegends = [DuvovodazType.Handling, DuvovodazType.Climate]
        for (var g = 0; g < withLegends.length; ++g) {
            var legendFile = files.legendFile(withLegends[g]).toString()
            if (made[withLegends[g]] && legendFile !== "")
                followLegend(made[withLegends[g]], legendFile)
        }
    }
}
