import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0

// The window of the sign-in tests: the root UI control and a plain area for its bars. The frame
// with its own user selector stays out, so the only pages are those a test makes.
Window {
    width: 1920
    height: 1080

    RootUIControl {
        id: mainInterface
        anchors.fill: parent

        Item {
            objectName: "dynBarsContainer"
            anchors.fill: parent
        }
    }
}
