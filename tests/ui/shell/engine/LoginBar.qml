import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// Served as the configuration login bar; the test logs in or not, then closes it.
SelfDestructiveModalBar {
    objectName: "testLoginBar"
}
