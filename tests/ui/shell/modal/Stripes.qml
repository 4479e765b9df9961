import QtQuick 2.15

// Hard-edged white stripes on the scene, so a blur shows as soft edges.
Item {
    x: 300; y: 200
    width: 400; height: 200
    Repeater {
        model: 5
        Rectangle {
            x: index * 80
            width: 40
            height: 200
            color: "#ffffff"
        }
    }
}
