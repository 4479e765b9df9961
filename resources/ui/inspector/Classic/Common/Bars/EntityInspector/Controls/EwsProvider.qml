import QtQuick 2.15
import QtQuick.Controls 2.15
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"

// The page of a meeting-room or equipment mailbox: its alias, and the directory entries its mail
// manager resolved it into.
EwsPvdCtrl {
    id: ctrl
    property alias pages: tabs
    property var resolvedNames: []

    TabView {
        id: tabs
        anchors.fill: parent
        InfoTabPage {
            mdl: ctrl.info
        }
        TabPage {
            id: listTab
            objectName: "resolvedNamesTab"
            caption: Langpack.barEntityPropertiesTabResolvedNamesTitle

            // The list and its boxes are made when the tab is shown, so that opening the page does
            // not wait on a long list nobody looks at.
            Loader {
                anchors.fill: parent
                active: listTab.SwipeView.isCurrentItem
                sourceComponent: ListView {
                    objectName: "resolvedNames"
                    clip: true
                    spacing: ui.i
                    model: ctrl.resolvedNames
                    delegate: Row {
                        objectName: "entry_" + index
                        spacing: ui.i
                        RecordBox {
                            objectName: "mailBox"
                            title: "MailBox"
                            lines: [["Name: ", modelData.MailBox.Name], ["Email: ", modelData.MailBox.EmailAddress],
                                ["RoutingType: ", modelData.MailBox.RoutingType],
                                ["MailboxType: ", modelData.MailBox.MailboxType]]
                        }
                        RecordBox {
                            objectName: "contact"
                            title: "Contact"
                            lines: [["ContactSource: ", modelData.Contact.ContactSource],
                                ["DirectoryId: ", modelData.Contact.DirectoryId]]
                        }
                    }
                }
            }
        }
    }
}
