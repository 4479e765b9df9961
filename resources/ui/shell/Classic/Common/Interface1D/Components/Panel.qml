import QtQuick 2.15
import QtQuick.Controls 2.15

// A titled card whose height follows its content.
Page {
    id: panel

    padding: ui.c / 2
    background: Rectangle {
        radius: ui.c / 2
        color: "#1B1C20"
    }
    header: Text {
        objectName: "panelTitle"
        height: ui.c
        leftPadding: ui.c / 2
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: ui.c / 2
        color: "white"
        textFormat: Text.PlainText
        text: panel.title
    }
}
