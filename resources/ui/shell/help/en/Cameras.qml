import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Cameras" }
    HBText { font.pixelSize: page.h3Ts; text: "Cameras of the current location are buttons on the scene, placed where they hang." }
    HBImage { source: "images/Cams1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Live picture" }
    HBText { font.pixelSize: page.h3Ts; text: "Tap a camera to open its live picture in a bar of its own." }
    HBImage { source: "images/Cams2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "The camera ribbon" }
    HBText { font.pixelSize: page.h3Ts; text: "Open the handling bar on the left as a page: a ribbon lists every camera of the location, so you can switch between them without looking for them on the scene." }
    HBImage { source: "images/Cams3.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Closing" }
    HBText { font.pixelSize: page.h3Ts; text: "The back arrow at the top right of the picture closes it and returns to the scene." }
    HBImage { source: "images/Cams4.png"; tH: page.fY }
}
