import QtQuick 2.15
import ".."
import "EnginerySubTabs"

// The commissioning settings, opened only with the project's PIN.
PreferencesTab {
    id: tab

    PagedFrame {
        id: frame
        objectName: "engineryFrame"
        anchors.fill: parent

        EntitySubTab {
            property string caption: Langpack.barPreferencesTabEngineryLabelEntity
        }
        CoworkingSubTab {
            property string caption: Langpack.barPreferencesTabEngineryLabelEws
        }
        Prop1DSubTab {
            property string caption: Langpack.barPreferencesTabEngineryLabelSettings1D
        }
    }
}
