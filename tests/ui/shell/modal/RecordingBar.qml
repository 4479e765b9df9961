import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// A concrete bar that counts the requests to close it, with a sharp square in its content.
CenterModalBar {
    property int closeRequests: 0
    function doClose() {
        ++closeRequests
        close()
    }
    caption.text: "Recording bar"

    Rectangle {
        objectName: "marker"
        width: 200
        height: 200
        color: "#00ff00"
    }
}
