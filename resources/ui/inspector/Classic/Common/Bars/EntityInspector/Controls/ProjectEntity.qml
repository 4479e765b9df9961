import QtQuick 2.15
import QtQuick.Controls 2.4
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"

// The project's page: its header, read-only.
ProjectCtrl {
    id: ctrl
    property bool discovery: false
    property bool discoveryIsValid: false
    property bool askDiscovery: false
    property alias pages: tabs

    TabView {
        id: tabs
        anchors.fill: parent
        InfoTabPage {
            mdl: ctrl.info
        }
    }
}
