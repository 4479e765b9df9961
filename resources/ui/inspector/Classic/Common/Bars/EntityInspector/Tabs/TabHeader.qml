import QtQuick 2.15

// A button per page of the view; the page chosen last is chosen again, by its caption, on the
// next view that has one.
Row {
    id: header

    property Item view: null
    property string selectedCaption: ""

    function pageAt(index) {
        return view && view.itemAt ? view.itemAt(index) : null
    }

    function chooseByCaption() {
        if (!view)
            return
        for (var i = 0; i < view.count; ++i) {
            var page = pageAt(i)
            if (page && page.caption === selectedCaption) {
                view.currentIndex = i
                return
            }
        }
    }

    spacing: ui.i
    topPadding: ui.i
    enabled: view !== null
    onViewChanged: chooseByCaption()

    Repeater {
        model: header.view ? header.view.count : 0
        delegate: Item {
            id: tab
            readonly property Item page: header.pageAt(index)
            readonly property bool current: header.view !== null && header.view.currentIndex === index
            objectName: "tab_" + (page ? page.caption : index)
            visible: page !== null && page.visible
            height: ui.c
            width: label.implicitWidth + ui.i * 4

            Rectangle {
                anchors.fill: parent
                color: "black"
                opacity: 0.3
                visible: tab.current
            }
            Text {
                id: label
                anchors.centerIn: parent
                textFormat: Text.PlainText
                font.pixelSize: ui.fss * 1.5
                color: tab.current ? Skin.window.accent : Skin.settingsMain
                text: tab.page ? tab.page.caption : ""
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    header.view.currentIndex = index
                    header.selectedCaption = tab.page ? tab.page.caption : ""
                }
            }
        }
    }
}
