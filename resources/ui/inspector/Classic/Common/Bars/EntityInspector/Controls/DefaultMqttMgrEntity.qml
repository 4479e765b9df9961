import QtQuick 2.15
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"

// The page of a bus manager that names its topic and poll rate: its information rows.
DefaultMqttMgrCtrl {
    id: ctrl
    property alias pages: tabs

    TabView {
        id: tabs
        anchors.fill: parent
        InfoTabPage {
            mdl: ctrl.info
        }
    }
}
