import QtQuick 2.15
import "qrc:/Classic/Common/Interface1D/Components"

// Served in place of the 1D booking bar, a full-screen dialog of the same kind: it keeps what the
// pages hand it.
FullScreenBar {
    objectName: "bookingBarStandIn"

    property var meetingRoom: null
    property var meeting: null
    property date startDate
}
