import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Side bars" }
    HBText { font.pixelSize: page.h3Ts; text: "Along the left and right edges of the scene sit the side bars of the current location: the lighting bar first on the left, then shading and the other subsystems of the building; climate on the right. A location shows only the bars of what it has, each with its subsystem's colour stripe." }
    HBImage { source: "images/Panels1a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Opening a bar" }
    HBText { font.pixelSize: page.h3Ts; text: "Tap a strip to open it into a column of buttons." }
    HBImage { source: "images/Panels2a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "Tap the open bar again to widen it into a page of its own: the other bars step aside and the scene shows only that subsystem. Another tap brings it back to a column." }
    HBImage { source: "images/Panels3a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Swiping" }
    HBText { font.pixelSize: page.h3Ts; text: "Swipe from a left bar into the scene to open it one step further, and back towards the edge to close it one step at a time. A swipe changes one step and must be mostly horizontal." }
    HBImage { source: "images/Panels4a.png"; tH: page.fY }
    HBImage { source: "images/Panels5a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "On the right side everything is mirrored: swipe left to open, right to close." }
    HBImage { source: "images/Panels6a.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Labels" }
    HBText { font.pixelSize: page.h3Ts; text: "While the lighting bar is a page, the labels filter at the left of the status bar shows lighting labels: tap it to show or hide them, hold it to choose between brightness, name, address, DALI settings and groups." }
    HBImage { source: "images/Panels7a.png"; tH: page.fY }
}
