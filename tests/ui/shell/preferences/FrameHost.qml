import QtQuick 2.15
import "qrc:/Classic/Preferences"

// Two paged frames side by side: one with declared pages (the third left out until a test shows
// it), one given its pages as a list. Each page records the actions it is asked to do.
Item {
    id: host

    property alias declared: declaredFrame
    property alias listed: listedFrame
    property string done: ""

    width: 1800
    height: 900

    PagedFrame {
        id: declaredFrame
        objectName: "declaredFrame"
        x: 0
        width: 880
        height: parent.height

        Item {
            objectName: "pageA"
            property string caption: "Alpha"
            property var actions: [{"name": "Load", "act": "load", "enabled": true},
                                   {"name": "Add", "act": "add", "enabled": true},
                                   {"name": "Delete", "act": "del", "enabled": false}]
            function doAction(act) { host.done += "A:" + act + ";" }
        }
        Item {
            objectName: "pageB"
            property string caption: "Beta"
            property var actions: [{"name": "Only", "act": "only", "enabled": true}]
            function doAction(act) { host.done += "B:" + act + ";" }
        }
        Item {
            objectName: "pageC"
            property string caption: "Gamma"
            property bool shown: false
        }
        Item {
            objectName: "pageD"
            property string caption: "Delta"
        }
    }

    PagedFrame {
        id: listedFrame
        objectName: "listedFrame"
        x: 920
        width: 880
        height: parent.height
        pages: [{"caption": "One", "item": one}, {"caption": "Two", "item": two}]

        Item { id: one; objectName: "pageOne" }
        Item { id: two; objectName: "pageTwo" }
    }
}
