import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// Served in place of the 1D room search.
SelfDestructiveModalBar {
    objectName: "roomSearchStandIn"
}
