import QtQuick 2.15
import "../../Controls" as TC

// A square navigation button on the bar's own background; `icon` names a file of the navigation
// images, drawn in the settings colour.
TC.Button {
    id: button

    property string icon: ""

    width: height
    height: ui.c * 1.5 + ui.i
    bgNormal: Skin.navButtonBackground
    backGround.opacity: 1
    radius: height / 2
    img.anchors.margins: ui.i
    img.source: icon === "" ? "" : "image://orvel/Classic/Images/Navigation/" + icon + "?application.system1=" + Skin.settingsMain
}
