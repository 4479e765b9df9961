import QtQuick 2.15
import "qrc:/Classic/Widgets"

// A widget document that notes what it is given, in order, from its creation on.
Widget {
    width: 40
    height: 30

    property var given: []
    property int group: 0

    Component.onCompleted: given.push(parent && parent.objectName === "widgetsArea" ? "parent" : "no parent")
    onXOffsetChanged: given.push("xOffset")
    onYOffsetChanged: given.push("yOffset")
    onCornerChanged: given.push("corner")
    onGroupChanged: given.push("group")
}
