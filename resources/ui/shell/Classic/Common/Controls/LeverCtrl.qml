import QtQuick 2.15
import Orvel 1.0

// A two-position lever: the handle rests in the middle until the value is known, and a vertical
// drag of more than a cell takes it up or down. The choice counts on release.
LeverCtrlBase {
    id: lever

    property string icon: ""
    property color iconOnColor: Skin.ch
    property color iconOffColor: Skin.buttonGrayBorderNormal
    property alias handle: handleItem
    // While a finger holds the lever: a pager around it must not take the drag for a swipe.
    readonly property alias pressed: dragArea.pressed

    signal setOn()
    signal setOff()

    width: 2 * ui.c + ui.i
    height: 3.2 * ui.c + 3 * ui.i
    opacity: enabled ? 1 : 0.5

    // A drag moves the state on its own, so the value sets it by hand rather than by a binding.
    function stateOfValue() {
        state = value === LeverCtrlBase.On ? "on" : value === LeverCtrlBase.Off ? "off" : "middle"
    }
    onValueChanged: stateOfValue()
    Component.onCompleted: stateOfValue()

    Rectangle {
        id: track
        objectName: "track"
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 0.75 * ui.i
        border.color: Skin.divider
    }

    Rectangle {
        id: handleItem
        objectName: "handle"
        width: 1.7 * ui.c + ui.i
        height: width
        radius: width / 2
        x: (lever.width - width) / 2
        color: lever.state === "off" ? lever.iconOffColor : lever.iconOnColor

        Image {
            anchors.fill: parent
            anchors.margins: ui.i
            fillMode: Image.PreserveAspectFit
            sourceSize.width: width
            sourceSize.height: height
            source: lever.icon
            visible: lever.icon !== ""
        }
    }

    states: [
        State { name: "on"; PropertyChanges { target: handleItem; y: 0 } },
        State { name: "off"; PropertyChanges { target: handleItem; y: lever.height - handleItem.height } },
        State { name: "middle"; PropertyChanges { target: handleItem; y: (lever.height - handleItem.height) / 2 } }
    ]
    transitions: Transition {
        NumberAnimation { target: handleItem; property: "y"; duration: 300 }
    }

    MouseArea {
        id: dragArea
        objectName: "dragArea"
        property point reference

        anchors.fill: parent
        onPressed: reference = Qt.point(mouse.x, mouse.y)
        onPositionChanged: {
            const dx = mouse.x - reference.x
            const dy = mouse.y - reference.y
            if (Math.abs(dy) <= Math.abs(dx))
                return
            if (dy < -ui.c) {
                lever.state = "on"
                reference = Qt.point(mouse.x, mouse.y)
            } else if (dy > ui.c) {
                lever.state = "off"
                reference = Qt.point(mouse.x, mouse.y)
            }
        }
        onReleased: {
            if (lever.state === "on" && lever.value !== LeverCtrlBase.On) {
                lever.value = LeverCtrlBase.On
                lever.setOn()
                lever.startFading(false)
            } else if (lever.state === "off" && lever.value !== LeverCtrlBase.Off) {
                lever.value = LeverCtrlBase.Off
                lever.setOff()
                lever.startFading(false)
            }
        }
    }
}
