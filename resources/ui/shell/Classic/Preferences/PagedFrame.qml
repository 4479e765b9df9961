import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import "../Common/Controls"

// A page of the preferences that holds several pages of its own: dots on the left, one caption
// button per page at the top, the pages in a vertical swipe view, and below them the current
// page's actions.
//
// The pages come either from `pages`, a list of {"caption": text, "item": Item}, or, when that
// is empty, from the items declared inside the frame, each with a `caption` property.
// A page item may declare `property var actions` (a list of {"name", "act", "enabled"}) and
// `function doAction(act)`: the frame shows one button per entry and hands the click to the page.
// A page with `property bool shown: false` is left out (no dot, no caption button, no place in the
// swipe view); `visible` stays the swipe view's business.
// `currentIndex` counts every page, shown or not, so an owner keeps fixed positions; selecting a
// page that is left out, or none (-1), leaves no page current.
Item {
    id: frame

    property var pages: []
    property int currentIndex: 0
    readonly property Item currentPage: pageAt(currentIndex)
    default property alias pageData: holder.data

    // Every page as {caption, item}, in the order given.
    readonly property var entries: {
        var list = []
        if (pages && pages.length > 0) {
            for (var i = 0; i < pages.length; ++i)
                list.push({"caption": pages[i].caption, "item": pages[i].item})
        } else {
            for (var j = 0; j < declared.length; ++j)
                list.push({"caption": declared[j].caption, "item": declared[j]})
        }
        return list
    }
    // The positions in `entries` of the pages that are shown.
    readonly property var shownIndexes: {
        var list = []
        for (var i = 0; i < entries.length; ++i) {
            var item = entries[i].item
            if (item && item.shown !== false)
                list.push(i)
        }
        return list
    }

    property var declared: []
    property bool syncing: false

    function pageAt(index) {
        if (index < 0 || index >= entries.length || shownIndexes.indexOf(index) < 0)
            return null
        return entries[index].item
    }

    function selectPage(index) {
        currentIndex = index
    }

    // The swipe view holds exactly the shown pages, in order; the others wait in the holder.
    function rebuild() {
        syncing = true
        while (swipe.count > 0) {
            var taken = swipe.takeItem(0)
            if (taken)
                taken.parent = holder
        }
        for (var i = 0; i < shownIndexes.length; ++i)
            swipe.addItem(entries[shownIndexes[i]].item)
        swipe.currentIndex = shownIndexes.indexOf(currentIndex)
        syncing = false
    }

    onShownIndexesChanged: rebuild()
    onCurrentIndexChanged: {
        if (syncing)
            return
        syncing = true
        swipe.currentIndex = shownIndexes.indexOf(currentIndex)
        syncing = false
    }

    Component.onCompleted: {
        var list = []
        for (var i = 0; i < holder.children.length; ++i)
            list.push(holder.children[i])
        declared = list
        // Pages given as a list are there before completion, when no change is announced.
        rebuild()
    }

    Item {
        id: holder
        visible: false
    }

    Column {
        id: dots
        objectName: "pageDots"
        anchors.left: parent.left
        anchors.verticalCenter: swipeBackground.verticalCenter
        width: ui.c / 2
        spacing: ui.i

        Repeater {
            model: frame.shownIndexes
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: ui.c / 4
                height: width
                radius: ui.c / 8
                color: modelData === frame.currentIndex ? Skin.commonBar.preferencesBarSelectedTabName
                                                        : Skin.settingsMain
            }
        }
    }

    Row {
        id: captions
        objectName: "pageCaptions"
        anchors.top: parent.top
        anchors.left: dots.right
        anchors.right: parent.right
        height: ui.c
        spacing: ui.i
        clip: true

        Repeater {
            model: frame.shownIndexes
            MouseArea {
                objectName: "pageCaption" + modelData
                width: captionText.implicitWidth + ui.i * 2
                height: captions.height
                onClicked: frame.selectPage(modelData)

                Rectangle {
                    anchors.fill: parent
                    color: modelData === frame.currentIndex ? Skin.application.gray : "transparent"
                }
                Text {
                    id: captionText
                    anchors.centerIn: parent
                    font.pixelSize: ui.fsm
                    color: Skin.settingsMain
                    text: frame.entries[modelData].caption
                }
            }
        }
    }

    Rectangle {
        id: swipeBackground
        anchors.fill: swipe
        color: Skin.application.gray
        opacity: 0.5
    }

    Controls.SwipeView {
        id: swipe
        objectName: "pageView"
        anchors.top: captions.bottom
        anchors.left: dots.right
        anchors.right: parent.right
        anchors.bottom: actionBar.top
        anchors.topMargin: ui.i
        anchors.bottomMargin: ui.i
        orientation: Qt.Vertical
        padding: ui.c / 2
        spacing: ui.c / 2
        clip: true
        contentItem.visible: frame.currentPage !== null

        onCurrentIndexChanged: {
            if (frame.syncing || currentIndex < 0 || currentIndex >= frame.shownIndexes.length)
                return
            frame.syncing = true
            frame.currentIndex = frame.shownIndexes[currentIndex]
            frame.syncing = false
        }
    }

    Row {
        id: actionBar
        objectName: "actionBar"
        anchors.left: dots.right
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: ui.c * 1.5 + ui.i
        spacing: ui.i

        readonly property var actions: frame.currentPage && frame.currentPage.actions ? frame.currentPage.actions : []

        Repeater {
            model: actionBar.actions
            Button {
                objectName: "action_" + modelData.act
                width: (actionBar.width - actionBar.spacing * (actionBar.actions.length - 1)) / actionBar.actions.length
                height: actionBar.height
                enabled: modelData.enabled !== false
                innerText: modelData.name
                textItem.font.pixelSize: ui.fsm
                // Captions are the pages' own texts; a long one takes two lines, then gives way.
                textItem.wrapMode: Text.Wrap
                textItem.elide: Text.ElideRight
                textItem.maximumLineCount: 2
                textItem.padding: ui.i
                textItem.color: Skin.settingsMain
                onClicked: {
                    if (frame.currentPage && frame.currentPage.doAction)
                        frame.currentPage.doAction(modelData.act)
                }
            }
        }
    }
}
