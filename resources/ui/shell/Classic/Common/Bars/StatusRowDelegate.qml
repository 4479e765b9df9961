import QtQuick 2.15
import Orvel 1.0
import "../Controls/RoundButtons"

// A row of a list of status controls: the control's button for a scenario's control, a grey
// square for anything else.
Item {
    id: row
    objectName: "statusRow"

    property var scenario: null
    readonly property bool isControl: scenario !== null && scenario instanceof StatusControl

    width: ui.c * 2 + ui.i
    height: width

    StatusButton {
        objectName: "statusRowButton"
        visible: row.isControl
        scenario: row.isControl ? row.scenario : null
    }

    Rectangle {
        objectName: "statusRowPlaceholder"
        anchors.fill: parent
        visible: !row.isControl
        color: "grey"
    }
}
