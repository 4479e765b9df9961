import QtQuick 2.15

// The small level slider shown under the finger while a dimmable light is held. The scene
// control creates it with "dimmer" and "cursor" (the press point on the scene), then writes
// "cursor" in the slider's own coordinates as the pointer moves, and reads "curVal" on release
// and "changed" on a long hold. The slider offers only the device's positions between its
// limits.
Item {
    id: slider
    objectName: "dimmingSlider"

    property QtObject dimmer: null
    property point cursor
    property int curVal: 0
    property bool changed: false
    // What the device offers; a dimmer without the attributes offers every whole percent.
    readonly property int positionCount: attribute("positionCount", 101)
    readonly property int lowerLimit: attribute("lowerLimit", 0)
    readonly property int upperLimit: attribute("upperLimit", 100)
    readonly property var values: valueList(positionCount, lowerLimit, upperLimit)
    readonly property real thumbSize: width
    readonly property real thumbTop: (1 - curVal / 100) * (height - thumbSize)
    readonly property real fillFactor: Math.max(curVal, 1) / 100
    readonly property color fill: Skin.lighting.dimmingLightFill
    // The creation's "cursor" is a point on the scene: only later writes are pointer moves.
    property bool placed: false

    function attribute(name, absent) {
        var v = dimmer ? dimmer[name] : undefined
        return v === undefined || v === null ? absent : Number(v)
    }

    // The device's positions: from 0 to the upper limit, or 0, the lower limit and steps from
    // there to the upper limit. Fewer than two positions leave only off and the upper limit.
    function valueList(count, min, max) {
        if (!(count >= 2))
            return [0, max]
        var list = []
        var k
        if (min === 0) {
            for (k = 0; k < count; ++k)
                list.push(Math.floor(max * k / (count - 1)))
        } else {
            list.push(0)
            list.push(min)
            for (k = 2; k < count; ++k)
                list.push(min + Math.floor((k - 1) * (max - min) / (count - 2)))
        }
        return list
    }

    // The entry nearest to v, the earlier one on a tie; -1 for an empty list.
    function nearest(list, v) {
        var best = -1
        var distance = Infinity
        for (var k = 0; k < list.length; ++k) {
            var d = Math.abs(list[k] - v)
            if (d < distance) {
                distance = d
                best = list[k]
            }
        }
        return best
    }

    function startValue() {
        if (!dimmer || !dimmer.on || dimmer.on.value !== true || !dimmer.level)
            return 0
        var level = Number(dimmer.level.value)
        if (!(level > 0))
            return 0
        return Math.min(level, upperLimit)
    }

    function follow(p) {
        var progress = 1 - (p.y - thumbSize / 2) / (height - thumbSize)
        progress = Math.max(0, Math.min(1, progress))
        var v = nearest(values, progress * 100)
        if (Math.abs(v - curVal) >= 1)
            changed = true
        curVal = v
    }

    width: ui.c * 1.5 + ui.i
    height: ui.c * 4 + ui.i * 3

    onCursorChanged: {
        if (placed)
            follow(cursor)
    }

    Component.onCompleted: {
        if (typeof dadod !== "undefined" && dadod)
            parent = dadod
        curVal = startValue()
        changed = false
        x = cursor.x - width / 2
        y = cursor.y - (thumbTop + thumbSize / 2)
        placed = true
    }

    Text {
        objectName: "topLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.top
        text: "100"
        textFormat: Text.PlainText
        font.pixelSize: ui.fss
        color: Skin.settingsMain
    }

    Text {
        objectName: "bottomLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.bottom
        text: "0"
        textFormat: Text.PlainText
        font.pixelSize: ui.fss
        color: Skin.settingsMain
    }

    Rectangle {
        objectName: "trackAbove"
        anchors.horizontalCenter: parent.horizontalCenter
        width: ui.i / 2
        y: 0
        height: Math.max(0, slider.thumbTop - ui.i)
        color: Skin.window.main
    }

    Rectangle {
        objectName: "trackBelow"
        anchors.horizontalCenter: parent.horizontalCenter
        width: ui.i / 2
        y: slider.thumbTop + slider.thumbSize + ui.i
        height: Math.max(0, slider.height - y)
        color: Skin.window.main
    }

    Rectangle {
        id: thumb
        objectName: "thumb"
        width: slider.thumbSize
        height: slider.thumbSize
        radius: width / 2
        y: slider.thumbTop
        color: Qt.rgba(slider.fill.r * slider.fillFactor, slider.fill.g * slider.fillFactor,
                       slider.fill.b * slider.fillFactor, slider.fillFactor)
        border.color: Skin.settingsMain
        border.width: ui.i / 2
    }

    Item {
        id: bubble
        objectName: "bubble"
        anchors.right: thumb.left
        anchors.verticalCenter: thumb.verticalCenter
        width: bubbleBox.width + joint.width
        height: bubbleBox.height
        opacity: 0

        NumberAnimation on opacity { from: 0; to: 1; duration: 500 }

        Rectangle {
            id: bubbleBox
            width: ui.c * 1.5 + ui.i
            height: ui.c
            radius: height / 2
            color: Skin.window.background
            border.color: Skin.settingsMain
            border.width: ui.i / 4

            Text {
                objectName: "bubbleText"
                anchors.centerIn: parent
                text: String(slider.curVal)
                textFormat: Text.PlainText
                font.pixelSize: ui.fsn
                color: Skin.settingsMain
            }
        }

        Rectangle {
            id: joint
            anchors.left: bubbleBox.right
            anchors.verticalCenter: parent.verticalCenter
            width: ui.i
            height: ui.i / 4
            color: Skin.settingsMain
        }
    }
}
