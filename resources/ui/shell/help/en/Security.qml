import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Security" }
    HBText { font.pixelSize: page.h3Ts; text: "Alarm zones and their detectors are part of the scene. A zone's colour shows its state: armed, disarmed, or in alarm." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Zones" }
    HBText { font.pixelSize: page.h3Ts; text: "Tap a zone to see its state and its detectors. A zone in alarm is drawn red, and the alarm appears in the alarms bar with a sound until it is accepted." }
    HBImage { source: "images/Alarm1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Arming and disarming" }
    HBText { font.pixelSize: page.h3Ts; text: "Arming and disarming a zone ask for its four-digit PIN on the PIN pad. A wrong PIN changes nothing. The alarm side bar on the left lists every zone of the location with its state." }
    HBImage { source: "images/Alarm2.png"; tH: page.fY }
}
