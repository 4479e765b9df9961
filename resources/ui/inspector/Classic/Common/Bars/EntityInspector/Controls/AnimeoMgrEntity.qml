import QtQuick 2.15
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"

// The shading gateway's page: its information rows.
AnimeoMgrCtrl {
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
