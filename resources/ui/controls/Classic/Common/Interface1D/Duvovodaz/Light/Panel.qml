import QtQuick 2.15
import Orvel 1.0
import "../../Components"

// The lighting panel of the 1D page: the location's lighting level and, where the location has
// lighting areas, their automatic switch. A click opens the full panel (DuvovodazView).
DuvovodazView {
    id: panel
    objectName: "lightPanel1D"

    readonly property var light: subgShell

    subjData: DuvovodazDescription {
        type: DuvovodazType.Lighting
        icon: "qrc:/Classic/Common/Interface1D/Duvovodaz/Light/Images/Duvovodaz.svg"
        color: "#FEDF1A"
        monopolyUrl: "qrc:/Classic/Common/Interface1D/Duvovodaz/Light/PanelMonopoly.qml"
    }
    // The caption two cells down, under the header.
    content.anchors.topMargin: ui.c * 2

    Text {
        id: caption
        objectName: "brightnessCaption"
        font.pixelSize: ui.c / 2
        color: "white"
        text: Langpack.subjLightBrightness
    }

    Row {
        objectName: "autoRow"
        anchors.right: parent.right
        anchors.bottom: caption.bottom
        spacing: ui.c / 4
        visible: panel.light !== null && panel.light.hasLightingAreas

        Text {
            objectName: "autoLabel"
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: ui.c * 0.8
            color: areas.isOn ? "white" : "#868DA2"
            text: Langpack.subjLightAuto
        }

        LightOnOffState {
            id: areas
            light: panel.light
            background: "#FEDF1A"
        }
    }

    LightLevelSlider {
        id: level
        anchors.top: caption.bottom
        anchors.topMargin: ui.i
        anchors.left: parent.left
        anchors.right: parent.right
        light: panel.light
    }
}
