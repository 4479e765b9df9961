import QtQuick 2.15

// The tall colour slider of the colour bars: a thin strip filled with a gradient from
// bottomColor to topColor and a round handle the pointer drags. The value follows the pointer
// while it moves; only the release reports it, and only when it differs, to two decimals, from
// where the press found it.
Item {
    id: dimmer
    objectName: "gradientDimmer"

    property real min: 0
    property real max: 100
    property real value: 0.5
    property alias handle: handleItem
    readonly property alias pressed: area.pressed
    property color bottomColor: Qt.rgba(0, 0, 0, 1)
    property color topColor: Qt.rgba(1, 1, 1, 1)
    readonly property real span: max - min
    readonly property real handleTop: (height - handleItem.height)
                                      * (1 - (span === 0 ? 0 : (value - min) / span))

    signal newValue(real val)

    function round2(v) {
        return Math.round(v * 100) / 100
    }

    width: ui.i
    height: ui.c * 12 + ui.i * 11

    Rectangle {
        objectName: "strip"
        anchors.fill: parent
        // A Gradient runs from the top down.
        gradient: Gradient {
            GradientStop { position: 0; color: dimmer.topColor }
            GradientStop { position: 1; color: dimmer.bottomColor }
        }
    }

    Rectangle {
        id: handleItem
        objectName: "handle"
        width: ui.c * 2 + ui.i
        height: width
        radius: width / 2
        x: (dimmer.width - width) / 2
        y: dimmer.handleTop
        border.color: Skin.settingsMain
        border.width: ui.i / 2
    }

    MouseArea {
        id: area
        objectName: "area"
        width: ui.c * 2 + ui.i
        height: dimmer.height
        anchors.horizontalCenter: parent.horizontalCenter

        property real startValue: 0

        onPressed: startValue = dimmer.round2(dimmer.value)
        onPositionChanged: {
            if (!pressed)
                return
            var d = Math.max(0, Math.min(1, mouse.y / dimmer.height))
            dimmer.value = dimmer.min + (dimmer.max - dimmer.min) * (1 - d)
        }
        onReleased: {
            if (dimmer.round2(dimmer.value) !== startValue)
                dimmer.newValue(dimmer.value)
        }
    }
}
