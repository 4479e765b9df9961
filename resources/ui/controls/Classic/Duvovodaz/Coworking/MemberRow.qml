import QtQuick 2.15

// One mailbox in a list: its photo on grey, its name and its address.
Item {
    id: row

    property string name: ""
    property string email: ""
    property string image: ""
    property string imageType: ""

    height: ui.c * 1.5 + ui.i

    Rectangle {
        id: photoBox
        anchors.verticalCenter: parent.verticalCenter
        width: ui.c * 1.5
        height: width
        color: "#C0C0C0"
        Image {
            anchors.fill: parent
            sourceSize: Qt.size(width, height)
            visible: row.image !== ""
            source: row.image !== "" ? "data:" + row.imageType + ";base64," + row.image : ""
        }
    }
    Column {
        anchors.left: photoBox.right
        anchors.leftMargin: ui.i
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "name"
            width: parent.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: ui.fss * 2
            color: Skin.settingsMain
            text: row.name
        }
        Text {
            objectName: "email"
            width: parent.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: ui.fss * 1.5
            color: Skin.settingsMain
            text: row.email
        }
    }
}
