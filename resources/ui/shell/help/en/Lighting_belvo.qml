import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Lighting" }
    HBText { font.pixelSize: page.h3Ts; text: "The lights, groups and lighting areas of the current location are buttons on the scene, placed where they are installed: bright when on, grey when off. The lighting side bar on the left holds the same devices as a list." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Switching" }
    HBText { font.pixelSize: page.h3Ts; text: "Tap a light to switch it. The button follows the device's confirmed state." }
    HBImage { source: "images/Light1a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Dimming" }
    HBText { font.pixelSize: page.h3Ts; text: "Hold a light to open its lever next to your finger; slide up or down and let go at the level you want." }
    HBImage { source: "images/Light2a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Colour temperature" }
    HBText { font.pixelSize: page.h3Ts; text: "Tunable-white lights add a second lever that goes from warm to cold light." }
    HBImage { source: "images/Light3a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Areas" }
    HBText { font.pixelSize: page.h3Ts; text: "A lighting area switches every light of its room or zone together; its presence and target-brightness settings are shown in its labels." }
    HBImage { source: "images/Light4a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Presets" }
    HBText { font.pixelSize: page.h3Ts; text: "A column of presets sets a stored level in one tap." }
    HBImage { source: "images/Light5a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Labels" }
    HBText { font.pixelSize: page.h3Ts; text: "Open the lighting bar as a page and tap the labels filter in the status bar: each light shows its brightness. Hold the filter to show names, DALI addresses, minimum and maximum levels, power-on and failure levels, fade time and rate, groups, colour temperature or emergency state instead." }
    HBImage { source: "images/Light6a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Light sensors" }
    HBText { font.pixelSize: page.h3Ts; text: "Presence and daylight sensors appear on the scene as well; their labels give the address, name, groups, state and hold time." }
}
