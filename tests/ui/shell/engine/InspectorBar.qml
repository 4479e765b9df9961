import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"
import BelvoVeskTest 1.0

// Served as the entity inspector bar: its inspector records what it is asked to select.
SelfDestructiveModalBar {
    objectName: "testInspectorBar"
    property QtObject inspector: RecordingInspector {}
}
