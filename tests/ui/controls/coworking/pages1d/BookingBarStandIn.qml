import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// Served in place of the 1D booking bar: it keeps what the pages hand it.
SelfDestructiveModalBar {
    objectName: "bookingBarStandIn"

    property var meetingRoom: null
    property var meeting: null
    property date startDate
}
