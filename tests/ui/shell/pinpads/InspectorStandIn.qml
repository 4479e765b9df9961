import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// Served as the entity inspector bar, which comes with the inspector itself.
SelfDestructiveModalBar {
    objectName: "inspectorStandIn"
}
