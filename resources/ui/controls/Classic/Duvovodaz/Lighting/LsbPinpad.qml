import QtQuick 2.15
import "../../Common/Bars/ModalBars/Centered"

// The configuration login of the lighting side bar: the project's four-digit PIN signs the
// configurator in, which hides the pad. A wrong PIN is marked on the strip until the next digit.
// Every showing starts from no digits. The digits stay in `pwd` and go nowhere else.
Column {
    id: pad
    objectName: "lsbPinpad"

    property alias pwd: keys.pwd
    // A colour ("#rrggbb") or a path of the skin ("window.main").
    property string btnsColor: "window.main"
    readonly property color keysColor: colorOf(btnsColor)
    readonly property bool hasConfigurator: typeof zirCfgManager !== "undefined" && zirCfgManager !== null
    property alias keys: keys

    function colorOf(name) {
        if (name === "" || name.charAt(0) === "#")
            return name
        var value = Skin
        var parts = name.split(".")
        for (var n = 0; n < parts.length && value !== undefined && value !== null; ++n)
            value = value[parts[n]]
        return value !== undefined && value !== null ? value : "white"
    }

    // The keyboard types on the pad from the moment it shows.
    function takeFocus() {
        if (visible)
            keys.forceActiveFocus()
    }

    spacing: ui.i
    visible: hasConfigurator && !zirCfgManager.logged

    onVisibleChanged: {
        if (!visible)
            return
        keys.reset()
        takeFocus()
    }
    Component.onCompleted: keys.reset()

    PinpadKeys {
        id: keys
        objectName: "pinpadKeys"
        btnsColor: pad.keysColor
        fillColor: pad.keysColor
        roundKeys: true
        digitSize: ui.fsb * 1.5

        onEntered: {
            if (typeof currentProject !== "undefined" && currentProject && currentProject.checkPin(pin)) {
                if (pad.hasConfigurator)
                    zirCfgManager.logged = true
            } else {
                correct = false
            }
        }
    }
}
