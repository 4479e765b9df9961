import QtQuick 2.15
import QtQuick.Controls 2.15

// A lighter card inside a panel.
Control {
    padding: ui.c / 2
    background: Rectangle {
        radius: ui.c / 2
        color: "#282A31"
    }
}
