import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars"
import "qrc:/Classic/Common/Bars/Navigation" as Navigation
import "qrc:/Classic/Common/Bars/Notifications" as Notifications
import "qrc:/Classic" as Classic
// Absolute, so that the document also works when served in place of another.
import "qrc:/Advance"
import "qrc:/Advance/Modes"

// The second main window: the interface drawn on a virtual 1920 x 1080 screen scaled to the
// window, one of three modes under a plain bars area.
OrvelWindow {
    id: advanceWindow
    objectName: "Interface"
    width: 1280
    height: 800

    property int mode: 0
    readonly property var modes: ["qrc:/Advance/Modes/Mode3D.qml", "qrc:/Advance/Modes/Mode1D.qml",
                                  "qrc:/Advance/Modes/ModeOver9000D.qml"]

    function scaleUI() {
        var component = Qt.createComponent("qrc:/Advance/Common/ScaleFactorSlider.qml")
        if (component.status === Component.Ready)
            return component.createObject(advanceWindow.contentItem)
        console.error(component.errorString())
        return null
    }

    onBackPressed: mainInterface.backPressed()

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
        objectName: "mainInterface"

        readonly property real virtualScale: ClientSettings.scaleFactor * advanceWindow.height / 1080

        implicitWidth: 1920
        implicitHeight: 1080
        transformOrigin: Item.TopLeft
        scale: virtualScale
        width: advanceWindow.width / virtualScale
        height: 1080 / ClientSettings.scaleFactor

        function backPressed() {
            if (barsArea.closeActiveBar())
                return
            if (ClientSettings.start3D)
                mainInterface.navigationBack()
        }

        Loader {
            id: modeLoader
            objectName: "modeLoader"
            anchors.fill: parent
            source: advanceWindow.modes[advanceWindow.mode] || ""
        }

        Item {
            id: staticLayer
            objectName: "staticLayer"
            anchors.fill: parent
            enabled: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 300 } }

            Navigation.Bar {
                id: navigationBar
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.topMargin: ui.c / 4
                anchors.leftMargin: ui.c / 3
                anchors.rightMargin: ui.c / 3
                height: ui.c * 1.5 + ui.i
            }

            OrvelStatusBar {
                id: statusBar
                historyBar: "Classic/Common/History/HistoryTopBar"
                alarmsMapBar: "Classic/Common/AlarmsMap/AlarmsMapTopBar"
                historyWindow: "qrc:/Classic/Common/History/Window.qml"
                // The demo control is a type of the controls; a window composed without them (a shell test)
                // has no demo button rather than no window.
                Component.onCompleted: {
                    try {
                        demoControl = Qt.createQmlObject("import Orvel 1.0; DemoModeControl {}", statusBar, "demoModeControl")
                    } catch (missing) {
                        demoControl = null
                    }
                }
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: userSelector.left
                anchors.leftMargin: ui.c / 3
                anchors.rightMargin: ui.c / 3
                height: ui.c * 2 + ui.i
            }

            Classic.UserSelector {
                id: userSelector
                anchors.verticalCenter: logo.verticalCenter
                anchors.right: logo.left
                anchors.rightMargin: ui.c / 3
                height: statusBar.height - 4 * ui.i
            }

            Classic.VeskLogoView {
                id: logo
                objectName: "logo"
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.rightMargin: ui.c / 3
                height: statusBar.height
            }
        }

        Selector {
            id: selector
            x: 100
            y: 100
            current: advanceWindow.mode
            onSelected: advanceWindow.mode = index
        }

        ModalBarsArea {
            id: barsArea
        }

        Notifications.Bar {
            id: notificationArea
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: barsArea.bottom
            anchors.bottomMargin: ui.c * 2 + ui.i
            dadod3D: modeLoader.item && modeLoader.item.objectName === "Dadod" ? modeLoader.item : null
        }

        MessageBar {
            id: messageBar
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: barsArea.bottom
            anchors.bottomMargin: barsArea.height / 4
        }
    }
}
