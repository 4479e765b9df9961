import QtQuick 2.15

// The configuration login: the project's four-digit PIN turns the configuration login on and
// closes the bar; a wrong one is marked on the strip and the bar stays.
SelfDestructiveModalBar {
    id: bar

    property alias pwd: pad.pwd
    property color btnsColor: Skin.settingsMain

    // Every opening starts from no digits, with the keyboard on the pad; opening then hands the
    // focus to the bar itself, which passes it on.
    onVisibleChanged: {
        if (!visible)
            return
        pad.reset()
        pad.forceActiveFocus()
    }
    onActiveFocusChanged: {
        if (activeFocus)
            pad.forceActiveFocus()
    }

    PinpadKeys {
        id: pad
        anchors.centerIn: parent
        btnsColor: bar.btnsColor
        fillColor: bar.btnsColor
        roundKeys: true
        digitSize: ui.fsb * 1.5

        onEntered: {
            if (currentProject && currentProject.checkPin(pin)) {
                logic.zirCfg.logged = true
                bar.close()
            } else {
                correct = false
            }
        }
    }
}
