import QtQuick 2.15

// A dialog over the whole 1D page: a dark veil, a centred card that scrolls when taller than
// the window allows, and a close mark. A tap outside the card or on the mark destroys it.
MultiPointTouchArea {
    id: bar

    default property alias contentData: content.data
    property alias content: content
    property alias card: card

    anchors.fill: parent
    z: 1000
    // Touches come here; the mouse has its own area below, since the touch area's stand-in
    // points for the mouse outlive a dialog destroyed by its own release.
    mouseEnabled: false

    function close() {
        bar.destroy()
    }

    function outsideCard(x, y) {
        return x < card.x || x >= card.x + card.width || y < card.y || y >= card.y + card.height
    }

    onReleased: {
        for (var n = 0; n < touchPoints.length; ++n) {
            if (outsideCard(touchPoints[n].x, touchPoints[n].y)) {
                bar.close()
                return
            }
        }
    }

    MouseArea {
        objectName: "outsideArea"
        anchors.fill: parent
        onClicked: {
            if (bar.outsideCard(mouse.x, mouse.y))
                bar.close()
        }
    }

    Rectangle {
        objectName: "veil"
        anchors.fill: parent
        color: "#E31B1B1D"
    }

    Rectangle {
        id: card
        objectName: "card"
        anchors.centerIn: parent
        width: content.childrenRect.width + ui.c
        height: Math.min(content.childrenRect.height + ui.c, bar.height - ui.c * 2)
        radius: ui.c / 2
        color: "#282A31"

        // Taps inside the card stay there.
        MouseArea {
            anchors.fill: parent
        }

        Flickable {
            objectName: "cardFlick"
            anchors.fill: parent
            anchors.margins: ui.c / 2
            clip: true
            contentWidth: content.childrenRect.width
            contentHeight: content.childrenRect.height
            interactive: contentHeight > height

            Item {
                id: content
                width: childrenRect.width
                height: childrenRect.height
            }
        }

        Image {
            objectName: "closeMark"
            anchors.horizontalCenter: parent.left
            anchors.verticalCenter: parent.top
            width: ui.c * 2
            height: width
            sourceSize: Qt.size(width, height)
            source: "Images/Close2.svg"

            MouseArea {
                anchors.fill: parent
                onClicked: bar.close()
            }
        }
    }
}
