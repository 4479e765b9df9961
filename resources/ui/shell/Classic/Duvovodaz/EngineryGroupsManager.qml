import QtQuick 2.15
import Orvel 1.0

// The side bars of the sixteen subsystems in two columns at the edges of the scene, each the
// file its family registered; the scene keeps lbw and rbw free for them. The legends of the
// handling and climate bars, as their families registered them, live only while their bar is
// exclusive.
//
// A bar shows only the subsystem of the shown project's location, so none shows before a
// project is: the bars are made, all at once and in their order, while the session reads the
// first project's archive (its fixed wait leaves this thread idle), or at the latest the first
// time the root UI has a project. Made with the window, their documents held up its first frame;
// made when the project arrived, they held up the building's.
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
    property bool barsMade: false

    // The bars are made in this document's context and see its properties by name, so these
    // carry names that no bar uses for its own (a bar's "messageBar" is the window's).
    readonly property var groupsRoot: typeof mainInterface !== "undefined" ? mainInterface
                                  : typeof rootUI !== "undefined" ? rootUI : null
    // The shell's own bar, beside this document.
    readonly property url emptyBarFile: Qt.resolvedUrl("EmptySideBar.qml")
    readonly property string missingBarMessage: "Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar"
    readonly property bool projectShown: groupsRoot !== null && groupsRoot.project !== null
    onProjectShownChanged: makeBars()
    // What could not be made is told once a project shows, not over the loading bar.
    property var missingBars: []
    readonly property int sessionStatus: typeof logic !== "undefined" && logic ? logic.projectStatus : ProjectStatus.Empty
    // Called later: the change comes just before the session starts its wait, which is when
    // this thread has nothing else to do.
    onSessionStatusChanged: {
        if (sessionStatus === ProjectStatus.Loading && !barsMade)
            Qt.callLater(function() {
                manager.buildBars()
                manager.makeBars()
            })
    }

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

    // The bar of the type from its file, or null with the reason added to `missing`.
    function createBarFrom(file, type, column, side, missing) {
        var component = Qt.createComponent(file)
        var bar = component.status === Component.Ready ? component.createObject(column, {duvovodaz: type, side: side})
                                                       : null
        if (!bar) {
            var reason = component.errorString() !== "" ? component.errorString() : file.toString()
            console.warn("the side bar of subsystem type " + type + " cannot be made: " + reason)
            missing.push(reason)
        }
        return bar
    }

    // A family's bar that cannot be made leaves the shell's empty bar in its place, so the
    // subsystem keeps its stripe and the columns their order.
    function createBar(type, column, side, missing) {
        var file = files.sideBarFile(type)
        var bar = createBarFrom(file, type, column, side, missing)
        if (!bar && file.toString() !== manager.emptyBarFile.toString())
            bar = createBarFrom(manager.emptyBarFile, type, column, side, missing)
        return bar
    }

    // Made when the first project shows, the bars tell the user what is missing instead of
    // leaving a gap that no one explains.
    function tellMissing(missing) {
        var message = groupsRoot && groupsRoot.createBar !== undefined
                ? groupsRoot.createBar(missingBarMessage, {message: Langpack.applicationErrorSideBarMissing.arg(missing.join("\n"))})
                : null
        if (message)
            message.open()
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

    function buildBars() {
        if (barsMade)
            return
        barsMade = true
        var made = {}
        var missing = []
        for (var l = 0; l < leftTypes.length; ++l)
            made[leftTypes[l]] = createBar(leftTypes[l], leftColumn, EngineryGroup.Left, missing)
        for (var r = 0; r < rightTypes.length; ++r)
            made[rightTypes[r]] = createBar(rightTypes[r], rightColumn, EngineryGroup.Right, missing)
        bars = made
        missingBars = missing
        // The handling and climate families register their legends with their bars.
        var withLegends = [DuvovodazType.Handling, DuvovodazType.Climate]
        for (var g = 0; g < withLegends.length; ++g) {
            var legendFile = files.legendFile(withLegends[g]).toString()
            if (made[withLegends[g]] && legendFile !== "")
                followLegend(made[withLegends[g]], legendFile)
        }
    }

    function makeBars() {
        if (!projectShown)
            return
        buildBars()
        if (missingBars.length > 0) {
            var missing = missingBars
            missingBars = []
            tellMissing(missing)
        }
    }

    Component.onCompleted: makeBars()
}
