import QtQuick 2.15
import ".."

HelpPage {
    id: page
    centered: true

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Welcome" }
    HBText { font.pixelSize: page.h3Ts; text: "This program shows the building as a three-dimensional scene and lets you run its lighting from it. Each location of the project, from the whole site down to a single room, can be opened, turned and zoomed, and every light, lighting area and sensor sits on the scene where it is installed." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Around the scene" }
    HBText { font.pixelSize: page.h3Ts; text: "At the top is the <b>navigation bar</b>: home, back, the path of locations and the buttons for the next saved view. At the bottom is the <b>status bar</b>: the labels filter, this help and the status icons of the location. On the left and right edges of the scene are the <b>side bars</b>; the lighting bar is the first one on the left." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "The sections of this manual" }
    HBText { font.pixelSize: page.h3Ts; text: "<b>Navigation</b> explains how to move between locations and around the scene. <b>Lighting</b> covers switching, dimming, colour temperature, areas and presets. <b>Side bars</b> shows how the bars open, widen into pages and close again. Choose a section in the list on the right." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Trying it out" }
    HBText { font.pixelSize: page.h3Ts; text: "Without a building at hand, open the preferences (tap the logo) and load one of the built-in demonstration projects: every control of this manual works there against simulated devices." }
    HBText { font.pixelSize: page.h3Ts; text: "Questions and updates: <a href=\"https://belvo.example/support\">belvo.example/support</a>." }
}
