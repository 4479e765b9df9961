import QtQuick 2.15
import Orvel 1.0
import "../../../Components"

// The base of the 1D light bars: a column 13 cells wide with a header (the light's name, its
// state and its own on/off switch) above the panels of each kind. Only an editor of the light
// may use it; the light checks the rights again on every command.
FullScreenBar {
    id: bar

    // The light, whatever its kind.
    property var object: null
    // What the header says of the light's state.
    property string stateText
    readonly property var onChannel: object ? object.on : null
    default property alias panels: column.data
    property alias header: header

    // The percentage of a level between the light's limits, in 0..100; with equal limits the
    // level itself (there is no range to place it in).
    function percentOf(level, lower, upper) {
        var l = Number(level), lo = Number(lower), hi = Number(upper)
        var p = hi > lo ? (l - lo) / (hi - lo) * 100 : l
        return isFinite(p) ? Math.max(0, Math.min(100, p)) : 0
    }
    function channelValid(channel) {
        return channel !== null && channel !== undefined && channel.state === StoreType.IsValid
    }

    // A light that goes (another project) takes its bar with it.
    onObjectChanged: {
        if (!object)
            close()
    }

    Column {
        id: column
        objectName: "lightBarColumn"
        width: ui.c * 13 + ui.i * 12
        spacing: ui.c / 2
        enabled: bar.object !== null && bar.object.relAccessRights === AccessRights.Editor
        opacity: enabled ? 1 : 0.3

        Item {
            id: header
            objectName: "lightBarHeader"
            width: column.width
            height: ui.c * 2

            Column {
                anchors.centerIn: parent

                Text {
                    objectName: "lightBarName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: ui.c * 2 / 3
                    color: "white"
                    // A name from the project: plain text.
                    textFormat: Text.PlainText
                    text: bar.object ? bar.object.name : ""
                }

                Text {
                    objectName: "lightBarState"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: ui.c * 2 / 3
                    color: "#868DA2"
                    textFormat: Text.PlainText
                    text: bar.stateText
                }
            }

            OnOff {
                objectName: "lightBarSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                bgColor: "#FEDF1A"
                isOn: bar.onChannel ? bar.onChannel.value === true : false
                // This light alone.
                onClicked: {
                    if (bar.object)
                        bar.object.switchOn(true)
                }
            }
        }
    }
}
