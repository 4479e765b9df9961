import QtQuick 2.15

// A round button whose icon takes the colour of its subject, grey while it cannot be used.
RoundButton {
    id: button

    property color subjColor
    property string icon: ""

    // The image provider colours icons from the skin when it draws them, and the image cache
    // keys on the whole address: a new skin needs the address given again.
    function refreshIcon() {
        img.source = icon === "" ? "" : icon + "?iconSystem1=" + (enabled ? subjColor : Skin.application.gray)
    }

    onIconChanged: refreshIcon()
    onSubjColorChanged: refreshIcon()
    onEnabledChanged: refreshIcon()
    Component.onCompleted: refreshIcon()

    Connections {
        target: engine
        ignoreUnknownSignals: true
        function onSkinChanged() {
            button.refreshIcon()
        }
    }
}
