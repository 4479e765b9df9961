import QtQuick 2.15

// A text of the door screen in the customer's display face.
Text {
    FontLoader {
        id: face
        source: "KorvDisplay.otf"
    }

    font.family: face.name
    color: "white"
    // Subjects and names come from the meeting room's calendar.
    textFormat: Text.PlainText
}
