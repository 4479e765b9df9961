import QtQuick 2.15
import Orvel 1.0
import "../../Components"
import "Portrait" as Portrait
import "rules1D.js" as Rules
import "qrc:/Classic/Duvovodaz/Coworking" as Cw

// The room page in place of the 1D panels. Only an editor of the subsystem may press anything
// on it; while the room asks its calendar a cover takes every input. At the door
// (p1DforceCoworking) it cannot be closed.
MonopolyPanel {
    id: panel
    objectName: "coworkingPanelMonopoly1D"

    readonly property var room: Rules.shownRoom(subgShell,
                                                typeof sessionSettings !== "undefined" && sessionSettings
                                                ? sessionSettings.meetingRoomSelected : -1,
                                                typeof rootUI !== "undefined" && rootUI ? rootUI.project : null)
    readonly property bool editor: accessRights === AccessRights.Editor
    property alias page: page

    closeButton.visible: !ClientSettings.p1DforceCoworking

    Portrait.Page {
        id: page
        anchors.fill: parent
        room: panel.room
        enabled: panel.editor && !!panel.room && panel.room.valid
    }

    Cw.BusyCover {
        objectName: "busyCover"
        visible: !!panel.room && panel.room.busy
    }
}
