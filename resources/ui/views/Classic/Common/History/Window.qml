import QtQuick 2.15
import QtQuick.Window 2.15
import "Components"

// The event log in a window of its own, beside the scene. It belongs to the project it was opened
// on, so it goes when another is loaded.
Window {
    id: window
    objectName: "historyWindow"

    readonly property alias frame: mainFrame

    visible: true
    visibility: Window.Maximized
    title: Langpack.barHistoryCaption
    color: "#202020"

    onClosing: window.destroy()

    Connections {
        target: typeof rootUI !== "undefined" ? rootUI : null
        function onProjectChanged() { window.destroy() }
    }

    MainFrame {
        id: mainFrame
        anchors.fill: parent
    }
}
