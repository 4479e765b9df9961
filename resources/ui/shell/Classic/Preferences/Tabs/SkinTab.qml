import QtQuick 2.15
import Orvel 1.0
import ".."
import "../Controls"

// The skins an edition offers: each edition its own, an unknown one all of the shared ones.
PreferencesTab {
    id: tab

    function skinsFor(oem) {
        var belvo = [
            {"caption": "Belvo", "value": "Belvo"},
            {"caption": "Graphite", "value": "Graphite"},
            {"caption": "Silver", "value": "Silver"},
            {"caption": "Winter", "value": "Winter"}
        ]
        var marwen = [
            {"caption": Langpack.applicationSkinDefault, "value": "Default"},
            {"caption": Langpack.applicationSkinLight, "value": "Silver"},
            {"caption": Langpack.applicationSkinWhite, "value": "Winter"}
        ]
        switch (oem) {
        case Oem.Belvo:
            return belvo
        case Oem.Marwen:
            return marwen
        case Oem.Fendo:
            return [{"caption": Langpack.applicationSkinFendo, "value": "Fendo"}]
        case Oem.Drin:
            return [{"caption": Langpack.applicationSkinDrin, "value": "Drin"}]
        case Oem.Wex:
            return [{"caption": Langpack.applicationSkinWex, "value": "Wex"}]
        default:
            return marwen.concat(belvo)
        }
    }

    ChoiceList {
        objectName: "skinList"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        entries: tab.skinsFor(ClientSettings.oem)
        current: ClientSettings.skin
        onChosen: ClientSettings.skin = value
    }
}
