import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Navigation" }
    HBText { font.pixelSize: page.h3Ts; text: "The scene always shows one location of the project: the whole site, a building, a floor or a room. You can look at it from any side, come closer, and step into the locations it contains." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Turning the view" }
    HBText { font.pixelSize: page.h3Ts; text: "Put one finger on the scene and drag: the building turns around its centre. Drag sideways to walk around it, drag up or down to look from higher or lower." }
    HBImage { source: "images/3Dmove1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Coming closer" }
    HBText { font.pixelSize: page.h3Ts; text: "Spread two fingers apart to zoom in; pinch them together to step back." }
    HBImage { source: "images/3Dmove2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Moving sideways" }
    HBText { font.pixelSize: page.h3Ts; text: "Drag with two fingers to shift the view without turning it, for example to bring a corner of a large floor into the middle of the screen." }
    HBImage { source: "images/3Dmove3.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Entering a location" }
    HBText { font.pixelSize: page.h3Ts; text: "Tap a room, a floor or a building on the scene to make it the current location. The camera flies there, the side bars and the status icons change to what that location holds, and its name is added to the path in the navigation bar." }
    HBImage { source: "images/3Dmove4.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "The path of locations" }
    HBText { font.pixelSize: page.h3Ts; text: "The middle of the navigation bar shows where you are, from your top location down to the current one. Tap any name in the path to go back there. Where a location has neighbours, an arrow beside its name opens a tree of them: tap one to go straight to it, or unfold it to reach the rooms inside." }
    HBImage { source: "images/3Dmove5.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Home and back" }
    HBText { font.pixelSize: page.h3Ts; text: "The <b>home</b> button on the left brings you to the home location of the project; hold it to make the current location the new home (you are asked to confirm). The <b>back</b> button goes up to the location that holds the current one. When you arrived from another project, a third button returns to it." }
    HBImage { source: "images/3Dmove6.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Saved views and the 1D interface" }
    HBText { font.pixelSize: page.h3Ts; text: "When a location has more than one saved camera view, the <b>rotate</b> button on the right of the navigation bar shows the next one. Where it is enabled, the last button switches to the 1D interface, a flat list of the same devices without the scene." }
    HBImage { source: "images/3Dmove7.png"; tH: page.fY }
}
