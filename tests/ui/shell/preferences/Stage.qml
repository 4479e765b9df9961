import QtQuick 2.15

// A black ground over the whole test window.
Rectangle {
    width: 1920
    height: 1080
    color: "black"
}
