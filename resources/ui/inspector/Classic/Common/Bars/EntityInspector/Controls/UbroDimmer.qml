import QtQuick 2.15
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"

// The page of a street-light dimmer: its address and what it reports, among the information rows.
UbroDimmerCtrl {
    id: ctrl
    property alias pages: tabs

    readonly property var actions: [
        {
            "cmd": "Get",
            "url": "image://orvel/Classic/Images/InspectorBar/LoadFromServer.svg?application.system1=" + Skin.settingsMain,
            "enabled": ctrl.enabled,
            "active": false
        }
    ]

    function doAction(cmd) {
        if (cmd === "Get")
            ctrl.load()
    }

    TabView {
        id: tabs
        anchors.fill: parent
        InfoTabPage {
            mdl: ctrl.info
        }
        TabPage {
            objectName: "profilesTab"
            caption: Langpack.barEntityPropertiesTabProfilesTitle
            Column {
            }
        }
    }
}
