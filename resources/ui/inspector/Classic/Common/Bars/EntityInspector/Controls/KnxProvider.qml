import QtQuick 2.15
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"

// The page of a KNX channel: its group addresses among the information rows.
KnxPvdCtrl {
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
