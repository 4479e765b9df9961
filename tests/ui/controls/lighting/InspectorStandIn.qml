import QtQuick 2.15
import Orvel 1.0
import BelvoSensorTest 1.0

// Served as the entity inspector bar: its inspector records what it is asked to select.
ModalBar {
    objectName: "sensorInspectorStandIn"
    property QtObject inspector: InspectorProbe {}
}
