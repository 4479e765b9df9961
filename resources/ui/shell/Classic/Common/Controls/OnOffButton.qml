import QtQuick 2.15

// A horizontal switch: a finger on the left half turns it off, on the right half on.
Item {
    id: toggle

    property bool value: false
    property bool current: false

    width: ui.c * 3
    height: ui.c * 1.5

    Rectangle {
        id: track
        objectName: "track"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: ui.c
        radius: height / 2
        color: Skin.divider
    }

    Rectangle {
        id: thumb
        objectName: "thumb"
        width: ui.c * 1.5
        height: width
        radius: width / 2
        anchors.verticalCenter: parent.verticalCenter
        x: toggle.value ? toggle.width - width : 0
        color: toggle.value ? Skin.goodState : Skin.application.gray
        // The first position is taken without motion; only the user's changes slide.
        Behavior on x {
            enabled: area.touched
            NumberAnimation { duration: 100 }
        }
    }

    MouseArea {
        id: area
        property bool touched: false
        anchors.fill: parent
        function follow(x) {
            touched = true
            toggle.value = x > toggle.width / 2
        }
        onPressed: follow(mouse.x)
        onPositionChanged: follow(mouse.x)
    }
}
