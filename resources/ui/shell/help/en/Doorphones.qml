import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Door phones" }
    HBText { font.pixelSize: page.h3Ts; text: "When someone calls at a door, a bar opens with the picture of the door's camera and the door-phone tone sounds." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Answering" }
    HBText { font.pixelSize: page.h3Ts; text: "Answer to speak with the caller, or decline the call. The tone stops as soon as the call is answered, declined or ends." }
    HBImage { source: "images/Intercom1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Opening the door" }
    HBText { font.pixelSize: page.h3Ts; text: "During the call, the door button opens the lock of that door." }
    HBImage { source: "images/Intercom2.png"; tH: page.fY }
}
