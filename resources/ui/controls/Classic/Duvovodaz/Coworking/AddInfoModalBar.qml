import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"
import "qrc:/Classic/Common/Controls"
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// What a new booking needs besides its times: a subject, the attendees of both kinds and whether
// the room joins as a resource. It books nothing itself: done() hands it all to the opener.
RequestingModalBar {
    id: bar
    objectName: "addInfoBar"

    property var startDate: null
    property var endDate: null
    property QtObject cwObject: null
    readonly property var organizer: cwObject ? cwObject.getOrganizer() : undefined
    property var requiredMembers: []
    property var optionalMembers: []
    // The list whose row is selected ("requiredMembers", "optionalMembers" or none) and the row.
    property string selectedList: ""
    property int selectedRow: -1
    property alias subjectField: subjectInput
    property alias appendResource: appendBox
    property alias okButton: okArea

    // Appends a member to one list unless that list holds its address already.
    function addMember(list, member) {
        if (!member || !member.email)
            return false
        var current = bar[list]
        for (var n = 0; n < current.length; ++n)
            if (current[n].email === member.email)
                return false
        var copy = current.slice()
        copy.push({ name: member.name, email: member.email, image: member.image, imageType: member.imageType })
        bar[list] = copy
        return true
    }
    function removeSelected(list) {
        if (selectedList !== list || selectedRow < 0)
            return
        var copy = bar[list].slice()
        copy.splice(selectedRow, 1)
        bar[list] = copy
        selectedRow = -1
        selectedList = ""
    }
    function select(list, row) {
        selectedList = list
        selectedRow = row
    }
    function emailsOf(list) {
        var out = []
        for (var n = 0; n < list.length; ++n)
            out.push(list[n].email)
        return out
    }
    // Made here rather than through rootUI: the search destroys itself once left, which an item
    // the C++ side owns may not do, and as the bar's child it goes with the bar.
    function findPeople(list) {
        var component = Qt.createComponent("FindPeopleControl.qml")
        var made = component.status === Component.Ready ? component.createObject(bar, {"cwObject": cwObject}) : null
        if (!made) {
            console.warn(component.errorString())
            return null
        }
        made.done.connect(function(member) { bar.addMember(list, member) })
        return made
    }
    function report() {
        bar.done({ startDt: startDate, endDt: endDate, subject: subjectInput.text, required: emailsOf(requiredMembers),
                   optional: emailsOf(optionalMembers), appendResource: appendBox.checked })
    }

    onOpened: subjectInput.forceActiveFocus()

    Column {
        id: left
        width: parent.width / 3
        spacing: ui.i
        Row {
            spacing: ui.c / 2
            Text {
                objectName: "times"
                textFormat: Text.PlainText
                font.pixelSize: ui.fsb
                color: Skin.settingsMain
                text: bar.startDate && bar.endDate ? Qt.formatTime(bar.startDate, "HH:mm") + " - " + Qt.formatTime(bar.endDate, "HH:mm") : ""
            }
            Text {
                objectName: "duration"
                textFormat: Text.PlainText
                font.pixelSize: ui.fsb
                color: Skin.window.disabled
                text: bar.startDate && bar.endDate ? CwUtils.durationText(bar.startDate, bar.endDate, Langpack.subjCoworkingHrs,
                                                                          Langpack.subjCoworkingMin) : ""
            }
        }
        Text {
            textFormat: Text.PlainText
            font.pixelSize: ui.fsm
            color: Skin.window.disabled
            text: Langpack.barMeetingInfoSubject
        }
        TextField {
            id: subjectInput
            objectName: "subjectField"
            width: parent.width
            font.pixelSize: ui.fsm
            color: Skin.settingsMain
            selectByMouse: true
            // The style's own field is white, under text in the skin's light colour: framed
            // like the shell's other inputs instead, over the bar's own dark.
            background: Rectangle {
                color: "transparent"
                border.width: 2
                border.color: Skin.settingsMain
            }
        }
        Text {
            visible: organizerRow.visible
            textFormat: Text.PlainText
            font.pixelSize: ui.fsm
            color: Skin.window.disabled
            text: Langpack.barMeetingInfoOrganizer
        }
        MemberRow {
            id: organizerRow
            objectName: "organizer"
            width: parent.width
            visible: !!bar.organizer && bar.organizer.email !== undefined
            name: visible ? bar.organizer.name : ""
            email: visible ? bar.organizer.email : ""
            image: visible ? bar.organizer.image : ""
            imageType: visible ? bar.organizer.imageType : ""
        }
        OrvelCheckBox {
            id: appendBox
            objectName: "appendResource"
            checked: true
            enabled: !(bar.cwObject && bar.cwObject.usePrivateProcessing)
            text: Langpack.engineryCoworkingResAppendResource
        }
        Image {
            width: ui.c * 3 + ui.i * 2
            height: width
            sourceSize: Qt.size(width, height)
            opacity: okArea.enabled ? 1 : 0.4
            source: "image://orvel/Classic/Images/InspectorBar/Ok.svg"
            MouseArea {
                id: okArea
                objectName: "okButton"
                property bool pressedOnce: false
                anchors.fill: parent
                enabled: !pressedOnce && subjectInput.text !== ""
                onClicked: {
                    pressedOnce = true
                    bar.report()
                }
            }
        }
    }

    Item {
        anchors.left: left.right
        anchors.leftMargin: ui.c
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        Text {
            id: attendeesCaption
            textFormat: Text.PlainText
            font.pixelSize: ui.fsm
            color: Skin.window.disabled
            text: Langpack.barMeetingInfoAttendees
        }
        Repeater {
            model: [{ key: "barMeetingInfoRequired", name: "requiredMembers" }, { key: "barMeetingInfoOptional", name: "optionalMembers" }]
            Item {
                id: listBox
                objectName: modelData.name + "Box"
                readonly property string list: modelData.name
                x: index * parent.width / 2
                y: attendeesCaption.height + ui.i
                width: parent.width / 2 - ui.c / 2
                height: parent.height - y
                Text {
                    id: listCaption
                    textFormat: Text.PlainText
                    font.pixelSize: ui.fsm
                    color: Skin.settingsMain
                    text: Langpack[modelData.key]
                }
                Image {
                    anchors.right: removeImage.left
                    anchors.rightMargin: ui.i
                    width: ui.c
                    height: width
                    sourceSize: Qt.size(width, height)
                    source: "image://orvel/Classic/Images/ico_add.svg?application.system1=" + Skin.settingsMain
                    MouseArea {
                        objectName: "addButton"
                        anchors.fill: parent
                        onClicked: bar.findPeople(listBox.list)
                    }
                }
                Image {
                    id: removeImage
                    anchors.right: parent.right
                    width: ui.c
                    height: width
                    sourceSize: Qt.size(width, height)
                    opacity: removeArea.enabled ? 1 : 0.4
                    source: "image://orvel/Classic/Images/ico_delete.svg?application.system1=" + Skin.settingsMain
                    MouseArea {
                        id: removeArea
                        objectName: "removeButton"
                        anchors.fill: parent
                        enabled: bar.selectedList === listBox.list && bar.selectedRow >= 0
                        onClicked: bar.removeSelected(listBox.list)
                    }
                }
                ListView {
                    objectName: "members"
                    anchors.top: listCaption.bottom
                    anchors.topMargin: ui.i
                    anchors.bottom: parent.bottom
                    width: parent.width
                    clip: true
                    model: bar[listBox.list]
                    currentIndex: bar.selectedList === listBox.list ? bar.selectedRow : -1
                    highlightMoveDuration: 300
                    highlight: Rectangle { color: Skin.commonBar.preferencesBarSelectedTabName }
                    delegate: MemberRow {
                        width: ListView.view.width
                        name: modelData.name
                        email: modelData.email
                        image: modelData.image
                        imageType: modelData.imageType
                        MouseArea {
                            anchors.fill: parent
                            onClicked: bar.select(listBox.list, index)
                        }
                    }
                }
            }
        }
    }
}
