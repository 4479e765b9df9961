import QtQuick 2.15

// The one-axis lever of curtains and shutters, opened at the finger by the scene control and
// fed the finger's moves until it is lifted. Up opens, down closes, the middle stops.
Item {
    id: root

    // The shade to command; without one the lever only moves its thumb.
    property QtObject object: null
    // Set once a command went to the object.
    property bool changed: false
    // 0 stop, 1 up, 2 down.
    property int action: 0

    readonly property real frameMargin: 2 * ui.i
    readonly property real thumbSide: 1.1 * (width - 2 * frameMargin)
    readonly property string imagePath: "image://orvel/Classic/Images/Duvovodaz/Mechanics/"

    parent: dadod
    visible: false
    width: 1.5 * ui.c + ui.i
    height: 4 * ui.c + 3 * ui.i

    function open(mouseX, mouseY) {
        x = mouseX - width / 2
        y = mouseY - height / 2
        action = 0
        placeThumb()
        visible = true
    }

    // pt in the lever's own coordinates; a point off the centre line leaves the action alone.
    function updatePos(pt) {
        if (Math.abs(pt.x - width / 2) >= thumbSide / 2)
            return
        if (pt.y < thumbSide)
            action = 1
        else if (pt.y > height - thumbSide)
            action = 2
        else if (Math.abs(pt.y - height / 2) < thumbSide / 2)
            action = 0
    }

    // pt in the parent's coordinates, as the scene control has it.
    function moved(pt) {
        updatePos(Qt.point(pt.x - x, pt.y - y))
    }

    function released(pt) {
        visible = false
    }

    function placeThumb() {
        thumb.y = action === 1 ? 0 : action === 2 ? height - thumbSide : (height - thumbSide) / 2
    }

    onActionChanged: {
        if (object) {
            changed = true
            if (action === 1)
                object.open()
            else if (action === 2)
                object.close()
            else
                object.stop()
        }
        placeThumb()
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: width / 2
        color: Skin.shading.shutterCtrlBackground
        border.color: Skin.shading.shutterCtrlBorder
        border.width: ui.i / 2
    }

    Image {
        objectName: "arrowUp"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.frameMargin
        width: root.thumbSide
        height: width
        sourceSize: Qt.size(width, height)
        source: root.imagePath + "shutters_arrow_up.svg"
    }

    Image {
        objectName: "arrowDown"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.height - root.frameMargin - height
        width: root.thumbSide
        height: width
        sourceSize: Qt.size(width, height)
        source: root.imagePath + "shutters_arrow_down.svg"
    }

    Rectangle {
        id: thumb
        objectName: "thumb"
        x: (root.width - width) / 2
        width: root.thumbSide
        height: width
        radius: 2 * ui.i
        gradient: Skin.shading.shutterCtrlThumbBackgroundGradient
        border.color: Skin.shading.shutterCtrlBorder
        border.width: ui.i / 2

        Image {
            anchors.fill: parent
            anchors.margins: ui.i
            sourceSize: Qt.size(width, height)
            source: root.imagePath + "shutters_pic.svg"
        }
    }
}
