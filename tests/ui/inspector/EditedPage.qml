import QtQuick 2.15
import "qrc:/Classic/Common/Bars/EntityInspector/Tabs"
import "qrc:/Classic/Common/Bars/EntityInspector/Tabs/Pages"

// A page as the bar sees one: its changed state, its actions and what the bar calls on it.
Item {
    property bool changed: false
    property int saves: 0
    property int cancels: 0
    property var done: []
    property alias pages: tabs
    property var actions: [{"cmd": "Get", "url": "image://orvel/Classic/Images/InspectorBar/LoadFromServer.svg?application.system1=white", "enabled": true, "active": false},
                           {"cmd": "Show", "url": "image://orvel/Classic/Images/InspectorBar/ShowDevice.svg?application.system1=white", "enabled": false, "active": false}]

    function save() { ++saves }
    function cancel() { ++cancels }
    function doAction(cmd) { done = done.concat([cmd]) }

    TabView {
        id: tabs
        anchors.fill: parent
        InfoTabPage {}
    }
}
