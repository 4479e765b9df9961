import QtQuick 2.15
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"

// The page of a device without a page of its own: its information rows and its providers.
DefaultEqCtrl {
    id: ctrl
    property bool discovery: false
    property bool discoveryIsValid: false
    property bool askDiscovery: false
    // Nothing here is edited: OK and Cancel stay off.
    property bool changed: false
    property alias pages: tabs

    TabView {
        id: tabs
        anchors.fill: parent
        InfoTabPage {
            mdl: ctrl.info
        }
        ProvidersTabPage {
            providers: ctrl.providers
        }
    }
}
