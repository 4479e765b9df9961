import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// Served in place of the configuration login bar: the inspector button's bar shows up here.
SelfDestructiveModalBar {
    objectName: "loginStandIn"
}
