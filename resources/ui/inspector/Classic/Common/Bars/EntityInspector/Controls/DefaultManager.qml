import QtQuick 2.15
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"

// The page of a manager without a page of its own: its information rows.
DefaultMgrCtrl {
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
