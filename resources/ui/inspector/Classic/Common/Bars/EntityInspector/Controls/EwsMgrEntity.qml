import QtQuick 2.15
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"

// The mail manager's page: its information rows, and one box per member of its distribution
// group as the page found them at completion. Members are the directory's text, shown as such.
EwsMgrCtrl {
    id: ctrl
    property alias pages: tabs
    property var distributionGroup: []

    TabView {
        id: tabs
        anchors.fill: parent
        InfoTabPage {
            mdl: ctrl.info
        }
        TabPage {
            objectName: "distributionGroupPage"
            caption: Langpack.barEntityPropertiesTabDistributionGroupTitle
            ListView {
                id: members
                objectName: "membersList"
                anchors.fill: parent
                clip: true
                spacing: ui.i
                model: ctrl.distributionGroup
                delegate: Rectangle {
                    objectName: "mailBox_" + index
                    width: members.width
                    height: lines.height + ui.i * 2
                    color: "transparent"
                    border.color: Skin.settingsMain
                    radius: ui.i / 2
                    Column {
                        id: lines
                        x: ui.i
                        y: ui.i
                        width: parent.width - ui.i * 2
                        Repeater {
                            model: ["MailBox", "Name: " + modelData.Name, "Email: " + modelData.EmailAddress,
                                    "RoutingType: " + modelData.RoutingType, "MailboxType: " + modelData.MailboxType]
                            delegate: Text {
                                objectName: index === 0 ? "title" : "line"
                                width: lines.width
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: ui.fss * 1.5
                                font.bold: index === 0
                                color: Skin.settingsMain
                                text: modelData
                            }
                        }
                    }
                }
            }
        }
    }
}
