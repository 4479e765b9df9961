import QtQuick 2.15

// The vertical slider a scene control opens at the finger: the control turns the finger's height
// into a value with valFromY() and reads curVal back; the slider itself commands nothing.
Item {
    id: root

    property real minVal: 0
    property real maxVal: 100
    property real curVal: 0
    property int positionCount: 101
    property real lowerLimit: 0
    property real upperLimit: 100

    readonly property real trackHeight: track.height
    readonly property real thumbHeight: Math.max(trackHeight / positionCount, trackHeight / 6)

    parent: dadod
    visible: false
    width: 1.5 * ui.c + ui.i
    height: 4.5 * ui.c + 4 * ui.i

    function clampValue() {
        var clamped = Math.min(Math.max(curVal, minVal), maxVal)
        if (clamped !== curVal)
            curVal = clamped
    }

    // The upper limit is the top of the scale: the range below it is all a user can reach.
    function normalizeRange() {
        minVal = Math.min(minVal, maxVal)
        maxVal = upperLimit
        clampValue()
    }

    // y in the track's coordinates. The finger crossing the upper limit from below stops at it.
    function valFromY(y) {
        var travel = trackHeight - thumbHeight
        var steps = positionCount - 1
        if (travel <= 0 || steps <= 0)
            return curVal
        var progress = 1 - (y - thumbHeight / 2) / travel
        var value = minVal + (maxVal - minVal) * Math.ceil(steps * progress) / steps
        if (curVal <= upperLimit && value > upperLimit)
            value = upperLimit
        curVal = value
        return curVal
    }

    // An empty range has no fraction to show; its thumb rests at the bottom.
    function updateThumbPos() {
        var span = maxVal - minVal
        var fraction = span > 0 ? (curVal - minVal) / span : 0
        thumb.y = Math.round((trackHeight - thumbHeight) * (1 - fraction))
    }

    onMinValChanged: normalizeRange()
    onMaxValChanged: normalizeRange()
    onUpperLimitChanged: normalizeRange()
    onCurValChanged: {
        clampValue()
        updateThumbPos()
    }
    onTrackHeightChanged: updateThumbPos()
    onThumbHeightChanged: updateThumbPos()
    Component.onCompleted: {
        normalizeRange()
        updateThumbPos()
    }

    Rectangle {
        id: track
        objectName: "track"
        anchors.fill: parent
        radius: ui.i
        color: Skin.window.background
        border.color: Skin.divider
        border.width: ui.i / 4

        Rectangle {
            id: thumb
            objectName: "thumb"
            width: parent.width
            height: root.thumbHeight
            radius: ui.i
            gradient: Skin.commonBar.sliderCtrlThumbGradient
        }
    }
}
