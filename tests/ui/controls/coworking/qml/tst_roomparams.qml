import QtQuick 2.15
import QtTest 1.15

// The meeting rooms' nine equipment marks load from the coworking resources, one per flag of
// the room's equipment in the table's order.
TestCase {
    name: "RoomParams"
    when: windowShown

    Repeater {
        id: marks
        model: ["Audio", "InteractivDisplay", "MarkerDesk", "ProjectorDesk", "Projector", "Screen", "SmartLight",
                "TV", "WebCam"]
        Image {
            source: "qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/Images/RoomParams/" + modelData + ".svg"
            sourceSize: Qt.size(30, 30)
        }
    }

    // The 1D panel's icon and the member list's stand-in photo beside them.
    Repeater {
        id: oneDMarks
        model: ["Duvovodaz", "MeetingMember"]
        Image {
            source: "qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/Images/" + modelData + ".svg"
            sourceSize: Qt.size(30, 30)
        }
    }

    function test_oneDMarksLoad() {
        compare(oneDMarks.count, 2)
        for (var n = 0; n < oneDMarks.count; ++n) {
            var image = oneDMarks.itemAt(n)
            tryCompare(image, "status", Image.Ready, 5000, image.source)
            compare(image.implicitWidth, 30, image.source)
        }
    }

    function test_everyMarkLoads() {
        compare(marks.count, 9)
        for (var n = 0; n < marks.count; ++n) {
            var image = marks.itemAt(n)
            tryCompare(image, "status", Image.Ready, 5000, image.source)
            compare(image.implicitWidth, 30, image.source)
        }
    }
}
