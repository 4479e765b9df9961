import QtQuick 2.15
import Orvel 1.0

// One setting of the thermoregulators (preset, mode, fan speed or louver mode): its section icon
// and the icon of the value the group reports, the latter only while that value is valid and
// the members agree. Shown only when the project offers the setting at all.
Item {
    id: row

    property string sectionIcon: ""
    // Value -> icon path below "image://orvel/".
    property var iconsMap: ({})
    property QtObject channel: null
    property bool isOn: false
    property int flags: 0
    // The single values offered, from the lowest bit up.
    readonly property var presets: singleBits(flags)
    readonly property bool known: channel !== null && channel.state === StoreType.IsValid && !channel.isInconsistent
    readonly property color tint: isOn ? Skin.climate.main : Skin.window.controlsDisabled

    function singleBits(mask) {
        var bits = []
        for (var bit = 1; bit > 0 && bit <= mask; bit *= 2) {
            if (mask & bit)
                bits.push(bit)
        }
        return bits
    }

    visible: flags > 0
    width: ui.c * 2 + ui.i
    height: ui.c

    Image {
        objectName: "sectionIcon"
        width: ui.c
        height: ui.c
        sourceSize: Qt.size(width, height)
        source: row.sectionIcon !== "" ? "image://orvel/" + row.sectionIcon + "?climate.main=" + row.tint : ""
    }

    Image {
        objectName: "valueIcon"
        x: ui.c + ui.i
        width: ui.c
        height: ui.c
        sourceSize: Qt.size(width, height)
        visible: row.known && source !== ""
        source: row.known && row.iconsMap[row.channel.value] !== undefined
                ? "image://orvel/" + row.iconsMap[row.channel.value] + "?climate.main=" + row.tint : ""
    }
}
