import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars/ModalBars/Centered"
import "qrc:/Classic/Common/Controls"
import "Tabs"

// The commissioning window: the project's tree on the left, the selected entity's page on the
// right with its tab header, undo and redo above the tree, the page's actions, OK and Cancel
// below it.
SelfDestructiveModalBar {
    id: bar
    objectName: "inspectorBar"

    property alias inspector: inspector
    readonly property var page: entityLoader.item
    readonly property bool pageEditable: page !== null && page.changed === true && page.enabled === true

    // The managers bar selects on the bar itself.
    function selectByData(type, entityId) {
        inspector.selectByData(type, entityId)
    }

    caption.text: Langpack.barEntityTitle
    caption.textFormat: Text.PlainText
    caption.anchors.leftMargin: Math.max(ui.c, bar.homeButtonRight > 0 ? bar.homeButtonRight + ui.c / 2 : 0)
                                + undoButton.width * 2 + ui.c / 2

    Row {
        id: historyRow
        anchors.left: parent.left
        anchors.bottom: inspector.top
        anchors.bottomMargin: ui.i

        Button {
            id: undoButton
            objectName: "undoButton"
            width: treeScrollView.width / 2
            height: ui.c * 1.5
            enabled: inspector.hasUndo
            img.source: "qrc:/Classic/Images/undo.svg?application.common=" + Skin.window.main
            onClicked: inspector.undo()
        }
        Button {
            id: redoButton
            objectName: "redoButton"
            width: treeScrollView.width / 2
            height: ui.c * 1.5
            enabled: inspector.hasRedo
            img.source: "qrc:/Classic/Images/redo.svg?application.common=" + Skin.window.main
            onClicked: inspector.redo()
        }
    }

    EntityInspector {
        id: inspector
        objectName: "entityInspector"
        anchors.fill: parent
        anchors.topMargin: ui.c * 2 + ui.i

        property alias selectedCaption: tabHeader.selectedCaption

        function positionAtSelected() {
            var current = treeView.current
            if (!current)
                return
            var mapped = current.mapToItem(treeScrollView, 0, 0)
            if (mapped.y < 0 || mapped.y > treeScrollView.height)
                treeScrollView.contentY += mapped.y - ui.i
        }

        onEntityDataChanged: entityLoader.setSource(entityData.url, {
                                                        "initialGet": entityData.initialGet,
                                                        "entityId": entityData.entityId
                                                    })
        onSelectedCaptionChanged: changeHistoryPage()

        Flickable {
            id: treeScrollView
            objectName: "treeScrollView"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: buttonRow.top
            width: ui.c * 5 + ui.i * 4
            clip: true
            contentWidth: width
            // The tree sets its own height from its open nodes; its child items are only the
            // top nodes' rows, so their bounds would leave the rest of the tree out of reach.
            contentHeight: Math.max(height, treeView.height)
            boundsBehavior: Flickable.StopAtBounds

            TreeControl {
                id: treeView
                objectName: "treeView"
                width: treeScrollView.width
            }

            MouseArea {
                objectName: "treeArea"
                width: treeScrollView.width
                height: treeScrollView.contentHeight
                onClicked: inspector.selectByItem(treeView.clicked(mouse.x, mouse.y))
            }
        }

        TabHeader {
            id: tabHeader
            objectName: "tabHeader"
            anchors.left: treeScrollView.right
            anchors.leftMargin: ui.c / 2
            anchors.right: parent.right
            anchors.top: parent.top
            view: bar.page && bar.page.pages ? bar.page.pages : null
        }

        Loader {
            id: entityLoader
            objectName: "entityLoader"
            anchors.left: tabHeader.left
            anchors.right: parent.right
            anchors.top: tabHeader.bottom
            anchors.bottom: buttonRow.top
        }

        Item {
            id: buttonRow
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: ui.c * 1.5 + ui.i

            Row {
                anchors.left: parent.left
                anchors.leftMargin: treeScrollView.width + ui.c / 2
                spacing: ui.i
                Repeater {
                    model: bar.page && bar.page.actions ? bar.page.actions : []
                    delegate: Button {
                        objectName: "action_" + modelData.cmd
                        height: buttonRow.height - ui.i
                        width: height
                        enabled: modelData.enabled !== false
                        active: modelData.active === true
                        img.source: modelData.url
                        onClicked: bar.page.doAction(modelData.cmd)
                    }
                }
            }

            Row {
                anchors.right: parent.right
                spacing: ui.i
                Button {
                    objectName: "okButton"
                    height: buttonRow.height - ui.i
                    width: height
                    enabled: bar.pageEditable
                    img.source: "image://orvel/Classic/Images/InspectorBar/Ok.svg?application.system1=" + Skin.settingsMain
                    onClicked: bar.page.save()
                }
                Button {
                    objectName: "cancelButton"
                    height: buttonRow.height - ui.i
                    width: height
                    enabled: bar.pageEditable
                    img.source: "image://orvel/Classic/Images/InspectorBar/Cancel.svg?application.system1=" + Skin.settingsMain
                    onClicked: bar.page.cancel()
                }
            }
        }
    }

    Component.onCompleted: inspector.open()
}
