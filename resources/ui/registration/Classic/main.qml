import QtQuick 2.15
import Orvel 1.0
import "Common/Bars"
import "Common/Bars/Notifications" as Notifications

// The main window. The engine host finds its parts by name: the root UI control, the scene
// ("Dadod", inside the bars container) and the bars container ("CenterBarContainer").
OrvelWindow {
    id: _Interface
    objectName: "Interface"
    // Every size of the interface is a multiple of the grid, which the window fits to its size.
    width: 1280
    height: 800

    // While the screen is locked the back key must not leave what the lock shows.
    onBackPressed: {
        if (!_LockArea.visible)
            mainInterface.backPressed()
    }

    // Device values travel in hundredths and temperatures in kelvin; every QML file converts
    // through these.
    Component.onCompleted: {
        Qt.kToC = function(k) { return k - 273.15 }
        Qt.cToK = function(c) { return c + 273.15 }
        Qt.rawToVal = function(raw) { return Math.round(raw / 100.0) }
        Qt.valToRaw = function(v) { return v * 100.0 }
        Qt.kRawToC = function(rawK) { return Qt.kToC(rawK / 100.0) }
        Qt.cToKRaw = function(c) { return Qt.valToRaw(Qt.cToK(c)) }
        Qt.clamp = function(n, min, max) { return Math.min(Math.max(n, min), max) }
    }

    RootUIControl {
        id: mainInterface
        anchors.fill: parent

        // An open bar goes first, then a camera moved away from its view; only then does the
        // key climb one location, and never above the project's top.
        function backPressed() {
            if (barsContainer.shownBar) {
                barsContainer.closeActiveBar()
                return
            }
            if (barsContainer.dadod3D.resetArrangement())
                return
            if (currentProject && currentProject.rootLocId() !== mainInterface.currentLocId
                    && ClientSettings.start3D)
                mainInterface.navigationBack()
        }

        CenterModalBarsContainer {
            id: barsContainer
            anchors.fill: parent
            anchors.leftMargin: _Interface.leftMargin
            anchors.rightMargin: _Interface.rightMargin
            visible: !pApplication.isPaused
        }

        // The events and alarms the alert controllers fill, just above the frame's status bar.
        Notifications.Bar {
            id: notificationArea
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: barsContainer.bottom
            anchors.bottomMargin: ui.c * 2 + ui.i
            dadod3D: barsContainer.dadod3D
            covered: barsContainer.shownBar !== null
        }

        MessageBar {
            id: messageBar
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: _Interface.height / 4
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

        Item {
            id: introContainer
            objectName: "introContainer"
            anchors.fill: parent

            Component.onCompleted: {
                if (!ClientSettings.showIntro)
                    return
                var component = Qt.createComponent("qrc:/Classic/Common/Bars/ModalBars/Centered/IntroBar.qml")
                if (component.status !== Component.Ready) {
                    console.error(component.errorString())
                    return
                }
                component.createObject(introContainer, {source: mainInterface})
            }
        }
    }
}
