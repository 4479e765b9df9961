import QtQuick 2.15
import QtQuick.Controls 2.15

// A search of the mail server's directory for one attendee, laid over its opener. The personas
// it lists are let go (detach) whenever the list is cleared; it goes once chosen or left.
MouseArea {
    id: search
    objectName: "findPeople"

    property QtObject cwObject: null
    property var personas: []
    property var member: null
    property int currentRow: -1
    property alias queryField: query
    property alias searchButton: searchArea
    property alias addButton: addArea
    property alias closeButton: closeArea
    signal done(var result)

    function clear() {
        for (var n = 0; n < personas.length; ++n)
            if (personas[n])
                personas[n].detach()
        personas = []
        member = null
        currentRow = -1
    }
    function find() {
        clear()
        if (!cwObject || query.text === "")
            return
        var found = cwObject.findPeople(query.text)
        var kept = []
        for (var n = 0; n < found.length; ++n) {
            if (found[n] && found[n].type === "Person")
                kept.push(found[n])
            else if (found[n])
                found[n].detach()
        }
        personas = kept
    }
    function choose(row) {
        currentRow = row
        var persona = personas[row]
        member = null
        if (!persona || !cwObject)
            return
        var made = cwObject.makeMember(persona.name, persona.email)
        if (made && made.email !== undefined) {
            member = made
            persona.setImageData(made.image, made.imageType)
        }
    }
    function add() {
        if (!member)
            return
        var chosen = member
        clear()
        done(chosen)
    }
    function leave() {
        clear()
        destroy()
    }

    anchors.fill: parent
    z: 200
    hoverEnabled: true
    onWheel: wheel.accepted = true
    onClicked: leave()
    onDone: destroy()

    Rectangle {
        anchors.fill: parent
        color: "#40404080"
    }

    Rectangle {
        id: page
        objectName: "page"
        anchors.centerIn: parent
        width: ui.c * 10 + ui.i * 9
        height: column.height + ui.c
        radius: ui.c / 2
        color: "#282A31"

        // Keeps clicks on the page from counting as clicks outside.
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            x: ui.c / 2
            y: ui.c / 2
            width: parent.width - ui.c
            spacing: ui.i
            Row {
                spacing: ui.i
                Image {
                    width: ui.c
                    height: width
                    sourceSize: Qt.size(width, height)
                    opacity: searchArea.enabled ? 1 : 0.4
                    source: "image://orvel/Classic/Images/Search.svg?application.system1=" + Skin.settingsMain
                    MouseArea {
                        id: searchArea
                        objectName: "searchButton"
                        anchors.fill: parent
                        enabled: query.text !== "" && !(search.cwObject && search.cwObject.busy)
                        onClicked: search.find()
                    }
                }
                TextField {
                    id: query
                    objectName: "query"
                    width: column.width - ui.c - ui.i
                    font.pixelSize: ui.fsm
                    color: Skin.settingsMain
                    // Framed like the shell's other inputs: the style's white field would hide
                    // the text in the skin's light colour.
                    background: Rectangle {
                        color: "transparent"
                        border.width: 2
                        border.color: Skin.settingsMain
                    }
                    placeholderText: Langpack.subjCoworkingParticipantSearch
                    onAccepted: if (searchArea.enabled) search.find()
                }
            }
            ListView {
                objectName: "results"
                width: parent.width
                height: ui.c * 10
                clip: true
                model: search.personas
                currentIndex: search.currentRow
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
                        onClicked: search.choose(index)
                    }
                }
            }
            Row {
                anchors.right: parent.right
                spacing: ui.c
                Text {
                    textFormat: Text.PlainText
                    font.pixelSize: ui.fsm
                    color: Skin.settingsMain
                    text: Langpack.subjCoworkingClose
                    MouseArea {
                        id: closeArea
                        objectName: "closeButton"
                        anchors.fill: parent
                        onClicked: search.leave()
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    font.pixelSize: ui.fsm
                    color: addArea.enabled ? Skin.settingsMain : Skin.divider
                    text: Langpack.subjCoworkingAdd
                    MouseArea {
                        id: addArea
                        objectName: "addButton"
                        anchors.fill: parent
                        enabled: !!search.member
                        onClicked: search.add()
                    }
                }
            }
        }
    }
}
