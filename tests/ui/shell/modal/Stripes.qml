import QtQuick 2.15

// Hard-edged white stripes on the scene, so a blur shows as soft edges.
Item {
    x: 600; y: 400
    width: 800; height: 400
    Repeater {
        model: 10
        Rectangle {
            x: index * 80
            width: 40
            height: 400
            color: "#ffffff"
        }
    }
}
