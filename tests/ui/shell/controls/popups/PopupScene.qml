import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0

// The main window reduced to a scene and one scene control over it. The control does with its
// popup what the device controls do: opens it at the press, hands it every move and closes it on
// release, in the calls that popup understands.
Window {
    width: 1920
    height: 1080
    color: "#202020"

    RootUIControl {
        id: mainInterface
        anchors.fill: parent

        MouseArea {
            id: control
            objectName: "sceneControl"
            anchors.fill: parent

            property Item popup: null
            // Handed to a preset column on open.
            property var presetDelegate: null

            function has(name) {
                return popup && typeof popup[name] === "function"
            }

            onPressed: {
                var pt = Qt.point(mouse.x, mouse.y)
                if (has("valFromY"))
                    popup.valFromY(popup.mapFromItem(control, pt.x, pt.y).y)
                else if (has("move"))
                    popup.open(presetDelegate, pt)
                else if (popup)
                    popup.open(pt.x, pt.y)
            }
            onPositionChanged: {
                var pt = Qt.point(mouse.x, mouse.y)
                if (has("valFromY"))
                    popup.valFromY(popup.mapFromItem(control, pt.x, pt.y).y)
                else if (has("move"))
                    popup.move(pt)
                else if (popup)
                    popup.moved(pt)
            }
            onReleased: {
                if (has("released"))
                    popup.released(Qt.point(mouse.x, mouse.y))
                else if (has("close"))
                    popup.close()
            }
        }

        Item {
            objectName: "scene"
            anchors.fill: parent
        }
    }
}
