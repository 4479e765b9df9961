import QtQuick 2.15
import Orvel 1.0

// The events of the loaded project. A row is accepted by swiping it to the left: quickly, or
// far enough that it has faded below 0.3.
AlertBar {
    id: bar
    objectName: "EventsBar"
    width: ui.c * 16 + ui.i * 15
    hidden: ClientSettings.eventsHideBar

    function iconOf(entity) {
        var base = "image://orvel/Classic/Images/"
        if (entity) {
            if (entity.type === EngineryType.IntruderSensor)
                return base + "Duvovodaz/Alarm/AlarmIntruder.svg"
            if (entity.type === EngineryType.LeakageSensor)
                return base + "Duvovodaz/Alarm/AlarmLeakage.svg"
            if (entity.type === EngineryType.FireSensor)
                return base + "Duvovodaz/Alarm/AlarmFire.svg"
            if (entity.group === DuvovodazType.Air)
                return base + "Duvovodaz/Air/AlarmAir.svg"
            if (entity.type === EngineryType.DoorPhone)
                return base + "Duvovodaz/Handling/Doorphone.svg"
        }
        return base + "Icons/Device.svg"
    }

    delegate: Item {
        id: entry
        objectName: "row"
        width: ListView.view ? ListView.view.width : 0
        height: ui.c

        Rectangle {
            objectName: "divider"
            visible: entry.ListView.view ? index > 0 : false
            y: -ui.i
            width: entry.width
            height: ui.i
            color: Skin.commonBar.eventsBarDivider
        }

        // The strip rests in the middle third of its flickable; its shift is negative while it
        // is moved to the left.
        Flickable {
            id: strip
            objectName: "strip"
            anchors.fill: parent
            contentWidth: width * 3
            contentHeight: height
            contentX: width
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            maximumFlickVelocity: 0
            readonly property real shift: width - contentX
            readonly property bool accepting: slideAway.running
            property double dragStart: 0
            opacity: width > 0 ? 1 + 2 * shift / width : 1

            onDragStarted: dragStart = Date.now()
            onDragEnded: {
                if (!bar.mayAccept(_object)) {
                    slideBack.start()
                    return
                }
                var quick = Date.now() - dragStart < 300
                if (shift < 0 && (quick || opacity < 0.3))
                    slideAway.start()
                else
                    slideBack.start()
            }

            NumberAnimation {
                id: slideAway
                target: strip
                property: "contentX"
                to: strip.width * 2
                duration: 400
                onStopped: {
                    var node = _object
                    var funit = _funit
                    if (node)
                        node.acceptMessage(funit)
                    bar.rows.remove(node, funit)
                }
            }

            NumberAnimation {
                id: slideBack
                target: strip
                property: "contentX"
                to: strip.width
                duration: 150
            }

            AlertRow {
                id: cells
                x: strip.width
                entity: _object ? _object.entity : null
                text: _text
                date: _date
                eventDate: _eventDate
                icon: bar.iconOf(entity)
                textColor: _isAlarmed ? "#FF564C" : "#9A9A9A"

                MouseArea {
                    anchors.fill: parent
                    onClicked: bar.navigate(_object, _funit)
                }
            }
        }
    }
}
