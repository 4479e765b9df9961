import QtQuick 2.15
import "qrc:/Classic/Preferences"
import "qrc:/Classic/Preferences/Tabs/EnginerySubTabs" as Classic
import "EnginerySubTabs"

// The commissioning settings: the entity page and the meeting-room accounts; no 1D page here.
PreferencesTab {
    PagedFrame {
        objectName: "engineryFrame"
        anchors.fill: parent

        EntitySubTab {
            property string caption: Langpack.barPreferencesTabEngineryLabelEntity
        }
        Classic.CoworkingSubTab {
            property string caption: Langpack.barPreferencesTabEngineryLabelEws
        }
    }
}
