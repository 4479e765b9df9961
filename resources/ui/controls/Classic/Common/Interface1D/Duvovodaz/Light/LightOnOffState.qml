import QtQuick 2.15
import Orvel 1.0
import "../../Components"

// The switch of the location's lighting areas: on, off, or the knob in the middle while their
// states differ or are not known. A click on the right half switches them all on, on the left
// half all off; each area checks the user's rights itself.
OnOff {
    id: sw
    objectName: "lightOnOffState"

    property var light: null
    property alias background: sw.bgColor
    readonly property int areasState: light ? light.isLightAreasOn : OnOffState.Unknown

    isOn: areasState === OnOffState.On
    mid: areasState !== OnOffState.On && areasState !== OnOffState.Off
    onClicked: {
        if (light)
            light.turnLightAreasOn(mouse.x >= width / 2)
    }
}
