import QtQuick 2.15

// One entry of a source page: a caption over a detail line. A click selects the entry and a double
// click loads it. Both lines come from settings or from a peer, so they are shown as plain text.
MouseArea {
    id: row

    property string title: ""
    property string detail: ""
    property int titleSize: ui.fsn

    signal selected()
    signal activated()

    width: ListView.view ? ListView.view.width : 0
    height: ui.c * 1.5 + ui.i

    onClicked: {
        if (ListView.view)
            ListView.view.currentIndex = index
        row.selected()
    }
    onDoubleClicked: {
        if (ListView.view)
            ListView.view.currentIndex = index
        row.activated()
    }

    Text {
        objectName: "title"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: ui.c / 2
        anchors.top: parent.top
        anchors.bottom: row.detail === "" ? parent.bottom : undefined
        anchors.topMargin: row.detail === "" ? 0 : ui.i
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: row.titleSize
        color: Skin.settingsMain
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.title
    }

    Text {
        objectName: "detail"
        visible: row.detail !== ""
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: ui.c / 2
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ui.i
        font.pixelSize: ui.fss
        color: Skin.settingsMain
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: row.detail
    }
}
