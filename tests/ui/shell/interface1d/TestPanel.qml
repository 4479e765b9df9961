import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Interface1D/Components"

// A subsystem panel as a family would write one: its type and exclusive page are set by the
// test, and its controls work on the light the test hands it.
DuvovodazView {
    id: panel

    property alias kind: description.type
    property alias monopoly: description.monopolyUrl
    property var light: null

    subjData: DuvovodazDescription {
        id: description
        icon: "qrc:/Classic/Images/Duvovodaz/Lighting/DuvovodazIcon.svg"
        color: "#FFD700"
    }

    OnOffCh {
        objectName: "lightSwitch"
        channel: panel.light ? panel.light.on : null
        // The light switches alone.
        extraArgs: [true]
    }

    // On the light's on/off channel: the one the demo's stand-in twin makes valid.
    Slider {
        objectName: "lightLevel"
        x: ui.c * 4
        width: ui.c * 8
        max: 255
        target: panel.light ? panel.light.on : null
        caption: "Level"
    }
}
