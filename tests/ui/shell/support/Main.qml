import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0

// The main window of the shell's tests: the root UI control filling it. Sized by the window
// itself, since the content item of a window that is never shown keeps no size.
Window {
    id: window
    width: 1920
    height: 1080

    RootUIControl {
        id: mainInterface
        width: window.width
        height: window.height
    }
}
