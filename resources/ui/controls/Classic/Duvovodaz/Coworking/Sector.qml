import QtQuick 2.15
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// One booking's band on the dial, placed by its bounds cut to the coming twelve hours.
Item {
    id: sector

    property var start: null
    property var end: null
    property alias radius: band.radius
    property alias thickness: band.thickness
    property alias stroke: band.stroke
    property alias fillColor: band.fillColor
    property alias strokeColor: band.strokeColor
    // [start angle, sweep] of the cut bounds; empty without both bounds.
    readonly property var angles: start && end ? CwUtils.sectorAngles.apply(null, CwUtils.cropEvent({ start: start, end: end })) : []
    readonly property real middleAngle: angles.length ? angles[0] + angles[1] / 2 : 0

    width: ui.c * 13 + ui.i * 12
    height: width

    TimeArc {
        id: band
        anchors.fill: parent
        visible: sector.angles.length > 0
        startAngle: sector.angles.length ? sector.angles[0] : 0
        sweep: sector.angles.length ? sector.angles[1] : 0
    }
}
