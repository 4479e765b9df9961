import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// Served for the lighting graph bar: it keeps what the side bar handed it.
SelfDestructiveModalBar {
    objectName: "graphStandIn"
    property QtObject lightingObject: null
}
