import QtQuick 2.15
import ".."

// A message the user acknowledges with OK; many parts of the program tell the user something
// this way. The opener may keep any value of its own with the bar in userData.
RequestingModalBar {
    id: bar

    property string message: ""
    // A message made only of the program's own texts may ask for bold words.
    property int messageFormat: Text.PlainText
    property var userData

    Column {
        anchors.centerIn: parent
        spacing: ui.c

        Text {
            objectName: "message"
            anchors.horizontalCenter: parent.horizontalCenter
            width: ui.c * 13 + ui.i * 12
            font.pixelSize: ui.fsb
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Skin.settingsMain
            // A message may carry a name from a project; it is shown as it is unless its opener
            // says otherwise.
            textFormat: bar.messageFormat
            text: bar.message
        }

        MouseArea {
            objectName: "okButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: ui.c * 6 + ui.i * 5
            height: ui.c * 2 + ui.i
            onClicked: bar.done(true)

            Image {
                anchors.centerIn: parent
                height: parent.height
                width: height
                sourceSize: Qt.size(width, height)
                source: "image://orvel/Classic/Images/ico_ok.svg?application.system1=" + Skin.settingsMain
            }
        }
    }
}
