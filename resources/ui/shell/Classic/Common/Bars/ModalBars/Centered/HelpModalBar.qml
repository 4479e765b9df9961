import QtQuick 2.15
import Orvel 1.0

// The operator's manual: the chosen section's page on the left, the list of sections on the
// right. Which sections exist depends on the edition; which page file a section shows comes
// from the language pack, so every pack points its sections at one of the page sets.
SelfDestructiveModalBar {
    id: bar

    objectName: "HelpModalBar"

    property int curIndex: 0
    property Item page: null
    // Follows the published pack, so a language switch rebuilds the list.
    readonly property QtObject pack: Langpack
    property alias sectionModel: sectionModel
    property alias pageView: pageView

    // The sections of an edition: the language keys of each title and page, in list order.
    function sections(oem) {
        if (oem === Oem.Marwen) {
            return [
                {"title": "barHelpTabInformationTitle", "page": "barHelpTabInformationUrl"},
                {"title": "barHelpTabNavigationTitle", "page": "barHelpTabNavigationUrl"},
                {"title": "barHelpTabSidebarsTitle", "page": "barHelpTabSidebarsUrl"},
                {"title": "barHelpTabLightingTitle", "page": "barHelpTabLightingUrl"},
                {"title": "barHelpTabClimateTitle", "page": "barHelpTabClimateUrl"},
                {"title": "barHelpTabSecurityTitle", "page": "barHelpTabSecurityUrl"},
                {"title": "barHelpTabAlertsTitle", "page": "barHelpTabAlertsUrl"},
                {"title": "barHelpTabCamerasTitle", "page": "barHelpTabCamerasUrl"},
                {"title": "barHelpTabDoorphonesTitle", "page": "barHelpTabDoorphonesUrl"},
                {"title": "barHelpTabShuttersTitle", "page": "barHelpTabShuttersUrl"},
                {"title": "barHelpTabPreferencesTitle", "page": "barHelpTabPreferencesUrl"}
            ]
        }
        return [
            {"title": "barHelpTabInformationTitle", "page": "barHelpTabInformationBelvoUrl"},
            {"title": "barHelpTabNavigationTitle", "page": "barHelpTabNavigationUrl"},
            {"title": "barHelpTabLightingTitle", "page": "barHelpTabLightingBelvoUrl"},
            {"title": "barHelpTabSidebarsTitle", "page": "barHelpTabSidebarsBelvoUrl"}
        ]
    }

    function rebuildSections() {
        var keep = curIndex
        sectionModel.clear()
        var list = sections(ClientSettings.oem)
        for (var i = 0; i < list.length; ++i) {
            sectionModel.append({"title": pack ? String(pack[list[i].title]) : list[i].title,
                                 "url": pack ? String(pack[list[i].page]) : ""})
        }
        curIndex = keep
    }

    function selectSection(index) {
        if (index === curIndex || index < 0 || index >= sectionModel.count)
            return
        curIndex = index
        loadPage(sectionModel.get(index).url)
    }

    function loadPage(url) {
        if (page) {
            page.destroy()
            page = null
        }
        var component = Qt.createComponent(url)
        var error = component.errorString()
        if (error.length > 0)
            console.warn(error)
        // A broken page leaves the area empty; the list stays usable.
        if (component.status !== Component.Ready)
            return
        page = component.createObject(pageView.contentItem, {"width": pageView.width, "fY": pageView.height})
        pageView.contentWidth = pageView.width
        pageView.contentY = 0
    }

    caption.text: Langpack.barHelpTitle

    onPackChanged: rebuildSections()
    Component.onCompleted: rebuildSections()
    onOpened: {
        if (curIndex >= 0 && curIndex < sectionModel.count)
            loadPage(sectionModel.get(curIndex).url)
    }

    ListModel {
        id: sectionModel
    }

    Item {
        id: row
        anchors.fill: parent

        readonly property real share: width - ui.i / 2

        Item {
            id: pageArea
            objectName: "pageArea"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            width: row.share * 0.7

            Flickable {
                id: pageView
                objectName: "pageView"
                anchors.fill: parent
                anchors.margins: ui.c / 2
                clip: true
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                contentHeight: bar.page ? bar.page.height : 0
            }
        }

        Rectangle {
            id: divider
            objectName: "divider"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: pageArea.right
            width: ui.i / 2
            color: Skin.helpBarSectionDivider
        }

        Item {
            id: listArea
            objectName: "sectionArea"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: divider.right
            width: row.share * 0.3

            Column {
                id: sectionColumn
                objectName: "sectionList"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: ui.c / 2
                spacing: ui.c / 4

                Repeater {
                    model: sectionModel
                    delegate: Text {
                        objectName: "section_" + index
                        width: sectionColumn.width
                        wrapMode: Text.WordWrap
                        font.pixelSize: ui.fsm
                        color: index === bar.curIndex ? Skin.commonBar.preferencesBarSelectedTabName : Skin.settingsMain
                        text: model.title

                        MouseArea {
                            anchors.fill: parent
                            onClicked: bar.selectSection(index)
                        }
                    }
                }
            }
        }
    }
}
