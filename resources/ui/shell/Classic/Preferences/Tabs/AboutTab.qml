import QtQuick 2.15
import Orvel 1.0
import ".."
import "../../Common/Controls"

// Who supports this edition and how to reach them, and the program's version.
PreferencesTab {
    id: tab

    readonly property bool makerEdition: ClientSettings.oem === Oem.Marwen
    readonly property string siteUrl: makerEdition ? "https://marwen.example" : "https://belvo.example"
    readonly property string mailUrl: "mailto:" + (makerEdition ? ClientSettings.supportMakerEmail : ClientSettings.supportOemEmail)
    // One support line for every edition.
    readonly property string phoneUrl: "tel:+70000000000"
    readonly property bool phoneShown: Langpack.locale === "ru_RU"

    Column {
        anchors.centerIn: parent
        spacing: ui.c / 2

        OrvelImage {
            objectName: "logo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: ui.c * 7 + ui.i * 6
            height: ui.c * 3
            fillMode: Image.PreserveAspectFit
            source: "image://orvel/Classic/Images/Logos/About.svg"
        }

        Text {
            objectName: "supportCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: ui.fsb
            color: Skin.settingsMain
            text: Langpack.barPreferencesTabAboutLabelSupport
        }

        Row {
            objectName: "links"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: ui.c / 4

            Repeater {
                model: [
                    {"name": "site", "text": tab.makerEdition ? Langpack.barPreferencesTabAboutLabelSiteMarwen
                                                              : Langpack.barPreferencesTabAboutLabelSiteBelvo,
                     "note": "", "url": tab.siteUrl, "shown": true},
                    {"name": "mail", "text": tab.makerEdition ? Langpack.barPreferencesTabAboutLabelMailMarwen
                                                              : Langpack.barPreferencesTabAboutLabelMailBelvo,
                     "note": "", "url": tab.mailUrl, "shown": true},
                    {"name": "phone", "text": Langpack.barPreferencesTabAboutLabelPhoneMarwen,
                     "note": Langpack.barPreferencesTabAboutLabelPhoneFree, "url": tab.phoneUrl, "shown": tab.phoneShown}
                ]

                Row {
                    visible: modelData.shown
                    spacing: ui.c / 4

                    Rectangle {
                        objectName: "separator"
                        visible: index > 0
                        // Beside the link's first line, whatever stands under it.
                        y: (firstLine.height - height) / 2
                        width: ui.i
                        height: width
                        radius: width / 2
                        color: Skin.settingsMain
                    }
                    MouseArea {
                        objectName: modelData.name + "Link"
                        width: linkColumn.width
                        height: linkColumn.height
                        onClicked: Qt.openUrlExternally(modelData.url)

                        Column {
                            id: linkColumn
                            Text {
                                id: firstLine
                                anchors.horizontalCenter: parent.horizontalCenter
                                font.pixelSize: ui.fsm
                                font.underline: true
                                color: Skin.settingsMain
                                text: modelData.text
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: modelData.note !== ""
                                font.pixelSize: ui.fss
                                color: Skin.settingsMain
                                text: modelData.note
                            }
                        }
                    }
                }
            }
        }
    }

    Text {
        objectName: "version"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        font.pixelSize: ui.fss
        color: Skin.settingsMain
        text: orvelVersion
    }
}
