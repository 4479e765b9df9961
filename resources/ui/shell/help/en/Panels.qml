import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Side bars" }
    HBText { font.pixelSize: page.h3Ts; text: "Every building subsystem of the current location has a side bar: lighting, access, mechanics, shading, handling, alarm, electricity and gas on the left; climate, air, water, multiroom, coworking, generics, cooling and heating on the right. A location shows only the bars of the subsystems it has, each marked by its subsystem's colour stripe." }
    HBImage { source: "images/Panels1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Three widths" }
    HBText { font.pixelSize: page.h3Ts; text: "A side bar is a narrow strip, an open column of buttons, or a page of its own. Tap a strip to open it." }
    HBImage { source: "images/Panels2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "Tap an open bar again and it becomes a page: it grows along the whole edge and every other side bar steps aside, so the scene and the labels show only that subsystem. Tap it once more to bring it back to a column." }
    HBImage { source: "images/Panels3.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Swiping" }
    HBText { font.pixelSize: page.h3Ts; text: "A swipe works as well as a tap. On a left bar, swipe from the bar into the scene to open it one step further; swipe back towards the edge to close it one step. One swipe changes one step, and only a mostly horizontal swipe counts, so scrolling the scene never opens a bar by accident." }
    HBImage { source: "images/Panels4.png"; tH: page.fY }
    HBImage { source: "images/Panels5.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "The bars on the right mirror this: they open with a swipe to the left, into the scene, and close with a swipe to the right." }
    HBImage { source: "images/Panels6.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Labels of a subsystem" }
    HBText { font.pixelSize: page.h3Ts; text: "When a subsystem's bar is a page, the labels filter at the left of the status bar belongs to it. Tap the filter to show or hide the labels on the scene; hold it to choose what they show, for lighting for example the brightness, the name, the address or the groups of each light." }
    HBImage { source: "images/Panels7.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "What you may do" }
    HBText { font.pixelSize: page.h3Ts; text: "Your rights decide what a bar offers: with viewing rights the buttons show states but do not switch; without rights for a subsystem its bar stays closed." }
}
