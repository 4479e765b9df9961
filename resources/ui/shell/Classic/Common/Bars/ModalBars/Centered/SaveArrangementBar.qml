import QtQuick 2.15
import QtQuick.Controls 2.15
import Orvel 1.0

// The camera placement of the view as text, to be copied into a project.
SelfDestructiveModalBar {
    id: bar
    objectName: "saveArrangementBar"

    property string pos: ""
    property string dir: ""
    property alias textArea: area

    caption.text: "Arrangement (position, direction)"

    TextArea {
        id: area
        objectName: "arrangementText"
        anchors.centerIn: parent
        width: ui.c * 20
        height: ui.c * 10
        text: bar.pos + "\n" + bar.dir
        textFormat: TextEdit.PlainText
        color: "black"
        font.pixelSize: 30
        selectByMouse: true
        background: Rectangle { color: "white" }
    }
}
