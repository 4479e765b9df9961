import QtQuick 2.15
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"

// The Modbus bus manager's page: its information rows.
ModbusMgrCtrl {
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
