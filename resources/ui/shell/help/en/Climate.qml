import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Climate" }
    HBText { font.pixelSize: page.h3Ts; text: "Thermostats and room units of the current location are buttons on the scene, each with the room temperature under it. The climate bar is the first side bar on the right." }
    HBImage { source: "images/Climate1.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Set point" }
    HBText { font.pixelSize: page.h3Ts; text: "Hold a thermostat and slide to change the temperature it keeps. The new set point is sent when you let go." }
    HBImage { source: "images/Climate2.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Mode" }
    HBText { font.pixelSize: page.h3Ts; text: "Where the unit allows it, choose how the room is kept at its set point: heating, cooling or automatic." }
    HBImage { source: "images/Climate3.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Fan" }
    HBText { font.pixelSize: page.h3Ts; text: "Fan coil units show the speed of their fan and let you choose it." }
    HBImage { source: "images/Climate4.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "The climate bar" }
    HBText { font.pixelSize: page.h3Ts; text: "Tap the climate strip on the right to open the bar with the climate devices of the location." }
    HBImage { source: "images/Climate5.png"; tH: page.fY }
    HBText { font.pixelSize: page.h3Ts; text: "Open it as a page to see every room of the location with its temperature and set point." }
    HBImage { source: "images/Climate6.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Labels" }
    HBText { font.pixelSize: page.h3Ts; text: "With the climate bar as a page, the labels filter shows the temperature or the address of every device on the scene." }
    HBImage { source: "images/Climate7.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "History" }
    HBText { font.pixelSize: page.h3Ts; text: "A device with a chart shows how its temperature went: drag the chart to move in time, pinch to zoom, and choose the interval in the chart's bar." }
    HBImage { source: "images/Climate8.png"; tH: page.fY }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Faults" }
    HBText { font.pixelSize: page.h3Ts; text: "A thermostat drawn red reports a fault, for example an open window or a lost sensor. The alarm also appears in the alarms bar." }
    HBImage { source: "images/Climate9.png"; tH: page.fY }
}
