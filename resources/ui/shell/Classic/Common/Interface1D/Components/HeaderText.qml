import QtQuick 2.15

Text {
    font.pixelSize: ui.c / 2
    color: "white"
}
