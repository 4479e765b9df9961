import QtQuick 2.15

// The frame that tells the operator the DALI configurator is logged in: a mark in every corner
// and, beside the bottom-left one, a blinking button that logs it out.
Item {
    id: frame

    property real cornerLength: ui.c * 6 + ui.i
    property real cornerThickness: ui.c / 6
    property color cornerColor: Skin.buttonBlackBorderHighLight
    property alias logoutButton: logout

    visible: typeof zirCfgManager !== "undefined" && !!zirCfgManager && zirCfgManager.logged

    Repeater {
        model: 4
        Item {
            readonly property bool atRight: index === 1 || index === 2
            readonly property bool atBottom: index >= 2
            objectName: "corner" + index
            x: atRight ? frame.width - width : 0
            y: atBottom ? frame.height - height : 0
            width: frame.cornerLength
            height: frame.cornerLength

            Rectangle {
                width: parent.width
                height: frame.cornerThickness
                y: parent.atBottom ? parent.height - height : 0
                color: frame.cornerColor
            }
            Rectangle {
                width: frame.cornerThickness
                height: parent.height
                x: parent.atRight ? parent.width - width : 0
                color: frame.cornerColor
            }
        }
    }

    MouseArea {
        id: logout
        objectName: "logout"
        x: frame.cornerLength + ui.i
        y: frame.height - height
        width: ui.c * 2 + ui.i
        height: width
        onClicked: {
            Audio.playTouch()
            zirCfgManager.logged = false
        }

        OrvelImage {
            anchors.fill: parent
            source: "image://orvel/Classic/Images/ConfigTurnOff.svg?application.system1=" + frame.cornerColor
        }

        SequentialAnimation on opacity {
            running: frame.visible
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0; duration: 1000 }
            NumberAnimation { from: 0; to: 1; duration: 1000 }
        }
    }
}
