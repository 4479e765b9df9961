import QtQuick 2.15
import "../Tabs"
import "../Tabs/Pages"

// The page of a node that is no entity: an empty information tab.
Item {
    property bool discovery: false
    property bool discoveryIsValid: false
    property bool askDiscovery: false
    property bool changed: false
    property alias pages: tabs

    function load() {
    }

    TabView {
        id: tabs
        anchors.fill: parent
        InfoTabPage {}
    }
}
