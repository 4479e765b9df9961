import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Shutters" }
    HBText { font.pixelSize: page.h3Ts; text: "Shutters, blinds and curtains are buttons on the scene; the shading bar on the left lists them." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Open and close" }
    HBText { font.pixelSize: page.h3Ts; text: "Tap a shutter to open or close it completely." }
    HBImage { source: "images/Shutters1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Position" }
    HBText { font.pixelSize: page.h3Ts; text: "Hold a shutter and slide to set how far it is open; the lever shows the position in per cent." }
    HBImage { source: "images/Shutters2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Slats" }
    HBText { font.pixelSize: page.h3Ts; text: "Blinds with slats open a cross lever: up and down set the position, sideways turns the slats." }
    HBImage { source: "images/Shutters3.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "All at once" }
    HBText { font.pixelSize: page.h3Ts; text: "The shading side bar moves every shutter of the location together." }
    HBImage { source: "images/Shutters4.png"; tH: page.fY }
}
