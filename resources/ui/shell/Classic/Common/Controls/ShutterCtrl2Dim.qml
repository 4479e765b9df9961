import QtQuick 2.15
import QtQuick.Shapes 1.15

// The two-axis lever of blinds: up and down move the blind, left and right turn its slats.
Item {
    id: root

    // The blind to command; without one the lever only moves its thumb.
    property QtObject object: null
    // Set once a command went to the object.
    property bool changed: false
    // 0 stop, 1 up, 2 down, 3 left, 4 right.
    property int action: 0

    readonly property real thumbSide: 1.25 * ui.c
    readonly property real armWidth: 1.2 * ui.c
    readonly property string imagePath: "image://orvel/Classic/Images/Duvovodaz/Mechanics/"

    parent: dadod
    visible: false
    width: 3.5 * ui.c
    height: width

    // Unlike the one-axis lever, a reopened cross keeps the action it had.
    function open(mouseX, mouseY) {
        x = mouseX - width / 2
        y = mouseY - height / 2
        visible = true
        placeThumb()
    }

    // pt in the lever's own coordinates; a point off both centre lines leaves the action alone.
    function updatePos(pt) {
        var half = thumbSide / 2
        var onVertical = Math.abs(pt.x - width / 2) < half
        var onHorizontal = Math.abs(pt.y - height / 2) < half
        if (onVertical && onHorizontal)
            action = 0
        else if (onVertical && pt.y < thumbSide)
            action = 1
        else if (onVertical && pt.y > height - thumbSide)
            action = 2
        else if (onHorizontal && pt.x < thumbSide)
            action = 3
        else if (onHorizontal && pt.x > width - thumbSide)
            action = 4
    }

    // pt in the parent's coordinates, as the scene control has it.
    function moved(pt) {
        updatePos(Qt.point(pt.x - x, pt.y - y))
    }

    function placeThumb() {
        var middle = (width - thumbSide) / 2
        var far = width - thumbSide
        thumb.x = action === 3 ? 0 : action === 4 ? far : middle
        thumb.y = action === 1 ? 0 : action === 2 ? far : middle
    }

    onActionChanged: {
        if (object) {
            changed = true
            switch (action) {
            case 1: object.open(); break
            case 2: object.close(); break
            case 3: object.rotateMinus(); break
            case 4: object.rotatePlus(); break
            default: object.stop(); break
            }
        }
        placeThumb()
    }

    Shape {
        id: cross
        anchors.fill: parent
        readonly property real a: (root.width - root.armWidth) / 2
        readonly property real b: a + root.armWidth
        readonly property real e: root.width

        ShapePath {
            strokeColor: Skin.shading.shutterCtrlBorder
            fillColor: Skin.shading.shutterCtrlBackground
            strokeWidth: ui.i / 2
            joinStyle: ShapePath.RoundJoin
            startX: cross.a; startY: 0
            PathLine { x: cross.b; y: 0 }
            PathLine { x: cross.b; y: cross.a }
            PathLine { x: cross.e; y: cross.a }
            PathLine { x: cross.e; y: cross.b }
            PathLine { x: cross.b; y: cross.b }
            PathLine { x: cross.b; y: cross.e }
            PathLine { x: cross.a; y: cross.e }
            PathLine { x: cross.a; y: cross.b }
            PathLine { x: 0; y: cross.b }
            PathLine { x: 0; y: cross.a }
            PathLine { x: cross.a; y: cross.a }
            PathLine { x: cross.a; y: 0 }
        }
    }

    Repeater {
        // Each arrow at the end of its arm: name, x and y in thumb sides from the lever's edge.
        model: [
            { name: "up", col: 1, row: 0 },
            { name: "down", col: 1, row: 2 },
            { name: "left", col: 0, row: 1 },
            { name: "right", col: 2, row: 1 }
        ]
        Image {
            objectName: "arrow_" + modelData.name
            x: modelData.col * (root.width - width) / 2
            y: modelData.row * (root.height - height) / 2
            width: root.thumbSide
            height: width
            sourceSize: Qt.size(width, height)
            source: root.imagePath + "shutters_arrow_" + modelData.name + ".svg"
        }
    }

    Rectangle {
        id: thumb
        objectName: "thumb"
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
