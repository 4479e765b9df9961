import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Lighting" }
    HBText { font.pixelSize: page.h3Ts; text: "Every light, lighting group and lighting area of the current location is a button on the scene, drawn where it is installed. A light that is on is drawn bright, one that is off is grey." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Switching" }
    HBText { font.pixelSize: page.h3Ts; text: "Tap a light to switch it on or off. The button shows the new state as soon as the device confirms it." }
    HBImage { source: "images/Light1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Dimming" }
    HBText { font.pixelSize: page.h3Ts; text: "Hold a dimmable light: a lever opens beside your finger. Slide up to brighten, down to dim; let go to keep the level." }
    HBImage { source: "images/Light2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Colour temperature" }
    HBText { font.pixelSize: page.h3Ts; text: "Tunable-white lights open two levers: the level, and the colour temperature from warm to cold." }
    HBImage { source: "images/Light3.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Lighting areas" }
    HBText { font.pixelSize: page.h3Ts; text: "A lighting area groups the lights of a room or a zone. Its button switches all of them at once, and its presence and daylight settings keep the room lit as configured." }
    HBImage { source: "images/Light4.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Presets" }
    HBText { font.pixelSize: page.h3Ts; text: "Some lights and areas offer a column of presets. One tap on a preset writes its level to the device." }
    HBImage { source: "images/Light5.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Levels at a glance" }
    HBText { font.pixelSize: page.h3Ts; text: "With the lighting bar open as a page and the labels shown, every light carries a label; hold the labels filter to choose between brightness, name, address, colour temperature, emergency state and the DALI settings." }
    HBImage { source: "images/Light6.png"; tH: page.fY }
}
