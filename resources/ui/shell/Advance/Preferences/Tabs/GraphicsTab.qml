import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/Classic/Preferences/Tabs" as Classic
import "qrc:/Classic/Preferences/Controls"

// The first interface's graphics settings as a plain column, then the UI scale.
Classic.GraphicsTab {
    id: tab
    objectName: "AdvanceGraphicsTab"

    property Item settings: null

    Component.onCompleted: {
        for (var n = 0; n < children.length; ++n) {
            if (children[n].objectName === "graphicsSettings")
                settings = children[n]
        }
        if (!settings)
            return
        settings.anchors.fill = undefined
        settings.width = Qt.binding(function() { return tab.width })
        settings.height = Qt.binding(function() { return settings.contentHeight })
        settings.interactive = false
    }

    PrefButton {
        objectName: "scaleUIButton"
        y: tab.settings ? tab.settings.height + ui.i : 0
        text: "Scale UI"
        onClicked: {
            Audio.playTouch()
            tab.Window.window.scaleUI()
        }
    }
}
