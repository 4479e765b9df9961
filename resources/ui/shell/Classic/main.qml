import QtQuick 2.15
import Orvel 1.0
import "Common/Bars"

// The main window. The engine host finds its parts by name: the root UI control, the scene
// ("Dadod", inside the bars container) and the bars container ("CenterBarContainer").
OrvelWindow {
    id: _Interface
    objectName: "Interface"
    width: 1280
    height: 800

    // Every size of the interface is a multiple of the grid, which follows the window.
    onWidthChanged: ui.settingsChanged()
    onHeightChanged: ui.settingsChanged()

    RootUIControl {
        id: mainInterface
        anchors.fill: parent

        CenterModalBarsContainer {
            id: barsContainer
            anchors.fill: parent
            anchors.leftMargin: _Interface.leftMargin
            anchors.rightMargin: _Interface.rightMargin
            visible: !pApplication.isPaused
        }

        // Over everything while the screen is locked: it takes every pointer event.
        MouseArea {
            id: _LockArea
            objectName: "LockArea"
            anchors.fill: parent
            visible: false
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: wheel.accepted = true
        }
    }
}
