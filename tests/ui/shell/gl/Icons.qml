import QtQuick 2.15

// Every icon at 54 px, its usual artwork colour replaced by the skin's settings colour, on the
// skin's background: what a bar of the interface shows.
Rectangle {
    width: 16 * 60; height: Math.ceil(iconPaths.length / 16) * 60
    color: Skin.application.background
    Grid {
        columns: 16
        spacing: 6
        Repeater {
            model: iconPaths
            Image {
                objectName: modelData
                width: 54; height: 54
                sourceSize: Qt.size(54, 54)
                source: "image://orvel/" + modelData + "?application.system1=" + Skin.settingsMain
            }
        }
    }
}
