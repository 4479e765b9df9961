import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// Stands in for a bar the status bar opens by its address.
CenterModalBar {
    objectName: "webTestBar"
    property string url: ""
    property string label: ""
}
