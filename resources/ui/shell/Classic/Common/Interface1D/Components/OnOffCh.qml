import QtQuick 2.15
import Orvel 1.0

// The switch of a stored channel: operable while the channel holds a valid value, showing that
// value; a click writes the opposite. Whether the write is allowed is the entity's decision.
OnOff {
    id: sw

    property var channel: null
    // What the channel's setter takes after the value, when it takes more than the value (a
    // light's switch: whether the light acts alone).
    property var extraArgs: []
    readonly property bool channelValid: channel !== null && channel !== undefined
                                         && channel.state === StoreType.IsValid

    enabled: channelValid
    isOn: channel ? Boolean(channel.value) : false
    onClicked: {
        if (channel)
            channel.value = extraArgs.length > 0 ? [!sw.isOn].concat(extraArgs) : !sw.isOn
    }
}
