import QtQuick 2.15

// The three mode buttons; the current one is highlighted.
Row {
    id: selector
    objectName: "modeSelector"

    property int current: 0

    signal selected(int index)

    spacing: 0

    Repeater {
        model: ["Mode 3D", "Mode 1D", "Mode 9000+D"]
        delegate: MouseArea {
            objectName: "modeButton"
            readonly property string caption: modelData
            width: label.implicitWidth
            height: 50
            onClicked: selector.selected(index)

            Rectangle {
                objectName: "modeButtonBackground"
                anchors.fill: parent
                color: index === selector.current ? Skin.buttonBlackBorderHighLight : "#404040"
            }

            Text {
                id: label
                anchors.centerIn: parent
                leftPadding: 10
                rightPadding: 10
                font.pixelSize: 20
                color: "white"
                text: modelData
            }
        }
    }
}
