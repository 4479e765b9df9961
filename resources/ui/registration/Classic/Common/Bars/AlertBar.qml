import QtQuick 2.15
import Orvel 1.0

// What the events bar and the alarms bar share: the rows of one alert controller over a body
// at most alarmsListSize rows high, the functions the controller calls, and the jump from a row
// to the location that shows its device. Each bar brings its own row.
MouseArea {
    id: bar

    property var dadod3D: null
    property var lang: Langpack
    // The bar's own hide option.
    property bool hidden: false
    property alias delegate: list.delegate
    readonly property AlertsModel rows: rowsModel
    readonly property bool empty: list.count === 0
    readonly property bool scroll: list.moving
    readonly property alias list: list

    // Whether the bar has rows to show; unlike visible, it does not follow the parents.
    readonly property bool shown: !empty && !hidden

    visible: shown
    implicitHeight: topBorder.height + body.height
    height: implicitHeight
    // The bar swallows the clicks and wheel turns that its rows leave.
    onWheel: wheel.accepted = true

    Rectangle {
        id: topBorder
        objectName: "topBorder"
        width: bar.width
        height: ui.i
        color: Skin.commonBar.eventsBarTopBorder
        opacity: 0.8
    }

    Rectangle {
        id: body
        objectName: "body"
        anchors.top: topBorder.bottom
        width: bar.width
        height: bar.shown ? Math.min(ClientSettings.alarmsListSize, list.count) * (ui.c + ui.i) : 0
        color: Skin.commonBar.eventsBarBackground

        AlertsModel {
            id: rowsModel
        }

        ListView {
            id: list
            objectName: "list"
            anchors.fill: parent
            anchors.leftMargin: ui.i
            anchors.rightMargin: ui.i
            clip: true
            spacing: ui.i
            model: rowsModel
            currentIndex: -1
            highlightFollowsCurrentItem: false
        }
    }

    function addRawMessage(object, funit, isAlarmed, msgRaw, date, eventDate) {
        rowsModel.insert(object, funit, isAlarmed, "", msgRaw, date, eventDate)
        list.positionViewAtBeginning()
    }

    function addKeyMessage(object, funit, isAlarmed, msgKey, date, eventDate) {
        rowsModel.insert(object, funit, isAlarmed, msgKey, "", date, eventDate)
        list.positionViewAtBeginning()
    }

    function deleteMessage(object, funit) {
        rowsModel.remove(object, funit)
    }

    function clear() {
        rowsModel.clear()
    }

    // A device the user may only view cannot have its alerts accepted here; the node checks
    // the same again.
    function mayAccept(object) {
        var entity = object ? object.entity : null
        if (!entity)
            return false
        return entity.absAccessRights === undefined || entity.absAccessRights === AccessRights.Editor
    }

    function navigate(object, funit) {
        if (scroll || !object)
            return
        object.setNavigated(funit)
        var entity = object.entity
        if (!entity || typeof currentProject === "undefined" || !currentProject)
            return
        var locId = currentProject.locationIdWithActiveControl(entity.devId)
        var states = mainInterface.subgStates
        for (var n = 0; states && n < states.length; ++n) {
            if (states[n] && states[n].state !== DuvovodazState.EXPANDED)
                states[n].changeState(DuvovodazState.EXPANDED)
        }
        mainInterface.currentLocId = locId
    }
}
