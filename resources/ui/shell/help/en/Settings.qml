import QtQuick 2.15
import ".."

HelpPage {
    id: page

    HBText { font.pixelSize: page.h1Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Preferences" }
    HBText { font.pixelSize: page.h3Ts; text: "Tap the logo in the frame to open the preferences. The pages are listed on the right; the page you used last opens first." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Language" }
    HBText { font.pixelSize: page.h3Ts; text: "Choose the language of the interface. The texts change at once, this manual included." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Project" }
    HBText { font.pixelSize: page.h3Ts; text: "Choose where the project comes from: a built-in demonstration project, a project file, a cloud project code, an MQTT broker, an application server found on the local network or typed in by address, or a sign-in page. The page keeps the sources you used recently." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Skin" }
    HBText { font.pixelSize: page.h3Ts; text: "Choose the colours of the interface." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Graphics" }
    HBText { font.pixelSize: page.h3Ts; text: "Settings of the scene's drawing: quality, cursor and full screen." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Network" }
    HBText { font.pixelSize: page.h3Ts; text: "Settings of the connections to the building." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "Devices" }
    HBText { font.pixelSize: page.h3Ts; text: "Settings of the devices; this page opens only after the project's configuration PIN has been entered." }
    HBText { font.pixelSize: page.h2Ts; font.bold: true; horizontalAlignment: Text.AlignLeft; text: "About" }
    HBText { font.pixelSize: page.h3Ts; text: "The program's version and the addresses of support: <a href=\"https://belvo.example/support\">belvo.example/support</a>." }
}
