import QtQuick 2.15
import Orvel 1.0

// The 1D bar of a switched light: its name, whether it is on, and its switch.
LightBar {
    id: bar
    objectName: "switchLightBar1D"

    property var sw: null

    object: sw
    stateText: channelValid(onChannel) ? (onChannel.value === true ? "On" : "Off") : "---"
}
