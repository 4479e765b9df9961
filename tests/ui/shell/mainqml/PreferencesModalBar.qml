import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// Stands in for the preferences bar: records how it was opened and what it was asked.
CenterModalBar {
    id: bar
    objectName: "PreferencesModalBar"

    property string log: ""
    property Item curTabItem: Item {
        function loadAuthOnStart() { bar.log += ";loadAuthOnStart" }
    }

    function selectPage(page) { log += ";select:" + page }

    onOpened: log += "opened"
}
