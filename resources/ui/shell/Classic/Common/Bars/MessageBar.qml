import QtQuick 2.15

// One line that pops up, holds and blows away: the interface's short notices. Help switched off
// silences it.
Text {
    id: bar
    objectName: "demoText"

    function showMessage(msgStr, c) {
        if (!ClientSettings.useHelp)
            return
        text = msgStr
        color = c
        phases.restart()
    }

    font.pointSize: ui.fsm
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    transformOrigin: Item.Center
    opacity: 0
    scale: 0.25
    visible: opacity > 0

    SequentialAnimation {
        id: phases
        ParallelAnimation {
            NumberAnimation { target: bar; property: "scale"; from: 0.25; to: 0.75; duration: 200 }
            NumberAnimation { target: bar; property: "opacity"; from: 0; to: 1; duration: 200 }
        }
        NumberAnimation { target: bar; property: "scale"; from: 0.75; to: 1.0; duration: 1500 }
        ParallelAnimation {
            NumberAnimation { target: bar; property: "scale"; from: 1.0; to: 2.0; duration: 200 }
            NumberAnimation { target: bar; property: "opacity"; from: 1; to: 0; duration: 200 }
        }
    }

    Component.onCompleted: mainInterface.showMessage.connect(showMessage)

    // The session exists before the window, but a host without one publishes it late or never.
    Connections {
        target: typeof logic !== "undefined" && logic ? logic.zirCfg : null
        function onLoggedChanged() {
            bar.showMessage(logic.zirCfg.logged ? Langpack.applicationModeConfigOn : Langpack.applicationModeConfigOff,
                            "white")
        }
    }
}
