import QtQuick 2.15
import QtQuick.Controls 2.15

// The UI scale: the factor, a slider bound to it and a button that takes the row away.
Row {
    id: row
    objectName: "scaleFactorSlider"

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.verticalCenter: parent ? parent.bottom : undefined
    anchors.verticalCenterOffset: -50
    height: 50
    z: 100

    Text {
        objectName: "scaleValue"
        width: 50
        height: 50
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 20
        color: "red"
        text: ClientSettings.scaleFactor.toFixed(1)
    }

    Slider {
        objectName: "scaleSlider"
        width: 300
        height: 50
        from: 0.5
        to: 2.0
        stepSize: 0.1
        snapMode: Slider.SnapAlways
        value: ClientSettings.scaleFactor
        onMoved: ClientSettings.scaleFactor = Math.round(value * 10) / 10
    }

    Button {
        objectName: "scaleClose"
        width: 50
        height: 50
        text: "X"
        onClicked: row.destroy()
    }
}
