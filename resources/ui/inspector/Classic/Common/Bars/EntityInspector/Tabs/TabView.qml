import QtQuick 2.15
import QtQuick.Controls 2.15

// The pages of an inspector page, one above the other.
SwipeView {
    id: view
    orientation: Qt.Vertical
    padding: ui.c / 2
    spacing: ui.c / 2
    clip: true
    interactive: false

    background: Rectangle {
        color: "black"
        opacity: 0.3
    }
}
