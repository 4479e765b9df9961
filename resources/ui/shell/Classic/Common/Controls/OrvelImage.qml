import QtQuick 2.15

// An image rasterised at the size it is shown at, so vector icons stay sharp at every grid size.
Image {
    sourceSize: Qt.size(width, height)
    fillMode: Image.PreserveAspectFit
}
