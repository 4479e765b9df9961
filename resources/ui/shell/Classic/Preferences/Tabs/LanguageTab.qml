import QtQuick 2.15
import ".."
import "../Controls"
import "../../Common/Controls"

// The interface language; every pack is named in its own language beside the English name.
PreferencesTab {
    id: tab

    readonly property var languages: [
        {"value": "ar", "caption": "Arabic (العربية)"},
        {"value": "zh", "caption": "Chinese (中文, 汉语, 漢語)"},
        {"value": "en", "caption": "English"},
        {"value": "fi", "caption": "Finnish (Suomi)"},
        {"value": "kaz", "caption": "Kazakh (Қазақ тілі)"},
        {"value": "fa", "caption": "Persian (فارسی)"},
        {"value": "ru", "caption": "Russian (Русский)"},
        {"value": "es", "caption": "Spanish (Español)"},
        {"value": "uz", "caption": "Uzbek (O`zbek)"}
    ]

    ChoiceList {
        id: list
        objectName: "languageList"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        entries: tab.languages
        current: ClientSettings.language
        onChosen: ClientSettings.language = value
    }

    Check_Box {
        objectName: "showKeys"
        anchors.top: list.bottom
        anchors.topMargin: ui.c / 2
        anchors.left: parent.left
        anchors.right: parent.right
        visible: ClientSettings.devMode
        checked: ClientSettings.showKeys
        label: Langpack.barPreferencesTabLanguageLabelShowKeys
        onClicked: ClientSettings.showKeys = !ClientSettings.showKeys
    }
}
