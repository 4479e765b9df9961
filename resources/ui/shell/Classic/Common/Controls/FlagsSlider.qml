import QtQuick 2.15

// The column of preset icons a scene control opens at the finger: the finger's height picks a
// preset, and lifting it writes that preset to the channel.
Item {
    id: root

    // Preset value -> icon resource path (below image://orvel/).
    property var iconsMap: ({})
    // The preset values, top to bottom.
    property var presets: []
    property QtObject channel: null
    // Index into presets; -1 while no preset is chosen, and then close() writes nothing.
    property int selectedIndex: -1

    readonly property real iconSide: 0.75 * ui.c
    readonly property real step: iconSide + ui.i

    parent: dadod
    visible: false
    width: 2 * iconSide + ui.i
    height: presets.length > 0 ? presets.length * step - ui.i : 0

    // The channel's value is the preset shown selected; when the members of a group disagree
    // there is no one value, and the first preset stands for them.
    function open(presetDelegate, mousePos) {
        iconsMap = presetDelegate.iconsMap || ({})
        presets = presetDelegate.presets || []
        channel = presetDelegate.channel || null
        if (!channel || presets.length === 0)
            selectedIndex = -1
        else if (channel.isInconsistent === true)
            selectedIndex = 0
        else
            selectedIndex = presets.indexOf(channel.value)
        var under = Math.max(selectedIndex, 0)
        x = mousePos.x - iconSide / 2
        y = mousePos.y - (under * step + iconSide / 2)
        visible = true
    }

    // mousePos in the parent's coordinates; above or below the column picks its end.
    function move(mousePos) {
        if (presets.length === 0)
            return
        var index = Math.floor((mousePos.y - y) / step)
        selectedIndex = Math.min(Math.max(index, 0), presets.length - 1)
    }

    function close() {
        if (channel && selectedIndex >= 0 && selectedIndex < presets.length)
            channel.value = presets[selectedIndex]
        visible = false
    }

    Repeater {
        model: root.presets
        Image {
            objectName: "preset" + index
            readonly property color tint: index === root.selectedIndex ? Skin.climate.main
                                                                       : Skin.window.controlsDisabled
            y: index * root.step
            width: root.iconSide
            height: width
            sourceSize: Qt.size(width, height)
            source: "image://orvel/" + (root.iconsMap[modelData] || "") + "?climate.main=" + tint
        }
    }

    Rectangle {
        objectName: "track"
        x: root.iconSide + ui.i
        width: root.iconSide
        height: root.height
        radius: width / 2
        color: Skin.window.background
        border.color: Skin.divider
        border.width: ui.i / 4

        Rectangle {
            objectName: "thumb"
            width: root.iconSide
            height: width
            radius: width / 2
            y: Math.max(root.selectedIndex, 0) * root.step
            color: Skin.climate.main

            Behavior on y {
                NumberAnimation { duration: 100 }
            }
        }
    }
}
