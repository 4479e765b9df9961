import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// Served as the version error bar: it shows the two versions it was made with.
SelfDestructiveModalBar {
    objectName: "testVersionBar"
    property string serverVersion
    property string clientVersion
}
