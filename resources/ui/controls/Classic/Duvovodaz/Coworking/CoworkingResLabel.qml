import QtQuick 2.15
import "qrc:/Classic/Common/Labels"
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// A bookable resource's label on the scene: its dial at a glance, the ring and the disk only.
// Nothing is selected here, so the disk stays free-coloured.
Label {
    id: label

    property QtObject cwObject: null
    property bool contentVisible: true
    property var currentDate: CwUtils.now()
    property alias view: dial

    function refreshDate() {
        currentDate = cwObject ? cwObject.currentLocalDateTime() : CwUtils.now()
    }

    onCwObjectChanged: refreshDate()

    Connections {
        target: label.cwObject
        ignoreUnknownSignals: true
        function onTickChanged() { label.refreshDate() }
    }

    contentItem: Item {
        width: ui.c + ui.i
        height: width
        CoworkingView {
            id: dial
            objectName: "dial"
            anchors.fill: parent
            visible: label.contentVisible
            currentDate: label.currentDate
            cwEvents: label.cwObject ? label.cwObject.events : []
            arcRadius: ui.c / 2
            arcThickness: ui.i / 2
            arcStroke: 1
            diskRadius: ui.c / 2 - ui.i
        }
    }
}
