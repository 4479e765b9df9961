import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars/ModalBars/Centered"
import "Components"

// The event log over the scene. Demo mode would change the building while the user reads its
// history, so it is held off for as long as the bar is open.
SelfDestructiveModalBar {
    id: bar
    objectName: "historyTopBar"

    readonly property alias frame: mainFrame

    signal doWindow()

    caption.text: Langpack.barHistoryCaption
    caption.textFormat: Text.PlainText
    caption.font.bold: true
    caption.color: "white"
    background.visible: true
    background.color: "#202020"

    // Set between the opening and the closing, so a bar torn down while open still gives demo
    // mode back.
    property bool demoHeld: false

    function releaseDemo() {
        if (!demoHeld)
            return
        demoHeld = false
        sessionSettings.setEnableDemoMode(true)
    }

    onOpened: {
        demoHeld = true
        sessionSettings.setEnableDemoMode(false)
    }
    onClosed: releaseDemo()
    Component.onDestruction: releaseDemo()

    Rectangle {
        id: toWindow
        objectName: "toWindowButton"
        parent: bar
        x: bar.caption.x + bar.caption.contentWidth + ui.i * 2
        y: bar.caption.y + (bar.caption.height - height) / 2
        opacity: bar.caption.opacity
        width: ui.c
        height: ui.c
        radius: ui.i
        color: toWindowArea.pressed ? "#42454c" : "transparent"

        Image {
            anchors.fill: parent
            anchors.margins: ui.i
            sourceSize: Qt.size(width, height)
            source: "image://orvel/Classic/Images/HistoryBar/ToWindow.svg?application.system1=#FFFFFF"
        }
        MouseArea {
            id: toWindowArea
            anchors.fill: parent
            onClicked: bar.doWindow()
        }
    }

    MainFrame {
        id: mainFrame
        anchors.fill: parent
    }
}
