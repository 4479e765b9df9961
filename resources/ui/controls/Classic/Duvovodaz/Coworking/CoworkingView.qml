import QtQuick 2.15
import QtQuick.Shapes 1.15
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// The twelve-hour booking dial: the ring with a band per booking of the coming twelve hours, the
// last two hours before the hand faded out, and the status disk in the middle. Nothing here
// books; the bar around it reads the selection and the status.
Item {
    id: view

    property var currentDate: CwUtils.now()
    property var cwEvents: []
    property QtObject addSegmentor: null
    property bool addSegmentMode: false
    property int busyStatus: -1
    property real diskRadius: ui.c * 5 + ui.i * 4
    property real arcRadius: ui.c * 6 + ui.i * 5
    property real arcStroke: 2
    property real arcThickness: ui.c / 2
    property string selectedUID: ""
    property alias newEventSegment: editSector
    readonly property color currentColor: Skin.coworking[CwUtils.diskColorKey(busyStatus, addSegmentMode)]
    property alias busyTimer: statusTimer
    property alias ring: ringLayer

    // The side of the square the ring and its bands are drawn in.
    readonly property real ringSide: 2 * (arcRadius + arcThickness / 2 + arcStroke) + 2

    function sectorByDate(date) {
        for (var n = 0; n < cwEvents.length; ++n) {
            var e = cwEvents[n]
            if (e && !e.isCancelled && e.start <= date && date < e.end)
                return n
        }
        return -1
    }
    function timeIsBusy(date) {
        return sectorByDate(date) >= 0
    }
    function selectSectorByTime(date) {
        var n = sectorByDate(date)
        selectedUID = n >= 0 ? cwEvents[n].uid : ""
    }
    function sectorBySelectedUID() {
        if (selectedUID === "")
            return -1
        for (var n = 0; n < cwEvents.length; ++n)
            if (cwEvents[n] && cwEvents[n].uid === selectedUID)
                return n
        return -1
    }
    function resetSelectedUIDByTime() {
        if (selectedUID !== "" && sectorBySelectedUID() < 0)
            selectedUID = ""
    }
    // The date a point of the view stands for; acc floors the minutes (the segment editor's 5).
    function positionToDate(pt, acc) {
        return CwUtils.positionToDate(pt.x - width / 2, pt.y - height / 2, acc)
    }
    function selectedEvent() {
        var n = sectorBySelectedUID()
        return n >= 0 ? cwEvents[n] : null
    }
    function updateBusyStatus() {
        busyStatus = CwUtils.busyStatusOf(selectedEvent())
    }

    onCwEventsChanged: resetSelectedUIDByTime()
    onCurrentDateChanged: resetSelectedUIDByTime()

    Timer {
        id: statusTimer
        interval: 500
        repeat: true
        running: true
        onTriggered: view.updateBusyStatus()
    }

    Item {
        id: ringLayer
        objectName: "ring"
        anchors.centerIn: parent
        width: view.ringSide
        height: width
        layer.enabled: true
        layer.smooth: true
        // Fades the two hours behind the hand: the end of the window meets its start there.
        layer.effect: ShaderEffect {
            readonly property real handAngle: CwUtils.sectorAngles(CwUtils.dtToMin(view.currentDate), 0)[0] * Math.PI / 180
            property real hx: Math.cos(handAngle)
            property real hy: Math.sin(handAngle)
            fragmentShader: "
                varying highp vec2 qt_TexCoord0;
                uniform sampler2D source;
                uniform lowp float qt_Opacity;
                uniform highp float hx;
                uniform highp float hy;
                void main() {
                    highp vec2 d = qt_TexCoord0 - vec2(0.5);
                    highp float l = length(d);
                    highp vec2 p = l > 0.0 ? d / l : vec2(0.0);
                    highp float cF = hx * p.x + hy * p.y;
                    highp float sF = p.y * hx - p.x * hy;
                    lowp vec4 c = texture2D(source, qt_TexCoord0);
                    highp float f = (sF > 0.0 || cF < 0.5) ? 1.0 : (1.0 - cF) / 0.5;
                    gl_FragColor = c * f * qt_Opacity;
                }"
        }

        TimeArc {
            anchors.fill: parent
            startAngle: 0
            sweep: 360
            radius: view.arcRadius
            thickness: view.arcThickness
            stroke: 0
            fillColor: Skin.coworking.barStatusFree
            strokeColor: "transparent"
        }

        Repeater {
            id: sectors
            objectName: "sectors"
            // A count, not the list: a calendar refresh hands over a new list, mostly as long as
            // the last, and the bands then take their new bookings instead of being made again.
            model: view.cwEvents ? view.cwEvents.length : 0
            Sector {
                readonly property var modelData: view.cwEvents[index]
                readonly property bool selected: modelData && modelData.uid === view.selectedUID
                anchors.fill: parent
                start: modelData ? modelData.start : null
                end: modelData ? modelData.end : null
                radius: view.arcRadius
                thickness: view.arcThickness + 2 * view.arcStroke
                stroke: view.arcStroke
                z: selected ? 2 : 1
                strokeColor: selected ? "#FFFFFF" : "#202020"
                fillColor: modelData ? Skin.coworking[CwUtils.sectorColorKey(modelData.resourceLFBStatus)]
                                     : Skin.coworking.barStatusUnknown
                visible: !!modelData && !modelData.isCancelled
                         && !(view.addSegmentMode && view.addSegmentor && view.addSegmentor.uid !== ""
                              && view.addSegmentor.uid === modelData.uid)
            }
        }

        Sector {
            id: editSector
            objectName: "editSector"
            anchors.fill: parent
            z: 3
            visible: view.addSegmentMode
            radius: view.arcRadius
            thickness: view.arcThickness + 2 * view.arcStroke
            stroke: view.arcStroke
            fillColor: Skin.coworking.barStatusNoData
            strokeColor: "#202020"
        }
    }

    Rectangle {
        id: disk
        objectName: "disk"
        anchors.centerIn: parent
        width: view.diskRadius * 2
        height: width
        radius: view.diskRadius
        color: view.currentColor
    }
}
