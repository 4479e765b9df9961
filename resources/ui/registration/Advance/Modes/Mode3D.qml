import QtQuick 2.15
import Orvel 1.0

// The building scene filling the mode area, with its input and labels areas.
Dadod {
    id: dadod
    objectName: "Dadod"
    project: currentProject
    ctrlsOpacity: navoConnected ? 1 : 0
    innerBounds: Qt.vector4d(0, 0, width, 0)

    Behavior on ctrlsOpacity { NumberAnimation { duration: 250 } }
    Behavior on vigettingColor { ColorAnimation { duration: 500 } }
    Behavior on backgroundColor { ColorAnimation { duration: 500 } }

    onPlayTouch: Audio.playTouch()

    DadodInputAreaV2 {
        objectName: "inputArea"
        anchors.fill: parent
        visible: ClientSettings.start3D
        enabled: !dadod.animated
    }

    LabelsArea {
        objectName: "labelsArea"
        anchors.fill: parent
        visible: ClientSettings.showLabels && (navoConnected || isDemoSrc)
    }
}
