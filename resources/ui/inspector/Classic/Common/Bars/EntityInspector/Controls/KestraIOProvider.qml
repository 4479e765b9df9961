import QtQuick 2.15
import QtQuick.Controls 2.15
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"

// The page of a relay channel of the I/O modules: its channel, and the reader and writer of each
// enginery unit it serves.
KestraIOPvdCtrl {
    id: ctrl
    property alias pages: tabs
    property var engineryUnits: []

    // The unit records from the controller's texts, three a record: role, name, conversion.
    function setUnits(texts) {
        var out = []
        for (var i = 0; i + 2 < texts.length; i += 3)
            out.push({Role: texts[i], Name: texts[i + 1], Conversion: texts[i + 2]})
        engineryUnits = out
    }

    TabView {
        id: tabs
        anchors.fill: parent
        InfoTabPage {
            mdl: ctrl.info
        }
        TabPage {
            id: listTab
            objectName: "engineryUnitsTab"
            caption: Langpack.barEntityPropertiesTabEUnitsTitle

            // The list and its boxes are made when the tab is shown, so that opening the page does
            // not wait on a long list nobody looks at.
            Loader {
                anchors.fill: parent
                active: listTab.SwipeView.isCurrentItem
                sourceComponent: ListView {
                    objectName: "engineryUnits"
                    clip: true
                    spacing: ui.i
                    model: ctrl.engineryUnits
                    delegate: RecordBox {
                        objectName: "unit_" + index
                        title: modelData.Role
                        lines: [["Name: ", modelData.Name], ["Conversion: ", modelData.Conversion]]
                    }
                }
            }
        }
    }
}
