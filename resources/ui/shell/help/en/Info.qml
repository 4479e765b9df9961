import QtQuick 2.15
import ".."

HelpPage {
    id: page
    centered: true

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Welcome" }
    HBText { font.pixelSize: page.h3Ts; text: "This program is the operator's window into the building. It shows the building as a three-dimensional scene, one location at a time, and puts every device of that location where it really is: lights, thermostats, shutters, cameras, door phones, sensors and alarm zones. You look, you tap, the building answers." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "What you see" }
    HBText { font.pixelSize: page.h3Ts; text: "The <b>navigation bar</b> runs along the top: the home and back buttons, the path of locations from the building down to the room you are in, and on the right the buttons for the next saved view and for the flat 1D interface. The <b>status bar</b> runs along the bottom: the labels filter, this help, the history and the alarms map, and the status icons of the current location. Along the left and right edges of the scene sit the <b>side bars</b>, one per building subsystem, each with its own colour." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "How this manual works" }
    HBText { font.pixelSize: page.h3Ts; text: "Choose a section in the list on the right; its page opens here. Every page follows the screens from the top: first what you see, then what a tap, a hold or a swipe does. Scroll a long page with one finger." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Where the project comes from" }
    HBText { font.pixelSize: page.h3Ts; text: "The building you see is a project. It can be one of the built-in demonstration projects, a project file, a cloud project code, a project from an MQTT broker or a project served by the building's application server. The preferences choose the source; see the section on preferences." }
    HBText { font.pixelSize: page.h3Ts; text: "More about the program and its updates: <a href=\"https://belvo.example/manual\">belvo.example/manual</a>." }
}
