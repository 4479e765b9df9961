import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Alerts" }
    HBText { font.pixelSize: page.h3Ts; text: "Events and alarms of the building reach you in the notification area, each as a row with its time, its device and its location." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Events" }
    HBText { font.pixelSize: page.h3Ts; text: "New events are added at the top of the events bar. Swipe a row, or tap its button, to accept it; an accepted event leaves the list." }
    HBImage { source: "images/Log1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Alarms" }
    HBText { font.pixelSize: page.h3Ts; text: "Alarms stay in the alarms bar until they are accepted and their cause is gone. An alarm plays its sound until someone accepts it. Tap a row to jump to its location on the scene." }
    HBImage { source: "images/Log2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "The journal" }
    HBText { font.pixelSize: page.h3Ts; text: "The history button in the status bar opens the journal of the project: every event and alarm that was recorded, page by page, with filters for the time, the location and the kind of record. The alarms map next to it shows where the current alarms are." }
    HBImage { source: "images/Log3.png"; tH: page.fY }
}
