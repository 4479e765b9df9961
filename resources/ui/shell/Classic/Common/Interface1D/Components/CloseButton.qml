import QtQuick 2.15

// The 1D close mark; its touch area is larger than the mark.
Image {
    id: button

    signal clicked()

    width: ui.c
    height: ui.c
    sourceSize: Qt.size(width, height)
    source: "Images/Close.svg"

    MouseArea {
        objectName: "closeArea"
        anchors.centerIn: parent
        width: ui.c * 1.5
        height: width
        onClicked: button.clicked()
    }
}
